// The panel background painted offscreen in the factory themes, checked at
// the pixels its frames, header, labels, gradients, shadows and logo fix.
#include "Panel/KVLBackgroundBitmap.h"

#include "Editor/EditorFontSet.h"
#include "Frameworks/Platform/Platform.h"
#include "Panel/PanelColours.h"
#include "Panel/PanelLabels.h"
#include "Panel/SectionFrames.h"
#include "Sdk/vstgui/CDrawContext.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"
#include "tests/Editor/GuiFontForTests.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace VSTGUI;
using GuiTest::colourDistance;
namespace Id = ParameterId;

namespace {

constexpr double BASE_WIDTH = 1111.0;
constexpr double BASE_HEIGHT = 725.0;

// The eight factory themes, one per decoration type.
struct ThemeCase {
    const char* name;
    const char* file;
    size_t decoration;
};

const ThemeCase kThemes[] = {
    { "clear go grey shade", "ClearGoGreyShade", AppearanceHandler::DECO_NONE },
    { "night copper", "NightCopper", AppearanceHandler::DECO_BITMAP1 },
    { "arctic slate", "ArcticSlate", AppearanceHandler::DECO_BITMAP2 },
    { "olive workshop", "OliveWorkshop", AppearanceHandler::DECO_BITMAP3 },
    { "deep ocean", "DeepOcean", AppearanceHandler::DECO_GRADIENTS },
    { "amber console", "AmberConsole", AppearanceHandler::DECO_BITMAP2_AND_SHADOWS },
    { "plum velvet", "PlumVelvet", AppearanceHandler::DECO_BITMAP3_AND_SHADOWS },
    { "paper light", "PaperLight", AppearanceHandler::DECO_GRADIENTS_AND_SHADOWS },
};

// Source over destination, both opaque results, as 8-bit channels.
CColor over(const CColor& source, const CColor& destination)
{
    auto mix = [&](uint8_t s, uint8_t d) { return uint8_t(std::lround((s * source.alpha + d * (255 - source.alpha)) / 255.0)); };
    return CColor(mix(source.red, destination.red), mix(source.green, destination.green),
        mix(source.blue, destination.blue), 255);
}

class BackgroundPainter : public ::testing::Test, protected ThemeTest::ThemeRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GuiFontForTests::registerGuiFont());
        Platform::overrideDataFolder(QUORIN_PLUGIN_FOLDER);
        loadShippedThemes();
        ASSERT_TRUE(messages.empty());
    }
    void TearDown() override { Platform::overrideDataFolder(""); }

    // Paints the background as the content view builds it: an offscreen
    // context of the view's size whose font is the GUI font at the zoom.
    void paint(const std::string& theme, double zoom, bool fullView)
    {
        ASSERT_TRUE(select(theme)) << theme;
        width = BASE_WIDTH * zoom;
        height = BASE_HEIGHT * zoom;
        fonts.setScale(float(zoom));
        context = COffscreenContext::create(nullptr, width, height);
        ASSERT_TRUE(context);
        context->setFont(fonts.getFont());
        painter = owned(new KVLBackgroundBitmap(width, height, handler, fullView));
        painter->draw(context, CRect(0, 0, width, height));
        context->endDraw();
        background = handler.getColour(AppearanceHandler::MAIN_BACKGROUND);
    }
    void writePng(const std::string& name) const
    {
        ASSERT_TRUE(context->getBitmap()->getPlatformBitmap()->writePNG((std::string(QUORIN_TEST_OUTPUT "/") + name).c_str()));
    }
    CColor at(double x, double y) const { return GuiTest::pixelAt(*context->getBitmap()->getPlatformBitmap(), int(x), int(y)); }
    // Pixels of the area within tolerance of the colour.
    int count(const CRect& area, const CColor& colour, int tolerance) const
    {
        int found = 0;
        for (int y = int(area.top); y < area.bottom; ++y)
            for (int x = int(area.left); x < area.right; ++x)
                found += colourDistance(at(x, y), colour) <= tolerance ? 1 : 0;
        return found;
    }
    // How far the area's pixels go from base towards target: 0 none, 1 all the way.
    double strongest(const CRect& area, const CColor& base, const CColor& target) const
    {
        const double dr = target.red - base.red, dg = target.green - base.green, db = target.blue - base.blue;
        const double length = dr * dr + dg * dg + db * db;
        double best = 0.0;
        for (int y = int(area.top); y < area.bottom; ++y) {
            for (int x = int(area.left); x < area.right; ++x) {
                const CColor p = at(x, y);
                best = std::max(best, ((p.red - base.red) * dr + (p.green - base.green) * dg + (p.blue - base.blue) * db) / length);
            }
        }
        return best;
    }
    CColor colour(size_t item) const { return handler.getColour(item); }
    CColor sectionFill() const
    {
        return over(PanelColours::withAlpha(PanelColours::brightenColour(background, 0.9f), 98), background);
    }

    EditorFontSet fonts { "Rirez" };
    SharedPointer<COffscreenContext> context;
    SharedPointer<KVLBackgroundBitmap> painter;
    double width = 0.0;
    double height = 0.0;
    CColor background;
};

TEST_F(BackgroundPainter, RendersEveryFactoryThemeInBothViews)
{
    for (const ThemeCase& theme : kThemes) {
        for (const bool fullView : { false, true }) {
            SCOPED_TRACE(std::string(theme.name) + (fullView ? " full" : " easy"));
            paint(theme.name, 1.0, fullView);
            ASSERT_EQ(handler.getDecoration(), theme.decoration);
            writePng(std::string("panel-") + theme.file + (fullView ? "-full" : "-easy") + ".png");
            const PanelLayout& layout = painter->getLayout();
            EXPECT_EQ(layout.shadows, theme.decoration >= AppearanceHandler::DECO_BITMAP2_AND_SHADOWS);
            EXPECT_EQ(layout.fullView, fullView);
            // The layout is the panel's layout for this size and view.
            const PanelLayout expected = PanelLayout::compute(width, height, fullView);
            for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i)
                EXPECT_EQ(layout.controlRects[i], expected.controlRects[i]) << i;
            EXPECT_EQ(layout.appearanceMenuRect, expected.appearanceMenuRect);
            // The header strip is the same in every theme.
            EXPECT_EQ(at(300, 2), CColor(45, 45, 45, 255));
            EXPECT_EQ(at(300, 40), CColor(29, 29, 32, 255));
            EXPECT_EQ(at(300, 20), CColor(12, 12, 12, 255));
            EXPECT_EQ(at(700, 20), CColor(12, 12, 12, 255));
        }
    }
    // The zoomed renders of one plain and one decorated theme.
    paint("clear go grey shade", 1.22, true);
    writePng("panel-ClearGoGreyShade-full-zoom122.png");
    paint("paper light", 0.89, true);
    writePng("panel-PaperLight-full-zoom089.png");
}

TEST_F(BackgroundPainter, SectionFramesAreFilledTranslucentAndEdgedInTheKnobRimColour)
{
    for (const char* theme : { "clear go grey shade", "deep ocean" }) {
        SCOPED_TRACE(theme);
        paint(theme, 1.0, false);
        const CColor rim = colour(AppearanceHandler::KNOB_RIM);
        // Inside envelope 1's section, away from its sliders and labels.
        const CColor inside = at(530, 200);
        if (std::string(theme) == "clear go grey shade") {
            EXPECT_LE(colourDistance(inside, sectionFill()), 2);
            // Left of every section only the theme's base colour.
            EXPECT_EQ(at(2, 300), background);
        }
        // The edge at x 525 lies between two pixel columns, both nearer the rim
        // colour than the panel outside the section and the section's inside.
        const int edge = std::min(colourDistance(at(524, 200), rim), colourDistance(at(525, 200), rim));
        EXPECT_LT(edge, std::min(colourDistance(at(521, 200), rim), colourDistance(inside, rim)));
        // The scope switch's outline is stroked in the same colour.
        EXPECT_LT(colourDistance(at(980, 56), rim), colourDistance(at(980, 63), rim));
    }
}

TEST_F(BackgroundPainter, TheHeaderHoldsTheToolBarsPlaces)
{
    paint("paper light", 1.0, true);
    const PanelLayout& layout = painter->getLayout();
    // The theme menu's colour bars under its translucent box.
    const CColor box(101, 101, 104, 111);
    EXPECT_LE(colourDistance(at(898, 18), over(box, CColor(255, 0, 0, 255))), 2);
    EXPECT_LE(colourDistance(at(903, 18), over(box, CColor(0, 255, 0, 255))), 2);
    EXPECT_LE(colourDistance(at(909, 18), over(box, CColor(0, 0, 255, 255))), 2);
    // The randomiser's outline and the help page's lines in grey (111).
    EXPECT_LE(colourDistance(at(800, 8), CColor(111, 111, 111, 255)), 60);
    EXPECT_LE(colourDistance(at(866, 5), CColor(111, 111, 111, 255)), 60);
    EXPECT_EQ(at(800, 18), CColor(45, 45, 45, 255));
    // The menu icons' bars in the header grey: rows 13-14, 17-18, 21-22 at the button's right.
    const CColor grey(203, 203, 203, 255);
    EXPECT_EQ(at(48, 13), grey);
    EXPECT_EQ(at(48, 17), grey);
    EXPECT_EQ(at(48, 21), grey);
    EXPECT_NE(at(48, 15), grey);
    EXPECT_EQ(at(760, 21), grey);
    EXPECT_NEAR(layout.helpRect.left, 858.385, 1e-3);
}

TEST_F(BackgroundPainter, LabelsAreDrawnInTheLabelColourAndCaptionsHalfTransparent)
{
    for (const char* theme : { "clear go grey shade", "night copper" }) {
        SCOPED_TRACE(theme);
        paint(theme, 1.0, false);
        const CColor label = colour(AppearanceHandler::LABEL_FONT);
        // "octave" above the octave switch reaches the full label colour; the
        // caption "poly delay matrix" at (14, 394) only half of it.
        EXPECT_NEAR(strongest(CRect(159, 67, 247, 81), at(150, 75), label), 1.0, 0.08);
        EXPECT_NEAR(strongest(CRect(14, 380, 120, 396), at(130, 390), label), 128.0 / 255.0, 0.08);
    }
    // Captions change the font's size only while they are drawn.
    EXPECT_DOUBLE_EQ(context->getFont()->getSize(), 14.0);
    paint("clear go grey shade", 1.22, true);
    EXPECT_NEAR(context->getFont()->getSize(), 17.08, 1e-4);
}

TEST_F(BackgroundPainter, TheFreeRunLineJoinsTheMidiRowAndReachesTheBottomEdge)
{
    for (const double zoom : { 1.0, 1.98 }) {
        for (const bool fullView : { false, true }) {
            SCOPED_TRACE(std::to_string(zoom) + (fullView ? " full" : " easy"));
            paint("clear go grey shade", zoom, fullView);
            const CColor line = colour(AppearanceHandler::HIGHLIGHT_LINE);
            const int y = int(669 * zoom);
            EXPECT_TRUE(colourDistance(at(600 * zoom, y), line) <= 40 || colourDistance(at(600 * zoom, y - 1), line) <= 40);
            const double x = 740.24 * zoom;
            const double bottom = height - 1;
            EXPECT_TRUE(colourDistance(at(x, bottom), line) <= 90 || colourDistance(at(x - 1, bottom), line) <= 90)
                << "the separator reaches the bottom edge";
        }
    }
}

TEST_F(BackgroundPainter, GradientsRunFromTheBaseColourToTheDecorationColour)
{
    // Deep ocean: stops 0.3 (decoration) and 0.9 (base colour at alpha 29),
    // along (0, 0) to (555.5, 725).
    paint("deep ocean", 1.0, false);
    const CColor deco = colour(AppearanceHandler::DECO_RGBA);
    const CColor early = over(deco, background);
    // (2, 100) lies at 0.09 of the gradient, (1108, 620) beyond its end.
    EXPECT_LE(colourDistance(at(2, 100), early), 2);
    EXPECT_LE(colourDistance(at(1108, 620), background), 2);

    // Paper light: stops 0.1 (base colour) and 0.9 (decoration).
    paint("paper light", 1.0, false);
    EXPECT_LE(colourDistance(at(2, 100), background), 2);
    EXPECT_LE(colourDistance(at(1108, 620), over(colour(AppearanceHandler::DECO_RGBA), background)), 2);

    // The radial decoration darkens towards the corners.
    paint("night copper", 1.0, false);
    EXPECT_NE(at(2, 300), background);
}

TEST_F(BackgroundPainter, ShadowDiscsLieUnderTheKnobsInTheFullViewOnly)
{
    paint("paper light", 1.0, true);
    // The wave knob's disc: the ellipse 45 162 84 201, black to 0.6 of its radius 20.5.
    EXPECT_EQ(at(64, 181), CColor(0, 0, 0, 255));
    EXPECT_EQ(at(64, 193), CColor(0, 0, 0, 255));
    // Outside 0.9 of the radius the disc is gone.
    EXPECT_GT(colourDistance(at(64, 202), CColor(0, 0, 0, 255)), 100);
    // The pan knob's disc (984 226 1029 271).
    EXPECT_EQ(at(1006, 253), CColor(0, 0, 0, 255));
    paint("paper light", 1.0, false);
    EXPECT_GT(colourDistance(at(1006, 253), CColor(0, 0, 0, 255)), 100);
    // A theme without shadows paints none in the full view.
    paint("deep ocean", 1.0, true);
    EXPECT_GT(colourDistance(at(1006, 253), CColor(0, 0, 0, 255)), 20);
}

TEST_F(BackgroundPainter, TexturesCoverThePanelAndAMissingOneLeavesTheBaseColour)
{
    paint("arctic slate", 1.0, false);
    // Texture 2 lies over the frames too; the grain varies along a row.
    int differing = 0;
    for (int x = 0; x < 5; ++x)
        differing += at(2, 300 + x * 40) != background ? 1 : 0;
    EXPECT_GT(differing, 2);
    // The textures are drawn 1351 pixels wide across the view at every zoom.
    paint("olive workshop", 1.22, false);
    EXPECT_NE(at(width - 2, 300), handler.getColour(AppearanceHandler::MAIN_BACKGROUND));

    TemporaryFolder empty;
    Platform::overrideDataFolder(empty.path() + "/");
    paint("arctic slate", 1.0, false);
    EXPECT_EQ(at(2, 300), background);
    // Decoration 5 still casts its shadows without the texture.
    paint("amber console", 1.0, true);
    EXPECT_TRUE(painter->getLayout().shadows);
    EXPECT_EQ(at(64, 181), CColor(0, 0, 0, 255));
}

TEST_F(BackgroundPainter, TheLogoNeedsBothFilesAndTakesTheLargeOneFromZoomOne)
{
    const CRect corner(1111 - 60, 725 - 30, 1111, 725);
    paint("clear go grey shade", 1.0, false);
    const int logoPixels = count(corner, background, 0);
    EXPECT_LT(logoPixels, int(corner.getWidth() * corner.getHeight()) - 100) << "logo in the corner";

    // Only the standard logo: no logo at any zoom.
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.file("Docs+PNGs"));
    std::filesystem::copy_file(std::string(QUORIN_PLUGIN_FOLDER) + KVLBackgroundBitmap::LOGO_FILE,
        folder.file(KVLBackgroundBitmap::LOGO_FILE));
    Platform::overrideDataFolder(folder.path() + "/");
    for (const double zoom : { 0.89, 1.0 }) {
        paint("clear go grey shade", zoom, false);
        const CRect zoomedCorner(width - 60 * zoom, height - 30 * zoom, width, height);
        EXPECT_EQ(count(zoomedCorner, background, 0), int(std::ceil(zoomedCorner.getWidth()) * std::ceil(zoomedCorner.getHeight())))
            << zoom;
    }
}

TEST_F(BackgroundPainter, PaintsAndLaysOutNothingWithoutAContext)
{
    ASSERT_TRUE(select("paper light"));
    KVLBackgroundBitmap bitmap(BASE_WIDTH, BASE_HEIGHT, handler, true);
    bitmap.draw(nullptr, CRect(0, 0, BASE_WIDTH, BASE_HEIGHT));
    EXPECT_EQ(bitmap.getLayout().controlRects[Id::WAVE], CRect());
    EXPECT_FALSE(bitmap.getLayout().shadows);
    EXPECT_TRUE(bitmap.getLayout().fullView);
    const CRect untouched(1, 2, 3, 4);
    CRect copied[PanelLayout::NUM_CONTROL_RECTS];
    std::fill(std::begin(copied), std::end(copied), untouched);
    bitmap.copyControlRects(copied);
    EXPECT_EQ(copied[Id::WAVE], untouched);
}

TEST(SectionFrameOutlines, PutEveryCornerOnAWholePixel)
{
    const PanelLayout layout = PanelLayout::compute(BASE_WIDTH, BASE_HEIGHT, false);
    const auto outlines = SectionFrames::outlines(layout, PanelUnits(BASE_WIDTH, BASE_HEIGHT));
    ASSERT_EQ(outlines.size(), 13u);
    auto rounded = [](std::vector<CPoint> points) {
        for (CPoint& p : points)
            p(std::floor(p.x + 0.5), std::floor(p.y + 0.5));
        return points;
    };
    const std::vector<CPoint> filter = { { 6, 251 }, { 520, 251 }, { 512, 313 }, { 520, 375 }, { 499, 375 },
        { 491, 379 }, { 483, 375 }, { 6, 375 } };
    EXPECT_EQ(rounded(outlines[2]), filter);
    const std::vector<CPoint> envelope2 = { { 525, 251 }, { 674, 251 }, { 674, 441 }, { 525, 441 } };
    EXPECT_EQ(rounded(outlines[5]), envelope2);
    // The output section reaches half a unit past the peak meter.
    EXPECT_NEAR(outlines[8][1].x, 1103.6, 1e-3);

    // At zoom 0.89 the corners are scaled first, then rounded.
    const PanelUnits small(BASE_WIDTH * 0.89, BASE_HEIGHT * 0.89);
    const auto scaled = SectionFrames::outlines(PanelLayout::compute(BASE_WIDTH * 0.89, BASE_HEIGHT * 0.89, false), small);
    EXPECT_EQ(rounded(scaled[0])[1], CPoint(std::floor(520 * 0.89f + 0.5), std::floor(55 * 0.89f + 0.5)));
}

// Label boxes (panel units) in each view, as the labels must sit beside their controls.
struct LabelCase {
    bool fullView;
    const char* text;
    CRect rect;
};

TEST(PanelLabelPlaces, FollowTheirControlsInBothViews)
{
    const LabelCase cases[] = {
        { true, "1><2", { 924, 369.8, 956, 383.8 } },
        { true, "L><R", { 996, 454, 1028, 468 } },
        { true, "time", { 968, 337, 988, 369 } },
        { false, "feed", { 967, 327.5, 1012, 341.5 } },
        { true, "feed", { 902, 394.5, 934, 408.5 } },
        { false, "dry/wet", { 967, 430, 1012, 444 } },
        { true, "dry/wet", { 1048, 454, 1093, 468 } },
        { false, "echobis", { 925.5, 304, 940, 323.5 } },
        { false, "LFO", { -74, 627, 25, 655 } },
        { false, "glide", { -6, 64, 47.5, 80 } },
        { false, "velocity", { 542, 185, 590, 200.6 } },
        { false, "time1", { 498.1, 207.6, 571.15, 223.2 } },
        { false, "pan", { 984, 207, 1029, 221 } },
        { true, "BR", { 766.338, 310, 820.338, 324 } },
        { false, "keytrk", { 798.36, 610, 806.48, 624 } },
        { false, "phase", { 555.75, 567, 575.25, 581 } },
        { false, "main", { 66, 146, 123, 160 } },
        { true, "main", { 221, 128, 262, 142 } },
        { true, "~ bits", { -33, 341, 42.5, 357 } },
        { false, "EQ", { 710.5, 304, 725, 323.5 } },
        { true, "EQ", { 686, 328.5, 705.5, 342.5 } },
        { false, "2", { 525, 252.5, 541, 268.5 } },
        { true, "octave shift", { 437, 541.5, 465.15, 573.5 } },
        { false, "glide/smooth", { 360, 445.75, 417, 459.75 } },
    };
    for (const double zoom : { 1.0, 1.22 }) {
        const PanelUnits units(BASE_WIDTH * zoom, BASE_HEIGHT * zoom);
        for (const LabelCase& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (c.fullView ? " full" : " easy") + " at " + std::to_string(zoom));
            const auto labels = PanelLabels::compute(PanelLayout::compute(BASE_WIDTH * zoom, BASE_HEIGHT * zoom, c.fullView), units);
            int found = 0;
            for (const PanelLabel& label : labels) {
                if (std::string(label.text) != c.text || label.atPoint)
                    continue;
                const CRect expected(c.rect.left * zoom, c.rect.top * zoom, c.rect.right * zoom, c.rect.bottom * zoom);
                if (std::fabs(label.rect.left - expected.left) < 1e-3 && std::fabs(label.rect.top - expected.top) < 1e-3
                    && std::fabs(label.rect.right - expected.right) < 1e-3
                    && std::fabs(label.rect.bottom - expected.bottom) < 1e-3)
                    ++found;
            }
            EXPECT_EQ(found, 1);
        }
    }
}

TEST(PanelLabelPlaces, EachViewHasItsOwnLabelsAndCaptions)
{
    auto texts = [](bool fullView) {
        std::vector<std::string> result;
        const auto labels = PanelLabels::compute(PanelLayout::compute(BASE_WIDTH, BASE_HEIGHT, fullView), PanelUnits(BASE_WIDTH, BASE_HEIGHT));
        for (const PanelLabel& label : labels)
            result.push_back(std::string(label.text) + (label.caption ? " (caption)" : ""));
        return result;
    };
    auto has = [](const std::vector<std::string>& all, const std::string& text) {
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    const auto easy = texts(false);
    const auto full = texts(true);
    EXPECT_TRUE(has(easy, "oscillators mixer (caption)"));
    EXPECT_FALSE(has(full, "oscillators mixer (caption)"));
    EXPECT_TRUE(has(easy, "poly delay matrix (caption)"));
    EXPECT_TRUE(has(full, "poly delay matrix (caption)"));
    EXPECT_TRUE(has(full, "LFO (caption)"));
    EXPECT_TRUE(has(full, "harmonics"));
    EXPECT_FALSE(has(easy, "harmonics"));
    EXPECT_TRUE(has(easy, "wet"));
    EXPECT_FALSE(has(full, "wet"));
    EXPECT_TRUE(has(full, "\xC2\xB6"));
    EXPECT_FALSE(has(easy, "sync"));
    EXPECT_EQ(std::count(full.begin(), full.end(), "sync"), 2);
}

} // namespace

namespace {

SharedPointer<IPlatformBitmap> builtPicture(const char* relativeName)
{
    return IPlatformBitmap::createFromPath((std::string(QUORIN_PLUGIN_FOLDER) + relativeName).c_str());
}

} // namespace

TEST(PanelPictures, AreBuiltBesideThePlugInInSizesThatFitThePanel)
{
    // Drawn 1351 pixels wide across the view, a texture must also reach the
    // view's bottom: 725 / 1111 of the width.
    for (const char* name : { KVLBackgroundBitmap::TEXTURE2_FILE, KVLBackgroundBitmap::TEXTURE3_FILE }) {
        SCOPED_TRACE(name);
        const auto texture = builtPicture(name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getWidth(), 1351);
        EXPECT_GE(texture->getHeight() / 1351.0, 725.0 / 1111.0);
        // Translucent, so the theme's colour shows through.
        CColor pixel;
        ASSERT_TRUE(texture->getPixel(600, 400, pixel));
        EXPECT_LT(pixel.alpha, 64);
    }
    // The logos fit the panel's free bottom-right corner, right of the
    // key-tracking display and below the reverb.
    for (const char* name : { KVLBackgroundBitmap::LOGO_FILE, KVLBackgroundBitmap::LARGE_LOGO_FILE }) {
        SCOPED_TRACE(name);
        const auto logo = builtPicture(name);
        ASSERT_TRUE(logo);
        EXPECT_LE(logo->getWidth(), 1111 - 987);
        EXPECT_LE(logo->getHeight(), 725 - 660);
    }
    // The first-run message covers the largest window.
    const auto message = builtPicture("Docs+PNGs/first_run_msg.png");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getWidth(), 2199);
    EXPECT_EQ(message->getHeight(), 1435);

    std::ifstream page(std::string(QUORIN_PLUGIN_FOLDER) + "Docs+PNGs/quorin.html");
    ASSERT_TRUE(page);
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    for (const char* section : { "<title>", "The tool bar", "Envelopes", "Poly delay matrix", "Equaliser", "echobis" })
        EXPECT_NE(text.find(section), std::string::npos) << section;
}
