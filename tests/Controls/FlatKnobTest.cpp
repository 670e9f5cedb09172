// The flat knob: where its pointer, arc and ticks are drawn, in the theme's
// colours, and how clicks, drags and the wheel move it.
#include "Controls/CKnobFlatOstrel.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;
using ControlTest::ThemeZoom;
using GuiTest::colourDistance;

namespace {

// Written out as a constant because standard C++ does not promise M_PI in <cmath>.
constexpr double PI = 3.14159265358979323846;
constexpr int32_t TAG = 61;

double degrees(double radians)
{
    return radians * 180.0 / PI;
}

// The angle between two directions in degrees, -180..180.
double angleDifference(double a, double b)
{
    // fmod keeps the sign of its first argument and leaves a result between -360 and 360, so one
    // correction by a full turn is enough. For a = -170 and b = 170 the difference is -340, which
    // the second test turns into 20.
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    return d;
}


// The rig is a base class, so the test bodies call render(), pixel(), hover() and the rest
// directly. Each test runs once for each theme and zoom in the list below the tests, which is why
// sizes are taken from the knob's own view box and not written as pixel numbers.
class FlatKnob : public ::testing::TestWithParam<ThemeZoom>, protected ControlTestRig {
protected:
    // The frame is as wide as the panel's thin lines need: 466 / 233 = 2 pixels.
    FlatKnob() : ControlTestRig(466, 150, GetParam().zoom) { EXPECT_TRUE(selectTheme(GetParam().theme)); }

    CKnobFlatOstrel* addKnob(int32_t positions, const CRect& units = CRect(20, 20, 80, 80))
    {
        // The rectangle goes through px(), so callers write it in unzoomed units. The old value is
        // set equal to the value, so the knob starts with no difference between the two.
        auto* knob = add(new CKnobFlatOstrel(px(units), &recorder, TAG, &handler.knobColours, positions));
        knob->setOldValue(knob->getValue());
        return knob;
    }
    // The direction, seen from the knob's centre, of the pixels near the
    // colour inside the rim (where the pointer is and the arc is not).
    double directionOf(const CKnobFlatOstrel& knob, const CColor& colour, int tolerance = 40) const
    {
        const CRect& box = knob.getViewSize();
        const double r = box.getWidth() / 2.0;
        // The reference point lies half a pixel up and left of the middle of the box. The pixels
        // are measured at their own centres, x + 0.5 and y + 0.5, and dy is turned round because y
        // grows downwards on the screen while the angles here grow counterclockwise.
        const CPoint centre(box.left + r - 0.5, box.top + r - 0.5);
        double sx = 0.0;
        double sy = 0.0;
        int n = 0;
        for (int y = int(box.top); y < box.bottom; ++y) {
            for (int x = int(box.left); x < box.right; ++x) {
                const double dx = x + 0.5 - centre.x;
                const double dy = centre.y - (y + 0.5);
                // Pixels farther out than 0.7 of the radius are skipped, which leaves out the rim
                // with its arc. What remains in the wanted colour is taken as the pointer.
                if (std::hypot(dx, dy) > 0.7 * r || colourDistance(pixel(x, y), colour) > tolerance)
                    continue;
                // Only the direction of the sum matters, so it is never divided by n. Pixels far
                // from the centre weigh more, which steadies the angle against stray pixels close
                // to the middle.
                sx += dx;
                sy += dy;
                ++n;
            }
        }
        // With no matching pixel both sums stay 0 and atan2 gives 0, which reads like a pointer to
        // the right. The count makes that case fail under its own message.
        EXPECT_GT(n, 5) << "no pixels of the colour";
        return degrees(std::atan2(sy, sx));
    }
    // How far the colours around the arc's point for value u stand out from
    // the blends of rim and body that an unlit rim shows there.
    double arcLight(const CKnobFlatOstrel& knob, double u) const
    {
        const CRect& box = knob.getViewSize();
        const double h = box.getHeight();
        // These lines work out where the knob draws its arc, so they must be changed together with
        // the knob's drawing. For a box of 60 x 60 the rim is 4 wide (60 / 14 cut off), the centre
        // lies 29.36 from the left and top edges and the arc has a radius of 27.6 - 4 = 23.6.
        const double rim = std::trunc(box.getWidth() / 14.0);
        const double centre = 0.021 * h + 0.46 * h + 0.5;
        const double radius = 0.46 * h - rim;
        // The throw is 270 degrees clockwise from the lower left: u = 0 gives 225, u = 0.5 gives
        // 90 (straight up) and u = 1 gives -45. This holds for all knobs here but the one with two
        // positions, which has a throw of its own.
        const double a = (225.0 - 270.0 * u) * PI / 180.0;
        const int x = int(std::floor(box.left + centre + radius * std::cos(a)));
        const int y = int(std::floor(box.top + centre - radius * std::sin(a)));
        // The strongest of nine pixels counts. A lit arc is therefore found even if rounding
        // misses it by a pixel, while an unlit place passes only if the whole neighbourhood is
        // unlit.
        double light = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                light = std::max(light, offRimAndBody(pixel(x + dx, y + dy)));
        return light;
    }
    // Distance of a colour from the line of colours between rim and body.
    double offRimAndBody(const CColor& c) const
    {
        // The colour is projected onto the line from rim to body, t is held to that stretch, and
        // the distance to the point found there is returned. Smoothed edges between rim and body
        // are blends of the two and so come out near 0. With rim (0, 0, 0) and body (100, 0, 0),
        // the colour (50, 30, 0) gives t = 0.5 and a distance of 30. The two theme colours must
        // differ, since the divisor is their squared distance.
        const CColor& r = handler.knobColours.knobRim;
        const CColor& b = handler.knobColours.controlBackground;
        const double d[3] = {double(b.red - r.red), double(b.green - r.green), double(b.blue - r.blue)};
        const double v[3] = {double(c.red - r.red), double(c.green - r.green), double(c.blue - r.blue)};
        const double t = std::clamp((v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]),
            0.0, 1.0);
        return std::hypot(v[0] - t * d[0], v[1] - t * d[1], v[2] - t * d[2]);
    }
    CPoint centreOf(const CKnobFlatOstrel& knob) const { return knob.getViewSize().getCenter(); }
};

TEST_P(FlatKnob, PointerPointsAtTheValueOnAThrowFromLowerLeftOverTheTopToLowerRight)
{
    CKnobFlatOstrel* knob = addKnob(0);
    for (float value : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(value);
        knob->setValue(value);
        render();
        // The expected angles are 225, 157.5, 90, 22.5 and -45. directionOf() reports the first as
        // about -135, so the two must be compared through angleDifference() and not subtracted
        // directly.
        EXPECT_NEAR(angleDifference(directionOf(*knob, handler.knobColours.knobIndicator), 225.0 - 270.0 * value), 0.0,
            4.0);
    }
    writePNG(pngName("knob"));
}

TEST_P(FlatKnob, ArcRunsFromTheStartOrFromTheCentreToTheValue)
{
    CKnobFlatOstrel* unipolar = addKnob(0, CRect(20, 20, 80, 80));
    // With -1 positions the arc starts at the centre value 0.5, with 0 positions at the lower end.
    // Two bipolar knobs are needed to see the arc grow to either side.
    CKnobFlatOstrel* bipolarUp = addKnob(-1, CRect(100, 20, 160, 80));
    CKnobFlatOstrel* bipolarDown = addKnob(-1, CRect(180, 20, 240, 80));
    unipolar->setValue(0.5f);
    bipolarUp->setValue(0.8f);
    bipolarDown->setValue(0.2f);
    render();
    writePNG(pngName("knob-arcs"));
    struct Probe {
        CKnobFlatOstrel* knob;
        double at;
        bool lit;
    };
    // Lit probes lie at least 0.05 of the range inside the arc, 13.5 degrees, and unlit ones 0.1
    // beyond its end, 27 degrees. The unlit ones need the wider margin because arcLight() also
    // looks at the neighbouring pixels and takes the brightest. A new probe should keep these
    // distances.
    const Probe probes[] = {
        {unipolar, 0.05, true}, {unipolar, 0.3, true}, {unipolar, 0.45, true}, {unipolar, 0.6, false},
        {unipolar, 0.9, false}, {bipolarUp, 0.55, true}, {bipolarUp, 0.7, true}, {bipolarUp, 0.4, false},
        {bipolarUp, 0.9, false}, {bipolarDown, 0.3, true}, {bipolarDown, 0.45, true}, {bipolarDown, 0.6, false},
        {bipolarDown, 0.1, false},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::to_string(probe.knob->getPositions()) + " at " + std::to_string(probe.at));
        // A light between 8 and 25 fails either way, so a half-lit arc cannot pass as lit or as
        // unlit.
        if (probe.lit)
            EXPECT_GT(arcLight(*probe.knob, probe.at), 25);
        else
            EXPECT_LT(arcLight(*probe.knob, probe.at), 8);
    }
    // The body is the theme's control background, the rim its rim colour.
    const CRect& box = unipolar->getViewSize();
    // At 0.8 of the height, straight below the centre, neither the pointer nor the arc can
    // interfere: the throw leaves the lowest 90 degrees free. The exact colour can be asked for
    // there.
    EXPECT_EQ(pixel(int(box.getCenter().x), int(box.top + box.getHeight() * 0.8)),
        handler.knobColours.controlBackground);
    // 0.0714 is about 1 / 14, the rim's share of the width. At 60 pixels this is the row 54 below
    // the top, inside a rim that reaches from about 53 to 57.
    EXPECT_EQ(pixel(int(box.getCenter().x), int(box.bottom - 0.0714 * box.getWidth() - 1.0)),
        handler.knobColours.knobRim);
}

TEST_P(FlatKnob, SteppedKnobMarksEveryPositionAndDrawsAShortArcAroundItsOwn)
{
    CKnobFlatOstrel* knob = addKnob(5);
    EXPECT_EQ(knob->getArcHalfWidth(), 14);
    knob->setValue(0.5f);
    render();
    EXPECT_NEAR(angleDifference(directionOf(*knob, handler.knobColours.knobIndicator), 90.0), 0.0, 4.0);
    // The arc: 14 of the 2.5 x height segments on each side of the position.
    const double half = 14.0 / (2.5 * knob->getHeight());
    // At a height of 60 the half arc is 14 / 150 = 0.093 of the range. The lit probes then lie at
    // 0.444 and 0.556, the unlit one at 0.351. The probe at 0.05 would light up if the arc ran
    // from the start as on a continuous knob.
    EXPECT_GT(arcLight(*knob, 0.5 - half * 0.6), 25);
    EXPECT_GT(arcLight(*knob, 0.5 + half * 0.6), 25);
    EXPECT_LT(arcLight(*knob, 0.5 - half * 1.6), 8);
    EXPECT_LT(arcLight(*knob, 0.05), 8);
    // Ticks reach in towards the centre at each of the five positions: the
    // rim colour lies inside the body there and not between two positions.
    const CRect& box = knob->getViewSize();
    const double r = box.getWidth() / 2.0;
    // Uses the same centre as directionOf(). At 0.45 of the radius a point is well inside the
    // body, so rim colour found there can only come from a tick.
    auto pointAt = [&](double u, double distance) {
        const double a = (225.0 - 270.0 * u) * PI / 180.0;
        return CPoint(box.left + r - 0.5 + distance * std::cos(a), box.top + r - 0.5 - distance * std::sin(a));
    };
    auto rimDistance = [&](const CPoint& p) {
        int nearest = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                nearest = std::min(nearest,
                    colourDistance(pixel(int(p.x) + dx, int(p.y) + dy), handler.knobColours.knobRim));
        return nearest;
    };
    // The position 0.5 is left out because the pointer stands there and covers its tick.
    for (double u : {0.0, 0.25, 0.75, 1.0}) {
        SCOPED_TRACE(u);
        EXPECT_LE(rimDistance(pointAt(u, 0.45 * r)), 8);
        // Half a step of 0.25 further on there must be plain body colour. For u = 1 the point
        // falls at 1.125, which is -78.75 degrees, in the open part below the end of the throw,
        // where no tick belongs either.
        const CPoint between = pointAt(u + 0.125, 0.45 * r);
        EXPECT_EQ(pixel(int(between.x), int(between.y)), handler.knobColours.controlBackground);
    }
}

TEST_P(FlatKnob, TwoPositionKnobTurnsAQuarterAcrossTheTop)
{
    CKnobFlatOstrel* knob = addKnob(2);
    // The range is negative because the knob turns clockwise while angles count counterclockwise:
    // 135 - 90 = 45 degrees at value 1. The 225 and 270 used by arcLight() do not fit this knob,
    // so only its pointer is probed.
    EXPECT_NEAR(degrees(knob->getStartAngle()), 135.0, 1e-3);
    EXPECT_NEAR(degrees(knob->getRangeAngle()), -90.0, 1e-3);
    EXPECT_EQ(knob->getArcHalfWidth(), 51);
    knob->setValue(1.0f);
    render();
    EXPECT_NEAR(angleDifference(directionOf(*knob, handler.knobColours.knobIndicator), 45.0), 0.0, 4.0);
    knob->setValue(0.0f);
    render();
    EXPECT_NEAR(angleDifference(directionOf(*knob, handler.knobColours.knobIndicator), 135.0), 0.0, 4.0);
}

TEST_P(FlatKnob, AnInactiveKnobIsGreyAndIgnoresTheMouse)
{
    CKnobFlatOstrel* knob = addKnob(0);
    knob->setValue(0.5f);
    knob->setActive(false);
    render();
    EXPECT_EQ(count(knob->getViewSize(), handler.knobColours.knobIndicator, 2), 0);
    // The tolerance is 2 here instead of the usual 40, so that pixels of a merely similar shade do
    // not pull the measured direction away.
    EXPECT_NEAR(angleDifference(directionOf(*knob, handler.knobColours.controlInactive, 2), 90.0), 0.0, 4.0);
    click(centreOf(*knob));
    wheel(centreOf(*knob), 1.0f);
    EXPECT_TRUE(recorder.events.empty()) << recorder.describe();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
}

TEST_P(FlatKnob, AThemeChangeShowsAtTheNextDraw)
{
    CKnobFlatOstrel* knob = addKnob(0);
    knob->setValue(0.5f);
    render();
    const CRect& box = knob->getViewSize();
    const CPoint body(box.getCenter().x, box.top + box.getHeight() * 0.8);
    const CColor before = pixel(int(body.x), int(body.y));
    // The new theme must differ from the current one, or the comparison with the colour before
    // would fail. The knob itself is told nothing between the two draws; it has to pick up the new
    // colours from the handler's block when it draws.
    ASSERT_TRUE(selectTheme(std::string(GetParam().theme) == "paper light" ? "night copper" : "paper light"));
    render();
    EXPECT_NE(pixel(int(body.x), int(body.y)), before);
    EXPECT_EQ(pixel(int(body.x), int(body.y)), handler.knobColours.controlBackground);
    EXPECT_NEAR(angleDifference(directionOf(*knob, handler.knobColours.knobIndicator), 90.0), 0.0, 4.0);
}

TEST_P(FlatKnob, ValueTextShowsWhileHoveredOnKnobsWideEnough)
{
    CKnobFlatOstrel* wide = addKnob(1, CRect(20, 20, 80, 80));
    CKnobFlatOstrel* narrow = addKnob(0, CRect(100, 20, 130, 50));
    for (CKnobFlatOstrel* knob : {wide, narrow}) {
        knob->setValue(0.5f);
        knob->setLabel("-12.5 dB");
    }
    const CColor text = handler.knobColours.displayValueFont;
    // Cutting 0.38 of the height from the top and the bottom leaves the middle 24 percent, the
    // band where the text is written: about 14 of 60 pixels.
    auto textPixels = [&](const CKnobFlatOstrel& knob) {
        CRect band = knob.getViewSize();
        band.inset(0, 0.38 * band.getHeight());
        return count(band, text, 30);
    };
    render();
    EXPECT_EQ(textPixels(*wide), 0);
    hover(centreOf(*wide));
    EXPECT_TRUE(wide->isHovered());
    render();
    EXPECT_GT(textPixels(*wide), 10);
    // Positions 1: the text sits on a dark box.
    CRect band = wide->getViewSize();
    band.inset(1, 0.38 * band.getHeight());
    // Text and box together must cover more than half of the band. Black gets the wide tolerance
    // of 120 because the box need only be dark.
    EXPECT_GT(count(band, text, 30) + count(band, CColor(0, 0, 0, 255), 120), band.getWidth() * band.getHeight() / 2);
    writePNG(pngName("knob-label"));
    leave();
    EXPECT_FALSE(wide->isHovered());

    // The narrow knob is 30 units wide. It stays below the limit of 32 pixels only at zoom 1; at
    // 1.5 it is 45 pixels wide, so the check would not apply. It still counts as hovered, only the
    // text is missing.
    if (zoom == 1.0) {
        hover(centreOf(*narrow));
        EXPECT_TRUE(narrow->isHovered());
        render();
        EXPECT_EQ(textPixels(*narrow), 0) << "a knob narrower than 32 pixels shows no text";
    }
}

INSTANTIATE_TEST_SUITE_P(ThemesAndZoom, FlatKnob,
    ::testing::Values(ThemeZoom{"clear go grey shade", 1.0}, ThemeZoom{"paper light", 1.0},
        ThemeZoom{"clear go grey shade", 1.5}, ThemeZoom{"paper light", 1.5}),
    [](const ::testing::TestParamInfo<ThemeZoom>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so the spaces of
        // the theme names are replaced: "paper light" at 1.5 becomes paper_light_1_5. Names must
        // also be unique. Every zoom other than 1.0 gets the ending _1_5, so a third zoom needs an
        // ending of its own here.
        std::string name = info.param.theme;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + (info.param.zoom == 1.0 ? "_1_0" : "_1_5");
    });

// Gestures, in one theme.
class FlatKnobMouse : public ::testing::Test, protected ControlTestRig {
protected:
    // The height gives the drags room: the knob's centre lies at y = 330, so the longest one, 300
    // pixels up, still ends inside the frame.
    FlatKnobMouse() : ControlTestRig(466, 700) {}
    CKnobFlatOstrel* addKnob(int32_t positions, const CRect& rect = CRect(100, 300, 160, 360))
    {
        // The rectangle is used as it is, without px(), because the gesture tests count in plain
        // pixels.
        auto* knob = add(new CKnobFlatOstrel(rect, &recorder, TAG, &handler.knobColours, positions));
        knob->setOldValue(knob->getValue());
        return knob;
    }
    // The value set from outside, as the panel sets it (the old value with it).
    static void setFromOutside(CKnobFlatOstrel& knob, float value)
    {
        knob.setValue(value);
        knob.setOldValue(value);
    }
};

TEST_F(FlatKnobMouse, SteppedKnobsStepWithWrapAroundOneEditPerClick)
{
    CKnobFlatOstrel* knob = addKnob(5);
    const CPoint at = knob->getViewSize().getCenter();
    struct Step {
        float from;
        CButtonState buttons;
        float to;
    };
    // Five positions lie 0.25 apart. The first two cases step past an end and come in at the
    // other. The last starts between two positions: it ends on 0.5, not on 0.3 + 0.25 = 0.55, so a
    // click always leaves the knob on a position here.
    const Step steps[] = {
        {1.0f, kLButton, 0.0f},
        {0.0f, kRButton, 1.0f},
        {0.5f, kLButton, 0.75f},
        {0.5f, kRButton, 0.25f},
        {0.3f, kLButton, 0.5f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.from) + " -> " + std::to_string(step.to));
        setFromOutside(*knob, step.from);
        recorder.clear();
        click(at, step.buttons);
        EXPECT_FLOAT_EQ(knob->getValue(), step.to);
        EXPECT_TRUE(recorder.oneChange(TAG));
    }
}

TEST_F(FlatKnobMouse, WheelOnASteppedKnobSnapsAtTheNextDraw)
{
    CKnobFlatOstrel* knob = addKnob(5);
    setFromOutside(*knob, 0.4f);
    wheel(knob->getViewSize().getCenter(), 1.0f);
    EXPECT_NEAR(knob->getValue(), 0.3f, 1e-6);
    EXPECT_TRUE(recorder.oneChange(TAG));
    // The wheel leaves 0.3, which is no position of this knob. Drawing moves the value to the
    // nearest one, 0.25, and stores it as the old value too, so a draw can change the state of a
    // stepped knob.
    render();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
    EXPECT_FLOAT_EQ(knob->getOldValue(), 0.25f);
}

TEST_F(FlatKnobMouse, WheelUpLowersAContinuousKnobAndShiftGivesFineSteps)
{
    CKnobFlatOstrel* knob = addKnob(0);
    setFromOutside(*knob, 0.5f);
    wheel(knob->getViewSize().getCenter(), 1.0f);
    EXPECT_NEAR(knob->getValue(), 0.4f, 1e-6);
    EXPECT_TRUE(recorder.oneChange(TAG));
    recorder.clear();
    // Shift makes the step 0.01 instead of 0.1, and the negative direction raises the value: 0.4 +
    // 0.01. The empty button state stands for a wheel turn with no mouse button held.
    wheel(knob->getViewSize().getCenter(), -1.0f, shifted(CButtonState()));
    EXPECT_NEAR(knob->getValue(), 0.41f, 1e-6);
    EXPECT_TRUE(recorder.oneChange(TAG));
    // At the end of the range nothing changes and nothing is told.
    setFromOutside(*knob, 1.0f);
    recorder.clear();
    wheel(knob->getViewSize().getCenter(), -1.0f);
    EXPECT_TRUE(recorder.events.empty()) << recorder.describe();
}

TEST_F(FlatKnobMouse, DoubleClickAndCtrlClickRestoreTheDefaultInOneEdit)
{
    CKnobFlatOstrel* knob = addKnob(0);
    knob->setDefaultValue(0.25f);
    const CPoint at = knob->getViewSize().getCenter();
    setFromOutside(*knob, 0.8f);
    // There is no release before the checks: the whole edit must already be complete when the
    // press returns.
    press(at, CButtonState(kLButton | kControl));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
    EXPECT_TRUE(recorder.oneChange(TAG));

    setFromOutside(*knob, 0.8f);
    recorder.clear();
    doubleClick(at);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
    EXPECT_EQ(recorder.count(ControlEvent::BEGIN_EDIT), 2) << "one for each click of the pair";
    EXPECT_EQ(recorder.count(ControlEvent::END_EDIT), 2);

    // Ctrl+Shift is not the default gesture: it starts a fine drag.
    setFromOutside(*knob, 0.8f);
    recorder.clear();
    // Without a move the value stays at 0.8 although the default is 0.25, yet the gesture is still
    // opened and closed.
    click(at, CButtonState(kLButton | kControl | kShift));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.8f);
    EXPECT_TRUE(recorder.oneGesture(TAG));
}

TEST_F(FlatKnobMouse, LinearDragCoversTheRangeIn200PixelsOr520WithShift)
{
    CKnobFlatOstrel* knob = addKnob(0);
    const CPoint at = knob->getViewSize().getCenter();
    setFromOutside(*knob, 0.0f);
    drag(at, CPoint(at.x, at.y - 100));
    EXPECT_NEAR(knob->getValue(), 0.5f, 1e-5);
    EXPECT_TRUE(recorder.oneGesture(TAG));
    // The exact number also depends on how many moves drag() sends, so it changes if the rig
    // splits its path differently.
    EXPECT_EQ(recorder.count(ControlEvent::VALUE_CHANGED), 10);

    setFromOutside(*knob, 0.0f);
    drag(at, CPoint(at.x + 50, at.y));
    EXPECT_NEAR(knob->getValue(), 0.25f, 1e-5);

    setFromOutside(*knob, 0.0f);
    drag(at, CPoint(at.x, at.y - 260), shifted());
    EXPECT_NEAR(knob->getValue(), 0.5f, 1e-5);

    setFromOutside(*knob, 0.5f);
    // 300 pixels are worth 1.5, which would lead to 2.0; the value is held at 1.0.
    drag(at, CPoint(at.x, at.y - 300));
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
}

TEST_F(FlatKnobMouse, ReleasingShiftMidDragKeepsTheValueWhereItIs)
{
    CKnobFlatOstrel* knob = addKnob(0);
    const CPoint at = knob->getViewSize().getCenter();
    setFromOutside(*knob, 0.0f);
    recorder.clear();
    press(at);
    move(CPoint(at.x, at.y - 50));
    EXPECT_NEAR(knob->getValue(), 0.25f, 1e-5);
    // The move that brings the change still goes at the rate before it; from
    // there on the value moves at the new rate, without a jump.
    move(CPoint(at.x, at.y - 76), shifted());
    EXPECT_NEAR(knob->getValue(), 76.0f / 200.0f, 1e-5);
    // The numbers run 0.38, then 0.38 + 10 / 520 = 0.399, then 0.418 on the move that drops Shift,
    // and 0.468 after ten more pixels at 10 / 200. Measuring the whole distance from the press at
    // the new rate would instead give 106 / 200 = 0.53.
    move(CPoint(at.x, at.y - 86), shifted());
    EXPECT_NEAR(knob->getValue(), 0.38f + 10.0f / 520.0f, 1e-5);
    move(CPoint(at.x, at.y - 96));
    EXPECT_NEAR(knob->getValue(), 0.38f + 20.0f / 520.0f, 1e-5);
    move(CPoint(at.x, at.y - 106));
    EXPECT_NEAR(knob->getValue(), 0.38f + 20.0f / 520.0f + 10.0f / 200.0f, 1e-5);
    release(CPoint(at.x, at.y - 106));
    EXPECT_TRUE(recorder.oneGesture(TAG));
}

TEST_F(FlatKnobMouse, CircularDragFollowsTheAngleAndStopsAtTheDeadZone)
{
    // The mode is set before the first press, so the whole gesture is circular.
    recorder.knobMode = kCircularMode;
    CKnobFlatOstrel* knob = addKnob(0, CRect(100, 100, 200, 200));
    const CPoint centre(150, 150);
    auto at = [&](double degreesFromRight) {
        const double a = degreesFromRight * PI / 180.0;
        return CPoint(centre.x + 40 * std::cos(a), centre.y - 40 * std::sin(a));
    };
    setFromOutside(*knob, 0.0f);
    // In circular mode the press alone already moves the value to the angle under the mouse, here
    // from 0 to 0.5.
    press(at(90.0));
    EXPECT_NEAR(knob->getValue(), 0.5f, 0.01f);
    move(at(0.0));
    EXPECT_NEAR(knob->getValue(), 225.0f / 270.0f, 0.01f);
    move(at(-40.0));
    move(at(-80.0));
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    // On across the bottom into the half next to the start: it stays at the end.
    move(at(-100.0));
    // -100 and -130 degrees are the same as 260 and 230, which lie in the half of the open part
    // that valueFromPoint() gives to the start. The drag must therefore take into account where it
    // came from, or the value would jump from 1 to 0.
    move(at(-130.0));
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    release(at(-130.0));
    EXPECT_TRUE(recorder.oneGesture(TAG));

    // Alt swaps the modes: in a circular editor it drags linearly.
    setFromOutside(*knob, 0.0f);
    drag(at(90.0), CPoint(at(90.0).x, at(90.0).y - 40), CButtonState(kLButton | kAlt));
    EXPECT_NEAR(knob->getValue(), 0.2f, 1e-5);
}

TEST_F(FlatKnobMouse, ValueFromPointSplitsTheDeadZoneInTheMiddle)
{
    CKnobFlatOstrel* knob = addKnob(0, CRect(0, 0, 100, 100));
    auto valueAt = [&](double degreesFromRight) {
        const double a = degreesFromRight * PI / 180.0;
        return knob->valueFromPoint(CPoint(50 + 40 * std::cos(a), 50 - 40 * std::sin(a)));
    };
    EXPECT_NEAR(valueAt(225.0), 0.0f, 1e-4);
    EXPECT_NEAR(valueAt(90.0), 0.5f, 1e-4);
    EXPECT_NEAR(valueAt(-45.0), 1.0f, 1e-4);
    // 10 degrees is 55 degrees before the end of the throw at -45, so the value is 1 - 55 / 270 =
    // 0.796.
    EXPECT_NEAR(valueAt(10.0), 1.0f - 55.0f / 270.0f, 1e-4);
    // The open part reaches from 225 to 315 degrees and is split at 270: 260 belongs to the start,
    // 280 to the end.
    EXPECT_FLOAT_EQ(valueAt(260.0), 0.0f);
    EXPECT_FLOAT_EQ(valueAt(280.0), 1.0f);
}

TEST_F(FlatKnobMouse, HoverLightsTheKnobUntilTheMouseLeavesOrIsReleased)
{
    CKnobFlatOstrel* knob = addKnob(0);
    const CPoint at = knob->getViewSize().getCenter();
    hover(at);
    EXPECT_TRUE(knob->isHovered());
    leave();
    EXPECT_FALSE(knob->isHovered());
    press(at);
    EXPECT_TRUE(knob->isHovered());
    release(at);
    // Releasing ends the hover state even though the mouse is still over the knob.
    EXPECT_FALSE(knob->isHovered());
}

TEST(FlatKnobText, KeepsTheFirst31CharactersOfItsLabel)
{
    KnobColourBlock colours;
    // owned() takes over the reference that new created, so the knob is freed with the pointer.
    // There is no listener and no frame, which the label functions must not need.
    auto knob = VSTGUI::owned(new CKnobFlatOstrel(CRect(0, 0, 40, 40), nullptr, 1, &colours, 0));
    EXPECT_STREQ(knob->getLabel(), " ");
    knob->setLabel("0123456789012345678901234567890123456789");
    EXPECT_STREQ(knob->getLabel(), "0123456789012345678901234567890");
    knob->setLabel("");
    EXPECT_STREQ(knob->getLabel(), "");
    EXPECT_TRUE(knob->isTypeOf("CKnobFlatOstrel"));
    EXPECT_TRUE(knob->isTypeOf("CKnobFlatSwitch"));
    EXPECT_TRUE(knob->isTypeOf("CControl"));
    EXPECT_FALSE(knob->isTypeOf("CSlider"));
}

// A knob of -2 positions (no defined kind) and knobs drawn outside any frame:
// no division by zero, no NaN, no missing frame.
TEST(FlatKnobRobustness, OddPositionsAndDrawingWithoutAFrameStayDefined)
{
    ControlTestRig rig(200, 100);
    for (int32_t positions : {-2, -1, 0, 1, 2, 3, 12}) {
        SCOPED_TRACE(positions);
        auto knob = VSTGUI::owned(new CKnobFlatOstrel(CRect(10, 10, 60, 60), &rig.recorder, TAG,
            &rig.handler.knobColours, positions));
        EXPECT_GE(knob->getArcHalfWidth(), 0);
        knob->setValue(0.7f);
        auto context = COffscreenContext::create(nullptr, 100, 100);
        // The black ground makes sure that the body colour found below was painted by the knob.
        context->setFillColor(kBlackCColor);
        context->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
        knob->draw(context);
        EXPECT_TRUE(std::isfinite(knob->getValue()));
        EXPECT_GE(knob->getValue(), 0.0f);
        EXPECT_LE(knob->getValue(), 1.0f);
        CColor centre;
        // The point is at 0.8 of the knob's height, clear of the pointer and the arc, so one
        // colour fits for every number of positions.
        ASSERT_TRUE(context->getBitmap()->getPlatformBitmap()->getPixel(35, 50, centre));
        EXPECT_EQ(centre, rig.handler.knobColours.controlBackground);

        CPoint where(35, 35);
        EXPECT_NE(knob->onMouseDown(where, CButtonState(kLButton)), kMouseEventNotHandled);
        knob->onMouseMoved(where, CButtonState(kLButton));
        knob->onMouseUp(where, CButtonState(kLButton));
        EXPECT_TRUE(knob->onWheel(where, kMouseWheelAxisY, 1.0f, CButtonState()));
        EXPECT_TRUE(std::isfinite(knob->getValue()));
    }
    // Without a frame no host hears of the gestures.
    EXPECT_EQ(rig.recorder.count(ControlEvent::BEGIN_EDIT), 0);
}

} // namespace
