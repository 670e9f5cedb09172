// Draws the panel's pictures into a folder: the two logos, the two colour
// textures of the textured themes and the first-run message.
//   quorin_panel_pictures OUTPUT_FOLDER GUI_FONT_FILE
// Everything is drawn here from shapes, the GUI font and a seeded random
// sequence, so every build makes the same files.

#include "Sdk/vstgui/CBitmap.h"
#include "Sdk/vstgui/CDrawContext.h"
#include "Sdk/vstgui/CFontDesc.h"
#include "YarvLibrary/RandomGenerator.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

constexpr const char* FONT_FAMILY = "Rirez";

// The textures span the panel's width at 1351 pixels; at the panel's shape
// that needs 882 rows, which also covers every zoom step.
constexpr int TEXTURE_WIDTH = 1351;
constexpr int TEXTURE_HEIGHT = 882;

struct Canvas {
    Canvas(int width, int height)
        : bitmap(owned(new IPlatformBitmap(width, height)))
        , context(bitmap->getSurface(), CRect(0, 0, width, height))
    {
        context.setDrawMode(kAntiAliasing);
    }
    bool write(const std::string& path)
    {
        context.endDraw();
        if (bitmap->writePNG(path.c_str()))
            return true;
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        return false;
    }

    SharedPointer<IPlatformBitmap> bitmap;
    CDrawContext context;
};

void drawText(CDrawContext& context, const char* text, const CPoint& baseline, double size, const CColor& colour,
    int32_t style = kNormalFace)
{
    auto font = owned(new CFontDesc(FONT_FAMILY, size, style));
    context.setFont(font);
    context.setFontColor(colour);
    context.drawString(text, baseline, true);
}

double textWidth(CDrawContext& context, const char* text, double size, int32_t style = kNormalFace)
{
    auto font = owned(new CFontDesc(FONT_FAMILY, size, style));
    context.setFont(font);
    return context.getStringWidth(text);
}

// The emblem: one period of a wave inside a ring with a tail, a Q that sings,
// on a rounded square.
void drawEmblem(CDrawContext& context, const CRect& box)
{
    const double s = box.getWidth();
    auto* square = context.createGraphicsPath();
    square->addRoundRect(box, s * 0.22);
    auto* gradient = square->createGradient(0.0, 1.0, CColor(255, 150, 40, 255), CColor(200, 60, 30, 255));
    context.fillLinearGradient(square, *gradient, box.getTopLeft(), box.getBottomRight());
    gradient->forget();
    context.setFrameColor(CColor(40, 20, 10, 200));
    context.setLineWidth(std::max(1.0, s / 28.0));
    context.drawGraphicsPath(square, CDrawContext::kPathStroked);
    square->forget();

    const CColor ink(255, 246, 230, 255);
    const CPoint centre(box.left + s * 0.47, box.top + s * 0.47);
    const double r = s * 0.3;
    context.setFrameColor(ink);
    context.setLineWidth(s * 0.075);
    context.setLineStyle(CLineStyle(CLineStyle::kLineCapRound));
    context.drawEllipse(CRect(centre.x - r, centre.y - r, centre.x + r, centre.y + r), kDrawStroked);
    context.drawLine(CPoint(centre.x + r * 0.55, centre.y + r * 0.55), CPoint(box.left + s * 0.86, box.top + s * 0.86));

    auto* wave = context.createGraphicsPath();
    const double w = r * 0.75;
    const double h = r * 0.5;
    wave->beginSubpath(CPoint(centre.x - w, centre.y));
    wave->addBezierCurve(CPoint(centre.x - w * 0.6, centre.y - h * 1.3), CPoint(centre.x - w * 0.2, centre.y - h * 1.3),
        centre);
    wave->addBezierCurve(CPoint(centre.x + w * 0.2, centre.y + h * 1.3), CPoint(centre.x + w * 0.6, centre.y + h * 1.3),
        CPoint(centre.x + w, centre.y));
    context.setLineWidth(s * 0.06);
    context.drawGraphicsPath(wave, CDrawContext::kPathStroked);
    wave->forget();
    context.setLineStyle(kLineSolid);
}

// The emblem and the name, in the image's top-left part: the panel draws the
// logo flush with its corner and may cut the image's right and bottom edges.
bool drawLogo(const std::string& path, int width, int height, double unit)
{
    Canvas canvas(width, height);
    CDrawContext& c = canvas.context;
    const double emblem = 30.0 * unit;
    const CRect box(3.0 * unit, 4.0 * unit, 3.0 * unit + emblem, 4.0 * unit + emblem);
    drawEmblem(c, box);
    const double nameSize = 21.0 * unit;
    const CPoint name(box.right + 5.0 * unit, box.top + 20.0 * unit);
    // Orange reads on light and dark themes alike; a dark edge sharpens it.
    drawText(c, "QUORIN", CPoint(name.x + 0.8 * unit, name.y + 0.8 * unit), nameSize, CColor(40, 20, 10, 160), kBoldFace);
    drawText(c, "QUORIN", name, nameSize, CColor(240, 130, 40, 255), kBoldFace);
    drawText(c, "by Brevantic", CPoint(name.x + unit, box.bottom), 9.0 * unit, CColor(140, 136, 130, 255));
    return canvas.write(path);
}

uint32_t premultiplied(int r, int g, int b, int a)
{
    auto channel = [a](int v) { return uint32_t((std::clamp(v, 0, 255) * a + 127) / 255); };
    return (uint32_t(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Random numbers in 0..1 from the engine's own generator.
struct Noise {
    explicit Noise(uint32_t seed) : random(seed) {}
    double next() { return random.next() / double(RandomGenerator::maxValue); }
    RandomGenerator random;
};

template <typename Pixel>
bool writeTexture(const std::string& path, Pixel pixel)
{
    auto bitmap = owned(new IPlatformBitmap(TEXTURE_WIDTH, TEXTURE_HEIGHT));
    cairo_surface_t* surface = bitmap->getSurface();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < TEXTURE_HEIGHT; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < TEXTURE_WIDTH; ++x)
            row[x] = pixel(x, y);
    }
    cairo_surface_mark_dirty(surface);
    if (bitmap->writePNG(path.c_str()))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", path.c_str());
    return false;
}

// Brushed metal: fine horizontal grain, light and dark streaks of random
// length, with a faint sheen across the width.
bool drawBrushedTexture(const std::string& path)
{
    Noise noise(2);
    std::vector<double> grain(size_t(TEXTURE_WIDTH) * TEXTURE_HEIGHT);
    for (int y = 0; y < TEXTURE_HEIGHT; ++y) {
        double level = noise.next() - 0.5;
        int length = 0;
        for (int x = 0; x < TEXTURE_WIDTH; ++x) {
            if (length-- <= 0) {
                level = 0.7 * level + 0.6 * (noise.next() - 0.5);
                length = 20 + int(noise.next() * 160.0);
            }
            grain[size_t(y) * TEXTURE_WIDTH + x] = level + 0.25 * (noise.next() - 0.5);
        }
    }
    return writeTexture(path, [&](int x, int y) {
        const double g = grain[size_t(y) * TEXTURE_WIDTH + x];
        const double sheen = 0.5 + 0.5 * std::cos((x / double(TEXTURE_WIDTH) - 0.3) * 2.4);
        const int alpha = int(std::min(30.0, 3.0 + 22.0 * std::fabs(g) + 5.0 * sheen));
        return g >= 0.0 ? premultiplied(255, 255, 255, alpha) : premultiplied(0, 0, 0, alpha);
    });
}

// Woven cloth: two diagonal thread directions over soft colour clouds.
bool drawWovenTexture(const std::string& path)
{
    Noise noise(3);
    // A coarse grid of random tints, smoothly interpolated.
    constexpr int CELL = 96;
    const int cellsX = TEXTURE_WIDTH / CELL + 2;
    const int cellsY = TEXTURE_HEIGHT / CELL + 2;
    std::vector<double> clouds(size_t(cellsX) * cellsY);
    for (double& v : clouds)
        v = noise.next();
    auto cloudAt = [&](int x, int y) {
        const double fx = x / double(CELL), fy = y / double(CELL);
        const int ix = int(fx), iy = int(fy);
        const double tx = fx - ix, ty = fy - iy;
        auto at = [&](int cx, int cy) { return clouds[size_t(cy) * cellsX + cx]; };
        const double sx = tx * tx * (3.0 - 2.0 * tx), sy = ty * ty * (3.0 - 2.0 * ty);
        const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
        const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
        return top + (bottom - top) * sy;
    };
    return writeTexture(path, [&](int x, int y) {
        const double warp = 0.5 + 0.5 * std::sin((x + y) * 0.55);
        const double weft = 0.5 + 0.5 * std::sin((x - y) * 0.55);
        const bool over = ((x + y) / 12 + (x - y + 10000) / 12) % 2 == 0;
        const double thread = over ? warp : weft;
        const double cloud = cloudAt(x, y);
        const int r = int(150 + 105 * cloud);
        const int g = int(120 + 60 * (1.0 - cloud));
        const int b = int(200 - 80 * cloud);
        const int alpha = int(12.0 + 26.0 * thread * (0.6 + 0.4 * cloud));
        return premultiplied(r, g, b, alpha);
    });
}

// The message shown once when the panel first opens. The dialogue draws it
// at its own size from the window's top-left corner, so it is as large as the
// largest zoom step and opaque: no step shows the panel or the dialogue's own
// frame beside it. The card sits where the smallest window holds it whole and
// the dialogue's "OK" box falls below it at every step.
bool drawFirstRunMessage(const std::string& path)
{
    constexpr int WIDTH = 2199;
    constexpr int HEIGHT = 1435;
    Canvas canvas(WIDTH, HEIGHT);
    CDrawContext& c = canvas.context;
    c.setFillColor(CColor(24, 25, 30, 255));
    c.drawRect(CRect(0, 0, WIDTH, HEIGHT), kDrawFilled);

    const CRect card(360, 200, 980, 560);
    auto* path2 = c.createGraphicsPath();
    path2->addRoundRect(card, 14.0);
    c.setFillColor(CColor(40, 40, 45, 255));
    c.drawGraphicsPath(path2, CDrawContext::kPathFilled);
    c.setFrameColor(CColor(255, 150, 40, 255));
    c.setLineWidth(2.0);
    c.drawGraphicsPath(path2, CDrawContext::kPathStroked);
    path2->forget();

    drawEmblem(c, CRect(card.left + 28, card.top + 26, card.left + 76, card.top + 74));
    drawText(c, "Welcome to Quorin", CPoint(card.left + 92, card.top + 60), 28.0, CColor(240, 236, 228, 255), kBoldFace);

    const char* lines[] = {
        "Rest the mouse on any knob, slider or switch: the help box",
        "at the top right tells what it does.",
        "",
        "\"easy\" shows the essential controls, \"full\" every one of them.",
        "The zoom control sets the panel's size, the colour bars its theme.",
        "The page symbol opens the manual in your web browser.",
        "",
        "Turn a knob while holding Shift for fine steps.",
    };
    double y = card.top + 118;
    for (const char* line : lines) {
        if (*line)
            drawText(c, line, CPoint(card.left + 40, y), 17.0, CColor(214, 212, 206, 255));
        y += 26.0;
    }
    const char* close = "Click anywhere to start playing.";
    const double width = textWidth(c, close, 15.0);
    drawText(c, close, CPoint((card.left + card.right - width) / 2.0, card.bottom - 22), 15.0, CColor(255, 170, 80, 255));
    return canvas.write(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER GUI_FONT_FILE\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    if (!FontRegistry::registerApplicationFont(argv[2])) {
        std::fprintf(stderr, "Cannot read the font %s\n", argv[2]);
        return 1;
    }
    bool ok = drawLogo(folder + "quorin_logo.png", 124, 46, 0.86);
    ok = drawLogo(folder + "quorin_logo++.png", 122, 50, 0.95) && ok;
    ok = drawBrushedTexture(folder + "coloursbitmap2.png") && ok;
    ok = drawWovenTexture(folder + "coloursbitmap3.png") && ok;
    ok = drawFirstRunMessage(folder + "first_run_msg.png") && ok;
    return ok ? 0 : 1;
}
