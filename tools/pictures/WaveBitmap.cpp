// Draws the oscillator section's wave strip: five frames stacked vertically,
// one per wave of the main oscillator (FM, saw, square, pulse 0.25, pulse
// 0.12), each two periods of the wave computed here, on a transparent
// ground, as a light line with a dark edge so it reads on light and dark themes.
//   quorin_wave_bitmap OUTPUT_FILE

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Frames at the shape of the panel's wave area, large enough for every zoom step.
constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 180;
constexpr int NUM_FRAMES = 5;
constexpr double PERIODS = 2.0;
constexpr double MARGIN_X = 12.0;
constexpr double MARGIN_Y = 30.0;
constexpr double LINE_WIDTH = 7.0;
constexpr double EDGE_WIDTH = 11.0;
constexpr double PI = 3.14159265358979323846;

// One point of a wave: phase 0..PERIODS on x, level -1..1 on y.
struct WavePoint {
    double phase;
    double level;
};

// A pulse wave that is high for the first `width` of every period; its
// edges are vertical.
std::vector<WavePoint> pulse(double width)
{
    std::vector<WavePoint> points;
    for (int period = 0; period < static_cast<int>(PERIODS); ++period) {
        const double start = period;
        points.push_back({start, 1.0});
        points.push_back({start + width, 1.0});
        points.push_back({start + width, -1.0});
        points.push_back({start + 1.0, -1.0});
        if (period + 1 < static_cast<int>(PERIODS))
            points.push_back({start + 1.0, 1.0});
    }
    return points;
}

// A rising ramp that falls back at the end of every period.
std::vector<WavePoint> saw()
{
    std::vector<WavePoint> points;
    for (int period = 0; period < static_cast<int>(PERIODS); ++period) {
        points.push_back({static_cast<double>(period), -1.0});
        points.push_back({period + 1.0, 1.0});
    }
    points.push_back({PERIODS, -1.0});
    return points;
}

// Phase modulation of a sine by a sine at twice its frequency.
std::vector<WavePoint> fm()
{
    constexpr int STEPS = 800;
    constexpr double RATIO = 2.0;
    constexpr double INDEX = 1.6;
    std::vector<WavePoint> points;
    for (int i = 0; i <= STEPS; ++i) {
        const double phase = PERIODS * i / STEPS;
        const double level = std::sin(2.0 * PI * phase + INDEX * std::sin(2.0 * PI * RATIO * phase));
        points.push_back({phase, level});
    }
    return points;
}

void tracePath(cairo_t* cr, const std::vector<WavePoint>& wave, int frame)
{
    const double top = frame * FRAME_HEIGHT + MARGIN_Y;
    const double height = FRAME_HEIGHT - 2.0 * MARGIN_Y;
    const double width = FRAME_WIDTH - 2.0 * MARGIN_X;
    cairo_new_path(cr);
    for (const WavePoint& p : wave) {
        const double x = MARGIN_X + width * p.phase / PERIODS;
        const double y = top + height * (1.0 - p.level) / 2.0;
        cairo_line_to(cr, x, y);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    const std::vector<WavePoint> waves[NUM_FRAMES] = {fm(), saw(), pulse(0.5), pulse(0.25), pulse(0.12)};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT * NUM_FRAMES);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int frame = 0; frame < NUM_FRAMES; ++frame) {
        tracePath(cr, waves[frame], frame);
        cairo_set_source_rgba(cr, 0.08, 0.09, 0.10, 0.85);
        cairo_set_line_width(cr, EDGE_WIDTH);
        cairo_stroke(cr);
        tracePath(cr, waves[frame], frame);
        cairo_set_source_rgba(cr, 0.93, 0.95, 0.97, 1.0);
        cairo_set_line_width(cr, LINE_WIDTH);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
