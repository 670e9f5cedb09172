// The generated wave strip beside the plug-in: five frames whose lines follow
// the waves they show, measured from the picture's pixels.
#include "Sdk/vstgui/CBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VSTGUI;

namespace {

constexpr int NUM_FRAMES = 5;
constexpr double PI = 3.14159265358979323846;
// Where the generator puts two periods of each wave inside its frame.
constexpr double MARGIN_X = 12.0;
constexpr double MARGIN_Y = 30.0;

class WaveBitmapFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        strip = IPlatformBitmap::createFromPath(QUORIN_WAVE_BITMAP_FILE);
        ASSERT_TRUE(strip) << QUORIN_WAVE_BITMAP_FILE;
        ASSERT_EQ(strip->getHeight() % NUM_FRAMES, 0);
        frameHeight = strip->getHeight() / NUM_FRAMES;
    }
    // The light core of the line in one column of a frame: its mean level
    // (-1 bottom .. 1 top) and how many rows it spans.
    struct Column {
        double level;
        int span;
    };
    Column column(int frame, double phase) const
    {
        const double width = strip->getWidth() - 2.0 * MARGIN_X;
        const int x = int(MARGIN_X + width * phase / 2.0);
        int first = -1;
        int last = -1;
        double sum = 0.0;
        int n = 0;
        for (int y = 0; y < frameHeight; ++y) {
            CColor c;
            strip->getPixel(x, frame * frameHeight + y, c);
            if (c.alpha > 200 && c.red > 200) {
                first = first < 0 ? y : first;
                last = y;
                sum += y + 0.5;
                ++n;
            }
        }
        if (n == 0)
            return {std::nan(""), 0};
        const double height = frameHeight - 2.0 * MARGIN_Y;
        return {1.0 - 2.0 * (sum / n - MARGIN_Y) / height, last - first + 1};
    }
    // The phases of the vertical edges: the middles of the runs of columns
    // whose line spans more than a third of the frame.
    std::vector<double> edgePhases(int frame) const
    {
        std::vector<double> edges;
        constexpr double STEP = 0.001;
        double runStart = -1.0;
        for (double phase = 0.0; phase <= 2.0 + STEP / 2; phase += STEP) {
            const Column c = column(frame, std::min(phase, 2.0));
            const bool edge = c.span > frameHeight / 3;
            if (edge && runStart < 0.0)
                runStart = phase;
            if (!edge && runStart >= 0.0) {
                edges.push_back((runStart + phase - STEP) / 2.0);
                runStart = -1.0;
            }
        }
        return edges;
    }

    SharedPointer<IPlatformBitmap> strip;
    int frameHeight = 0;
};

TEST_F(WaveBitmapFile, SquareAndPulseFramesFallAfterTheirShareOfEachPeriod)
{
    // High from the start: falling at the pulse width, rising at the next
    // period, falling again one period after the first fall.
    const double widths[] = {0.5, 0.25, 0.12};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(widths[i]);
        const std::vector<double> edges = edgePhases(2 + i);
        ASSERT_EQ(edges.size(), 3u);
        EXPECT_NEAR(edges[0], widths[i], 0.01);
        EXPECT_NEAR(edges[1], 1.0, 0.01);
        EXPECT_NEAR(edges[2], 1.0 + widths[i], 0.01);
        EXPECT_NEAR(column(2 + i, widths[i] / 2).level, 1.0, 0.05);
        EXPECT_NEAR(column(2 + i, (1.0 + widths[i]) / 2).level, -1.0, 0.05);
    }
}

TEST_F(WaveBitmapFile, SawFrameRampsUpOncePerPeriod)
{
    for (double phase : {0.25, 0.5, 0.75, 1.25, 1.75}) {
        SCOPED_TRACE(phase);
        const double expected = 2.0 * (phase - std::floor(phase)) - 1.0;
        EXPECT_NEAR(column(1, phase).level, expected, 0.08);
    }
}

TEST_F(WaveBitmapFile, FmFrameFollowsAPhaseModulatedSine)
{
    int compared = 0;
    for (double phase = 0.01; phase < 2.0; phase += 0.01) {
        const Column c = column(0, phase);
        // Steep parts spread over many rows; compare where the line is flat enough.
        if (std::isnan(c.level) || c.span > 12)
            continue;
        const double expected = std::sin(2.0 * PI * phase + 1.6 * std::sin(4.0 * PI * phase));
        EXPECT_NEAR(c.level, expected, 0.1) << phase;
        ++compared;
    }
    EXPECT_GT(compared, 40);
}

TEST_F(WaveBitmapFile, EveryFrameHoldsALineOnATransparentGround)
{
    for (int frame = 0; frame < NUM_FRAMES; ++frame) {
        SCOPED_TRACE(frame);
        CColor corner;
        strip->getPixel(1, frame * frameHeight + 1, corner);
        EXPECT_EQ(corner.alpha, 0);
        int line = 0;
        for (double phase = 0.05; phase < 2.0; phase += 0.1)
            line += std::isnan(column(frame, phase).level) ? 0 : 1;
        EXPECT_EQ(line, 20);
    }
}

} // namespace
