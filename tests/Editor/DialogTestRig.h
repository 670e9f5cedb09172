#pragma once
// An offscreen editor frame for the dialogue tests: the text rules of the
// editor, a clock of the test's own for timers and double-clicks, an editor
// that records begin and end edits, and clicks that go through the frame as
// the window would send them.

#include "Editor/TextAnchor.h"
#include "Sdk/vstgui/CFrame.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DialogTest {

struct EditRecorder : VSTGUI::VSTGUIEditorInterface {
    void beginEdit(int32_t index) override { edits.push_back("begin " + std::to_string(index)); }
    void endEdit(int32_t index) override { edits.push_back("end " + std::to_string(index)); }
    std::vector<std::string> edits;
};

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
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, WIDTH, HEIGHT), &editor);
        frame->setBackgroundColor(VSTGUI::kBlackCColor);
        frame->setTimeSource([this] { return clockMs; });
        installTextRules(*frame);
    }
    void TearDown() override { closeEditor(); }

    // What the editor does at close: the frame goes with its last reference.
    void closeEditor()
    {
        if (frame)
            std::exchange(frame, nullptr)->forget();
    }

    void click(const VSTGUI::CPoint& where, int32_t button = VSTGUI::kLButton)
    {
        // Far enough apart never to make a double-click.
        clockMs += 1000;
        frame->platformOnMouseDown(where, VSTGUI::CButtonState(button), clockMs);
        frame->platformOnMouseUp(where, VSTGUI::CButtonState(button));
    }
    // Moves the clock and lets the frame run its timers and draw.
    void idleAt(uint64_t ms)
    {
        clockMs = ms;
        frame->idle();
    }
    void render()
    {
        frame->invalid();
        frame->render();
    }
    VSTGUI::CColor at(double x, double y) const
    {
        return GuiTest::pixelAt(*frame->getBackBuffer(), int(x), int(y));
    }
    // Pixels of the area within `tolerance` of the colour.
    int count(const VSTGUI::CRect& area, const VSTGUI::CColor& colour, int tolerance = 24) const
    {
        int found = 0;
        for (int y = int(area.top); y < area.bottom; ++y)
            for (int x = int(area.left); x < area.right; ++x)
                found += GuiTest::colourDistance(at(x, y), colour) <= tolerance ? 1 : 0;
        return found;
    }

    // The back buffer as a PNG in the working folder (the build's test folder).
    void savePng(const std::string& name) const
    {
        cairo_surface_write_to_png(frame->getBackBuffer()->getSurface(), name.c_str());
    }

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

    EditRecorder editor;
    VSTGUI::CFrame* frame = nullptr;
    uint64_t clockMs = 10000;
};

} // namespace DialogTest
