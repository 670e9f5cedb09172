#pragma once
// The dialogue tests' frame: the controls' shared rig (a themed offscreen
// frame with the GUI font and the editor's text rules, recorded edits, mouse
// gestures, pixel counts and PNGs) at 600 x 400, with a clock of the test's
// own for timers and the editor's close: the frame goes with its last
// reference.

#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace DialogTest {

// Counts its own destruction, so a test sees a view released exactly once.
template <typename View>
class Counted : public View {
public:
    template <typename... Args>
    explicit Counted(int& deaths, Args&&... args) : View(std::forward<Args>(args)...), m_deaths(deaths)
    {
    }
    ~Counted() override { ++m_deaths; }

private:
    int& m_deaths;
};

class DialogFrame : public ::testing::Test {
protected:
    static constexpr int WIDTH = 600;
    static constexpr int HEIGHT = 400;

    void SetUp() override
    {
        rig.makeFrame(WIDTH, HEIGHT);
        frame = rig.frame;
        frame->setTimeSource([this] { return clockMs; });
    }

    void closeEditor()
    {
        if (rig.frame)
            std::exchange(rig.frame, nullptr)->forget();
        frame = nullptr;
    }

    void click(const VSTGUI::CPoint& where, int32_t button = VSTGUI::kLButton)
    {
        rig.click(where, VSTGUI::CButtonState(button));
    }
    // Moves the timers' clock and lets the frame run its timers and draw.
    void idleAt(uint64_t ms)
    {
        clockMs = ms;
        frame->idle();
    }
    void render() { rig.render(); }
    VSTGUI::CColor at(double x, double y) const { return rig.pixel(int(x), int(y)); }
    int count(const VSTGUI::CRect& area, const VSTGUI::CColor& colour, int tolerance) const
    {
        return rig.count(area, colour, tolerance);
    }
    void savePng(const std::string& name) const { rig.writePNG(name); }

    static void expectNear(const VSTGUI::CRect& actual, const VSTGUI::CRect& expected)
    {
        EXPECT_NEAR(actual.left, expected.left, 1e-9);
        EXPECT_NEAR(actual.top, expected.top, 1e-9);
        EXPECT_NEAR(actual.right, expected.right, 1e-9);
        EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
    }
    // A colour laid over an opaque background, as the back buffer holds it.
    static VSTGUI::CColor over(const VSTGUI::CColor& top, const VSTGUI::CColor& below)
    {
        auto mix = [&](int a, int b) { return uint8_t((a * top.alpha + b * (255 - top.alpha)) / 255.0 + 0.5); };
        return VSTGUI::CColor(mix(top.red, below.red), mix(top.green, below.green), mix(top.blue, below.blue), 255);
    }
    // The frame's own background under a dialogue's backdrop.
    VSTGUI::CColor backdrop(const VSTGUI::CColor& colour) const { return over(colour, rig.background); }

    ControlTest::ControlTestRig rig{WIDTH, HEIGHT};
    VSTGUI::CFrame* frame = nullptr;
    uint64_t clockMs = 10000;
};

} // namespace DialogTest
