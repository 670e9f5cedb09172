/*
 * Checks the panel's geometry without opening a view: each test computes a PanelLayout from a
 * width, a height and a view mode and compares its rectangles with tables. Most tables are written
 * in panel units, the pixels of the unzoomed 1111 x 725 panel, and are multiplied by the zoom
 * before they are compared. The parameterised tests run at zoom 1 and 1.22 with the same tables,
 * while the header has its own expected pixels because its roundings do not scale. A computed
 * layout holds fractions until copyControlRects rounds its control rectangles in place, so
 * comparisons with fractions have to come before that call.
 */
#include "Panel/PanelLayout.h"

#include "Panel/PanelHeaderPlaces.h"
#include "Panel/PanelUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using VSTGUI::CRect;
namespace Id = ParameterId;

// At this size one panel unit is one pixel, so the tables can be read directly as positions on the
// unzoomed panel.
constexpr double BASE_WIDTH = 1111.0;
constexpr double BASE_HEIGHT = 725.0;
// Zoom step 2.
constexpr double ZOOMED_WIDTH = 1111.0 * 1.22;
// The factor must be the same as the zoom given with this size when the suite is instantiated,
// because the expected rectangles are multiplied by that one.
constexpr double ZOOMED_HEIGHT = 725.0 * 1.22;

// std::to_string prints six decimals, enough to show a miss of the 1e-3 tolerance used below.
std::string describe(const CRect& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " "
        + std::to_string(r.bottom);
}

// The trace puts both whole rectangles into the message of each edge that fails. The default
// tolerance leaves room for single-precision scales: a float near 1.22 is off by at most 6e-8,
// which over 1111 units stays below 1e-4.
void expectRectNear(const CRect& actual, const CRect& expected, double tolerance = 1e-3)
{
    SCOPED_TRACE("actual " + describe(actual) + ", expected " + describe(expected));
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

// Scaling starts from the view's origin, so a rectangle's position grows with its size. One factor
// serves both axes, which holds only for views that keep the base proportions.
CRect scaledBy(const CRect& r, double zoom)
{
    return CRect(r.left * zoom, r.top * zoom, r.right * zoom, r.bottom * zoom);
}

// Tells which entries of controlRects must be filled. It takes the note ids from TUNE_C to TUNE_B
// as one unbroken run, so an id for a real control placed between them would be treated as having
// none.
bool hasControl(int32_t index)
{
    return index != Id::UNUSED && index != Id::CURVE_TYPE_KT && (index < Id::TUNE_C || index > Id::TUNE_B);
}

// A control rectangle in panel units, in each view mode.
struct ControlCase {
    int32_t index;
    // The four numbers are left, top, right and bottom, not a width and height: { 44, 155, 85, 196
    // } is a square of 41 units.
    CRect easyView;
    CRect fullView;
};

// One control of every section and every kind of rule: fixed places, rows,
// the echo section's offsets, and the controls that move between the views.
const ControlCase kControlCases[] = {
    { Id::WAVE, { 44, 155, 85, 196 }, { 44, 155, 85, 196 } },
    { Id::ADSR2_HARM, { 124.725, 219, 193.725, 238.5 }, { 124.725, 219, 193.725, 238.5 } },
    { Id::RELEASE1, { 637.2, 61, 656.7, 163 }, { 637.2, 61, 656.7, 163 } },
    { Id::SUSTAIN_F, { 605.8, 258, 625.3, 360 }, { 605.8, 258, 625.3, 360 } },
    { Id::FEEDBACK_RELEASE, { 637.2, 461, 656.7, 563 }, { 637.2, 461, 656.7, 563 } },
    { Id::ON1, { 74, 432, 93.5, 451.5 }, { 32, 432, 51.5, 451.5 } },
    { Id::ON3, { 74, 534, 93.5, 553.5 }, { 32, 534, 51.5, 553.5 } },
    { Id::SPEED3, { 221, 524, 266, 569 }, { 221, 524, 266, 569 } },
    { Id::MEMORY, { 164, 463.5, 250, 522 }, { 406, 389, 492, 447.5 } },
    { Id::NOISE, { 164, 165, 221, 222 }, { 225.5, 198, 257.5, 230 } },
    { Id::BURST_GAIN, { 360, 175.5, 480, 203.5 }, { 406, 149, 463, 165 } },
    { Id::OSC1_MIX, { 66, 165, 123, 222 }, { 221, 147, 262, 188 } },
    { Id::ADSR_FILTER, { 360, 288, 417, 345 }, { 452.5, 289, 493.5, 330 } },
    { Id::DRY_WET_FILTER, { 34, 302, 154, 330 }, { 188, 270, 269, 286 } },
    { Id::GLIDE_DELAYS, { 360, 464.75, 417, 521.75 }, { 469, 459.5, 501, 491.5 } },
    { Id::EQ_BR_GAIN, { 766.338, 338, 820.338, 357.5 }, { 766.338, 338, 820.338, 357.5 } },
    { Id::LFO1_TARGETS, { 320.48, 627, 426.48, 655 }, { 320.48, 627, 426.48, 655 } },
    { Id::TREM_VIBR_FILTER, { 563.724, 693.3, 654.724, 709.3 }, { 563.724, 693.3, 654.724, 709.3 } },
    { Id::MIX_TO_DELAYS, { 924, 337, 956, 369 }, { 924, 337, 956, 369 } },
    { Id::SYNC2, { 1044, 377, 1063.5, 396.5 }, { 1044, 377, 1063.5, 396.5 } },
    { Id::FEEDBACK_ECHO, { 967, 351, 1012, 396 }, { 902, 418, 934, 450 } },
    { Id::DRY_WET_ECHO, { 967, 448, 1012, 493 }, { 1048, 472, 1093, 517 } },
    { Id::ECHO_PITCH, { 939, 412, 984, 457 }, { 939, 412, 984, 457 } },
    { Id::ECHO_ON_OFF, { 901, 304, 920.5, 323.5 }, { 901, 304, 920.5, 323.5 } },
    { Id::FM_MOD_NUMBER, { 950, 142.5, 982, 174.5 }, { 950, 142.5, 982, 174.5 } },
    { Id::MATRIX_8VA_SHIFT, { 469, 541.5, 501, 573.5 }, { 469, 541.5, 501, 573.5 } },
};

struct SizeCase {
    // This becomes the last part of the test's name, where GoogleTest accepts only letters, digits
    // and underscores, and no name twice.
    const char* name;
    double width;
    double height;
    // Must equal width / BASE_WIDTH and height / BASE_HEIGHT; it is stated separately so that the
    // expected values do not depend on the code under test.
    double zoom;
};

class ControlRectangles : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ControlRectangles, SitAtTheirPlaceInBothViewModes)
{
    const SizeCase size = GetParam();
    // Both modes are computed from the same size, so a difference between them can only come from
    // the mode.
    const PanelLayout easy = PanelLayout::compute(size.width, size.height, false);
    const PanelLayout full = PanelLayout::compute(size.width, size.height, true);
    EXPECT_FALSE(easy.fullView);
    EXPECT_TRUE(full.fullView);
    for (const ControlCase& c : kControlCases) {
        SCOPED_TRACE("parameter " + std::to_string(c.index));
        // For example, MEMORY's left edge in the easy view is 164 units, so at zoom 1.22 it is
        // expected at 200.08; in the full view 406 units become 495.32.
        expectRectNear(easy.controlRects[c.index], scaledBy(c.easyView, size.zoom));
        expectRectNear(full.controlRects[c.index], scaledBy(c.fullView, size.zoom));
    }
}

// A point inside each control in panel units, which must fall in its
// rectangle and in no other control's rectangle of that view mode.
struct PointCase {
    bool fullView;
    double x;
    double y;
    // Id::UNUSED stands for a point where no shown control may be found.
    int32_t index;
};

// Controls that move are probed in both views. OSC1_MIX is hit at 94, 193 in the easy view, inside
// 66 .. 123 by 165 .. 222, and at 241, 167 in the full view, inside 221 .. 262 by 147 .. 188.
const PointCase kPointCases[] = {
    { false, 90, 96, Id::POLY_MONO },
    { true, 64.5, 175.5, Id::WAVE },
    { false, 94, 193, Id::OSC1_MIX },
    { true, 241, 167, Id::OSC1_MIX },
    { false, 207, 492, Id::MEMORY },
    { true, 449, 418, Id::MEMORY },
    { true, 41, 441, Id::ON1 },
    { false, 83, 441, Id::ON1 },
    { true, 430, 212, Id::BURST_FILE_SELECTOR },
    { true, 477, 190, Id::BURST_RESO_FILTER },
    { false, 553, 110, Id::ATTACK1 },
    { true, 615, 510, Id::FEEDBACK_ATTACK },
    { false, 793, 371, Id::UNUSED }, // the easy view hides the band-reject slider, the EQ shift slider is there
    { true, 793, 371, Id::EQ_BR_HZ },
    { false, 989, 373, Id::FEEDBACK_ECHO },
    { true, 918, 434, Id::FEEDBACK_ECHO },
    { true, 1070, 494, Id::DRY_WET_ECHO },
    { true, 1007, 326, Id::DELAY_TIME1 },
    { false, 1010, 700, Id::UNUSED }, // beside the key-tracking display: no control
    { true, 180, 641, Id::LFO1_SPEED },
    { true, 1064, 254, Id::GAIN_OUT },
};

TEST_P(ControlRectangles, APointFindsOnlyTheControlUnderIt)
{
    const SizeCase size = GetParam();
    for (const PointCase& p : kPointCases) {
        SCOPED_TRACE(std::string(p.fullView ? "full" : "easy") + " view, point " + std::to_string(p.x) + " "
            + std::to_string(p.y));
        const PanelLayout layout = PanelLayout::compute(size.width, size.height, p.fullView);
        const VSTGUI::CPoint point(p.x * size.zoom, p.y * size.zoom);
        std::vector<int32_t> hits;
        for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
            // Hidden controls keep a filled rectangle in the easy view, so they have to be left
            // out by rule. Without this the band-reject slider would be found at 793, 371 although
            // the easy view does not show it.
            const bool shown = p.fullView || !PanelLayout::isFullViewOnly(i);
            if (shown && layout.controlRects[i].pointInside(point))
                hits.push_back(i);
        }
        if (p.index == Id::UNUSED) {
            EXPECT_TRUE(hits.empty());
        } else {
            // An ASSERT, because the next line reads the first hit and the list may be empty.
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0], p.index);
        }
    }
}

TEST_P(ControlRectangles, ShownControlsNeverOverlapAndStayInsideTheView)
{
    const SizeCase size = GetParam();
    const CRect view(0, 0, size.width, size.height);
    for (const bool fullView : { false, true }) {
        SCOPED_TRACE(fullView ? "full view" : "easy view");
        const PanelLayout layout = PanelLayout::compute(size.width, size.height, fullView);
        for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
            const CRect& a = layout.controlRects[i];
            if (!hasControl(i)) {
                EXPECT_EQ(a, CRect()) << "parameter " << i;
                continue;
            }
            // This and the next check come before the easy view's skip, so hidden controls must
            // have a place inside the view as well.
            EXPECT_FALSE(a.isEmpty()) << "parameter " << i;
            // bound cuts the rectangle down to the view and changes it, so it works on a copy. The
            // result equals the original only if nothing was cut off.
            EXPECT_TRUE(CRect(a).bound(view) == a) << "parameter " << i << " leaves the view";
            if (!fullView && PanelLayout::isFullViewOnly(i))
                continue;
            // Starting after i compares each pair once and keeps a control from being compared
            // with itself.
            for (int32_t j = i + 1; j < PanelLayout::NUM_CONTROL_RECTS; ++j) {
                if (!hasControl(j) || (!fullView && PanelLayout::isFullViewOnly(j)))
                    continue;
                EXPECT_FALSE(a.rectOverlap(layout.controlRects[j])) << "parameters " << i << " and " << j;
            }
        }
    }
}

TEST_P(ControlRectangles, OnlyTheMovingControlsDifferBetweenTheViews)
{
    const SizeCase size = GetParam();
    const PanelLayout easy = PanelLayout::compute(size.width, size.height, false);
    const PanelLayout full = PanelLayout::compute(size.width, size.height, true);
    // The complete list of controls whose place depends on the view mode. The loop checks it in
    // both directions, so a control that starts or stops moving has to be added or removed here.
    const std::vector<int32_t> moving = { Id::ON1, Id::ON2, Id::ON3, Id::MEMORY, Id::NOISE, Id::BURST_GAIN,
        Id::SUB_OSC, Id::FREQ_FILTER, Id::RESO_FILTER, Id::ADSR_FILTER, Id::OSC1_MIX, Id::DRY_WET_FILTER,
        Id::GLIDE_DELAYS, Id::FEEDBACK_ECHO, Id::DRY_WET_ECHO };
    for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
        const bool moves = std::find(moving.begin(), moving.end(), i) != moving.end();
        // Exact comparison is right here: a control that does not move goes through the same
        // arithmetic in both modes and must come out identical to the last bit.
        EXPECT_EQ(easy.controlRects[i] != full.controlRects[i], moves) << "parameter " << i;
    }
    EXPECT_NE(easy.eqPlotRect, full.eqPlotRect);
    EXPECT_EQ(easy.scopeRect, full.scopeRect);
    EXPECT_EQ(easy.delay1TextRect, full.delay1TextRect);
    EXPECT_EQ(easy.appearanceMenuRect, full.appearanceMenuRect);
}

// Each size added here runs through every TEST_P of the suite, with its name as the suffix.
INSTANTIATE_TEST_SUITE_P(Sizes, ControlRectangles,
    ::testing::Values(SizeCase { "Zoom100", BASE_WIDTH, BASE_HEIGHT, 1.0 },
        SizeCase { "Zoom122", ZOOMED_WIDTH, ZOOMED_HEIGHT, 1.22 }),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(PanelUnits, AreSinglePrecisionFactorsOfTheBaseSize)
{
    const PanelUnits base(BASE_WIDTH, BASE_HEIGHT);
    EXPECT_EQ(base.sx(), 1.0f);
    EXPECT_EQ(base.sy(), 1.0f);
    const PanelUnits zoomed(ZOOMED_WIDTH, ZOOMED_HEIGHT);
    // Comparing with the float 1.22f rather than the double 1.22 matters: the two differ, and
    // EXPECT_EQ allows no tolerance.
    EXPECT_EQ(zoomed.sx(), 1.22f);
    EXPECT_EQ(zoomed.sy(), 1.22f);
    // A view stretched on one axis only scales that axis.
    const PanelLayout wide = PanelLayout::compute(2222.0, BASE_HEIGHT, false);
    // Twice the width and the base height give factors of 2 and 1, so the left and right edges 44
    // and 85 become 88 and 170 while 155 and 196 stay.
    expectRectNear(wide.controlRects[Id::WAVE], CRect(88, 155, 170, 196));
}

struct NamedCase {
    const char* name;
    // A pointer to the member, so that one loop can read any named rectangle from either layout
    // with the .* operator.
    CRect PanelLayout::*field;
    CRect easyView;
    CRect fullView;
};

// Only the EQ curve has different places in the two views: its top is at 400 in the easy view and
// 412 in the full view, with the same height of 43.
const NamedCase kNamedCases[] = {
    { "info", &PanelLayout::infoRect, { 681.5, 55, 883, 197 }, { 681.5, 55, 883, 197 } },
    { "scope", &PanelLayout::scopeRect, { 885, 71, 1086.5, 197 }, { 885, 71, 1086.5, 197 } },
    { "peaks", &PanelLayout::peaksRect, { 1087.5, 55, 1103.1, 197 }, { 1087.5, 55, 1103.1, 197 } },
    { "scope switch", &PanelLayout::scopeSwitchRect, { 885, 56, 1086.5, 70 }, { 885, 56, 1086.5, 70 } },
    { "compact scope", &PanelLayout::scopeRectCompact, { 999, 135, 1086.5, 197 }, { 999, 135, 1086.5, 197 } },
    { "envelope 1 presets", &PanelLayout::env1PresetRect, { 543, 228.2, 656.7, 242.2 }, { 543, 228.2, 656.7, 242.2 } },
    { "envelope 2 presets", &PanelLayout::env2PresetRect, { 543, 425.2, 656.7, 439.2 }, { 543, 425.2, 656.7, 439.2 } },
    { "key tracking", &PanelLayout::keyTrackRect, { 864.6, 629, 986.6, 686.5 }, { 864.6, 629, 986.6, 686.5 } },
    { "EQ shift", &PanelLayout::eqShiftRect, { 705.338, 357, 881.338, 385 }, { 705.338, 357, 881.338, 385 } },
    { "EQ curve", &PanelLayout::eqPlotRect, { 705.338, 400, 881.338, 443 }, { 705.338, 412, 881.338, 455 } },
    { "microtuning", &PanelLayout::microTuningRect, { 802, 208, 980, 292 }, { 802, 208, 980, 292 } },
    { "[MT]", &PanelLayout::microTuningButtonRect, { 990, 280, 1023, 292 }, { 990, 280, 1023, 292 } },
    { "view mode", &PanelLayout::viewModeRect, { 928, 5, 1024, 29 }, { 928, 5, 1024, 29 } },
    { "wave picture", &PanelLayout::waveDisplayRect, { 44, 126, 86, 150 }, { 44, 126, 86, 150 } },
    { "delay 1 text", &PanelLayout::delay1TextRect, { 1044, 306, 1098, 322 }, { 1044, 306, 1098, 322 } },
    { "delay 2 text", &PanelLayout::delay2TextRect, { 1044, 356, 1098, 372 }, { 1044, 356, 1098, 372 } },
};

TEST(NamedRectangles, SitAtTheirPlaceAtBothSizesAndInBothViews)
{
    for (const double zoom : { 1.0, 1.22 }) {
        for (const NamedCase& c : kNamedCases) {
            SCOPED_TRACE(std::string(c.name) + " at zoom " + std::to_string(zoom));
            const PanelLayout easy = PanelLayout::compute(BASE_WIDTH * zoom, BASE_HEIGHT * zoom, false);
            const PanelLayout full = PanelLayout::compute(BASE_WIDTH * zoom, BASE_HEIGHT * zoom, true);
            expectRectNear(easy.*c.field, scaledBy(c.easyView, zoom));
            expectRectNear(full.*c.field, scaledBy(c.fullView, zoom));
        }
    }
}

TEST(NamedRectangles, TheScopeSwitchAndCompactScopeFollowTheScope)
{
    const PanelLayout layout = PanelLayout::compute(ZOOMED_WIDTH, ZOOMED_HEIGHT, true);
    const CRect& scope = layout.scopeRect;
    // The compact oscilloscope shares the lower right corner of the large one and starts further
    // right and lower: at 999, 135 instead of 885, 71 in panel units.
    EXPECT_EQ(layout.scopeRectCompact.right, scope.right);
    EXPECT_EQ(layout.scopeRectCompact.bottom, scope.bottom);
    EXPECT_GT(layout.scopeRectCompact.left, scope.left);
    EXPECT_GT(layout.scopeRectCompact.top, scope.top);
    EXPECT_EQ(layout.scopeSwitchRect.left, scope.left);
    EXPECT_EQ(layout.scopeSwitchRect.right, scope.right);
    // The gap between switch and oscilloscope is one panel unit, 70 to 71, which is 1.22 pixels at
    // this zoom.
    EXPECT_NEAR(layout.scopeSwitchRect.bottom, scope.top - 1.22, 1e-4);
    // The FM controls live inside the large oscilloscope's area.
    for (int32_t i = Id::FB_WAVE1; i <= Id::FM_MOD_NUMBER; ++i) {
        EXPECT_TRUE(PanelLayout::isScopeAreaControl(i));
        // Clipping to the oscilloscope must change nothing. FM_MOD_NUMBER, for instance, spans 950
        // .. 982, inside 885 .. 1086.5, and ends before the compact oscilloscope begins at 999.
        EXPECT_TRUE(CRect(layout.controlRects[i]).bound(scope) == layout.controlRects[i]) << i;
    }
    // The rule must refuse as well as accept; without these two checks a function that said yes to
    // every index would pass.
    EXPECT_FALSE(PanelLayout::isScopeAreaControl(Id::D_TIME_AT));
    EXPECT_FALSE(PanelLayout::isScopeAreaControl(Id::BURST_PITCH_VELO));
}

// The tool bar's three places follow the header rule, whose fractions of the
// view width and roundings make them move differently from the rest.
struct ToolBarCase {
    double width;
    double height;
    CRect randomise;
    CRect help;
    CRect appearanceMenu;
};

TEST(ToolBarRectangles, FollowTheHeaderRuleAtEveryWidth)
{
    // The second row cannot be had by scaling the first: the help label's left edge would give
    // 858.385 x 1.22 = 1047.2297, but the rounded buttons before it push it to 1047.6897.
    const ToolBarCase cases[] = {
        { BASE_WIDTH, BASE_HEIGHT, { 779.165, 8, 836.165, 28 }, { 858.385, 5, 874.385, 29 },
            { 895.605, 11.5, 912.355, 24.5 } },
        // Zoom 1.22: W = 1355.42, g = 13.5542; main menu right 71.16, compare 84.71 .. 161.97
        // rounded to 85 .. 162, save 175.55 .. 252.81 rounded to 176 .. 253, category from
        // 266.5542 and 317.168 wide, program 352.409 wide; help floor(19.52) = 19 wide and
        // floor(29.72) = 29 high.
        { ZOOMED_WIDTH, ZOOMED_HEIGHT, { 951.0413, 9.76, 1020.5813, 34.16 }, { 1047.6897, 6.1, 1066.6897, 35.1 },
            { 1092.7981, 14.03, 1113.0131, 29.89 } },
    };
    for (const ToolBarCase& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        // The header's places must be the same in both views, so both modes are held to one set of
        // expected values.
        for (const bool fullView : { false, true }) {
            const PanelLayout layout = PanelLayout::compute(c.width, c.height, fullView);
            expectRectNear(layout.randomiseRect, c.randomise);
            expectRectNear(layout.helpRect, c.help);
            expectRectNear(layout.appearanceMenuRect, c.appearanceMenu);
        }
    }
}

TEST(ToolBarRectangles, HeaderPlacesRoundTheFirstThreeButtonsOnly)
{
    const PanelHeaderPlaces places = PanelHeaderPlaces::compute(BASE_WIDTH, PanelUnits(BASE_WIDTH, BASE_HEIGHT));
    EXPECT_EQ(places.mainMenuButton, CRect(5, 7, 58, 29));
    EXPECT_EQ(places.compareLabel, CRect(69, 10, 133, 26));
    EXPECT_EQ(places.saveButton, CRect(144, 10, 207, 26));
    // The category menu starts one gap, a hundredth of the width, after the rounded right edge of
    // the save button: 207 + 11.11 = 218.11. The program menu begins exactly where it ends, so a
    // change in the buttons' rounding moves both menus.
    expectRectNear(places.categoryMenu, CRect(218.11, 5, 478.084, 31));
    expectRectNear(places.programMenu, CRect(478.084, 5, 766.944, 31));
    // The colour bars lie one unit inside the appearance menu's 895.605 .. 912.355: the first
    // starts at 896.605 and the third ends at 906.105 + 5.25 = 911.355. Their steps are 5.25 and
    // 4.25, so each position is checked by itself.
    EXPECT_NEAR(places.colourBarLeft[0], 896.605, 1e-3);
    EXPECT_NEAR(places.colourBarLeft[1], 901.855, 1e-3);
    EXPECT_NEAR(places.colourBarLeft[2], 906.105, 1e-3);
    EXPECT_NEAR(places.colourBarWidth, 5.25, 1e-6);
}

TEST(CopiedControlRectangles, AreRoundedHalvesUpAndLeaveControllessEntriesAlone)
{
    PanelLayout layout = PanelLayout::compute(BASE_WIDTH, BASE_HEIGHT, true);
    // A marker no control can have, since their rectangles lie inside the view and these
    // coordinates are negative. Any entry that still holds it after the copy was not written.
    const CRect untouched(-7, -7, -3, -3);
    CRect copied[PanelLayout::NUM_CONTROL_RECTS];
    std::fill(std::begin(copied), std::end(copied), untouched);
    layout.copyControlRects(copied);
    // The computed edges are 124.725, 219, 193.725 and 238.5; the last shows the half going up to
    // 239.
    EXPECT_EQ(copied[Id::ADSR2_HARM], CRect(125, 219, 194, 239));
    EXPECT_EQ(copied[Id::OCTAVE], CRect(159, 86, 247, 106));
    EXPECT_EQ(copied[Id::FM_MOD_NUMBER], CRect(950, 143, 982, 175));
    // The layout's own rectangles are rounded too.
    EXPECT_EQ(layout.controlRects[Id::OCTAVE], CRect(159, 86, 247, 106));
    for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i)
        EXPECT_EQ(copied[i] == untouched, !hasControl(i)) << "parameter " << i;

    PanelLayout zoomed = PanelLayout::compute(ZOOMED_WIDTH, ZOOMED_HEIGHT, true);
    // This has to come before the copy below, which replaces these fractions with 54, 189, 104 and
    // 239 in the layout too.
    expectRectNear(zoomed.controlRects[Id::WAVE], CRect(53.68, 189.1, 103.7, 239.12), 1e-4);
    zoomed.copyControlRects(copied);
    EXPECT_EQ(copied[Id::WAVE], CRect(54, 189, 104, 239));
    // The named rectangles keep their fractions.
    EXPECT_NEAR(zoomed.helpRect.left, 1047.6897, 1e-3);
}

TEST(FullViewOnlyControls, AreTheOnesTheEasyViewHides)
{
    // Both lists are samples, not the complete division, so a newly hidden or shown control is
    // checked here only once it is added.
    const int32_t fullOnly[] = { Id::WAVE, Id::HARMONICS, Id::ADSR2_HARM, Id::SPEED1, Id::LAG3, Id::STEREO,
        Id::EQ_HP_HZ, Id::EQ_BR_GAIN, Id::HIGH_PASS_FIXED_FILTER, Id::GAIN_FILTER, Id::MENU_FILTER, Id::SUB_WAVE,
        Id::BITS_SCALER, Id::OVERSAMPLE_X4, Id::MIX_TO_DELAYS, Id::SYNC2, Id::CROSSFEED, Id::ECHO_PITCH,
        Id::D_TIME_AT, Id::BURST_PITCH_VELO, Id::MATRIX_8VA_SHIFT };
    const int32_t both[] = { Id::OCTAVE, Id::ON1, Id::POLY_MONO, Id::MEMORY, Id::EQ_ON, Id::NOISE,
        Id::FEEDBACK_ECHO, Id::DRY_WET_ECHO, Id::ECHO_ON_OFF, Id::FB_WAVE1, Id::FM_MOD_NUMBER, Id::TREM_VIBR_FILTER };
    for (const int32_t i : fullOnly)
        EXPECT_TRUE(PanelLayout::isFullViewOnly(i)) << i;
    for (const int32_t i : both)
        EXPECT_FALSE(PanelLayout::isFullViewOnly(i)) << i;
    // Entries without a control do not count as hidden by the easy view; the function has to
    // answer false for them too.
    EXPECT_FALSE(PanelLayout::isFullViewOnly(Id::TUNE_C));
    EXPECT_FALSE(PanelLayout::isFullViewOnly(Id::CURVE_TYPE_KT));
}

} // namespace
