#pragma once
// The shared rig of the control tests: an offscreen frame in the colours of
// a factory theme, with the GUI font and the editor's text rules, an editor
// and listener that record every begin edit, end edit and value change, mouse
// and wheel gestures through the frame's platform entry points, pixel counts
// on the back buffer and a PNG writer into the test build folder.
//
// Sizes are given in panel units; at zoom factor z the frame and every
// rectangle passed through px() are z times larger, and the font set draws
// at 14 x z, as the editor does after a zoom step.

#include "Editor/EditorFontSet.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Sdk/vstgui/CControl.h"
#include "Sdk/vstgui/CFrame.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ControlTest {

struct ControlEvent {
    enum Kind { BEGIN_EDIT, END_EDIT, VALUE_CHANGED };
    Kind kind;
    int32_t tag;
    float value;
};

// Stands for the editor (begin and end edit reach it through the frame, as
// they reach the host) and for the content view (the controls' listener).
class EditRecorder : public VSTGUI::VSTGUIEditorInterface, public VSTGUI::IControlListener {
public:
    int32_t getKnobMode() const override { return knobMode; }
    void beginEdit(int32_t tag) override { events.push_back({ControlEvent::BEGIN_EDIT, tag, 0.0f}); }
    void endEdit(int32_t tag) override { events.push_back({ControlEvent::END_EDIT, tag, 0.0f}); }
    void valueChanged(VSTGUI::CControl* control) override;

    void clear() { events.clear(); }
    int count(ControlEvent::Kind kind) const;
    // The values the listener was told, in order.
    std::vector<float> values() const;
    float lastValue() const;
    // Exactly one begin edit first, one end edit last, and every event of the
    // log carries the tag.
    ::testing::AssertionResult oneGesture(int32_t tag) const;
    // Begin edit, then exactly one value change, then end edit, all with the tag.
    ::testing::AssertionResult oneChange(int32_t tag) const;
    std::string describe() const;

    // The product's editor answers linear.
    int32_t knobMode = VSTGUI::kLinearMode;
    std::vector<ControlEvent> events;
};

// The parameter of drawing tests: a factory theme and a zoom factor.
struct ThemeZoom {
    const char* theme;
    double zoom;
};
void PrintTo(const ThemeZoom& themeZoom, std::ostream* out);

class ControlTestRig : public ThemeTest::ThemeRig {
public:
    static constexpr const char* DEFAULT_THEME = "clear go grey shade";

    explicit ControlTestRig(VSTGUI::CCoord width = 400, VSTGUI::CCoord height = 200, double zoom = 1.0);
    ~ControlTestRig();
    ControlTestRig(const ControlTestRig&) = delete;
    ControlTestRig& operator=(const ControlTestRig&) = delete;

    // A new empty frame (the old one goes with its views); width and height in panel units.
    void makeFrame(VSTGUI::CCoord width, VSTGUI::CCoord height, double zoomFactor = 1.0);
    // Selects a shipped factory theme and repaints the frame's background in it.
    bool selectTheme(const std::string& name);
    static const std::vector<std::string>& factoryThemes();

    // Panel units to pixels at the rig's zoom factor.
    VSTGUI::CRect px(const VSTGUI::CRect& units) const;
    VSTGUI::CCoord px(VSTGUI::CCoord units) const { return units * zoom; }
    // The frame takes over the reference; answers the view.
    template <typename View>
    View* add(View* view)
    {
        frame->addView(view);
        return view;
    }
    VSTGUI::CColor colour(size_t item) const { return handler.getColour(item); }

    // Mouse and wheel, in frame pixels. Presses are a second apart unless
    // doubleClick makes a pair, so no two gestures form a double click by chance.
    void press(const VSTGUI::CPoint& where, VSTGUI::CButtonState buttons = VSTGUI::kLButton);
    void release(const VSTGUI::CPoint& where, VSTGUI::CButtonState buttons = VSTGUI::kLButton);
    // Without buttons given, a move carries the buttons (and modifiers) of the
    // last press until its release.
    void move(const VSTGUI::CPoint& where) { move(where, m_heldButtons); }
    void move(const VSTGUI::CPoint& where, VSTGUI::CButtonState buttons);
    void click(const VSTGUI::CPoint& where, VSTGUI::CButtonState buttons = VSTGUI::kLButton);
    void doubleClick(const VSTGUI::CPoint& where, VSTGUI::CButtonState buttons = VSTGUI::kLButton);
    // Press at from, moves in even steps (the last one at to), release at to.
    void drag(const VSTGUI::CPoint& from, const VSTGUI::CPoint& to, VSTGUI::CButtonState buttons = VSTGUI::kLButton,
        int steps = 10);
    // distance > 0: wheel up.
    void wheel(const VSTGUI::CPoint& where, float distance, VSTGUI::CButtonState buttons = VSTGUI::CButtonState(),
        VSTGUI::CMouseWheelAxis axis = VSTGUI::kMouseWheelAxisY);
    void hover(const VSTGUI::CPoint& where) { move(where, VSTGUI::CButtonState()); }
    void leave();
    static VSTGUI::CButtonState shifted(VSTGUI::CButtonState buttons = VSTGUI::kLButton)
    {
        return VSTGUI::CButtonState(buttons() | VSTGUI::kShift);
    }

    // Pixels of the back buffer (frame pixels).
    void render();
    VSTGUI::CColor pixel(int x, int y) const;
    int count(const VSTGUI::CRect& area, const VSTGUI::CColor& colour, int tolerance = 8) const;
    int countUnlike(const VSTGUI::CRect& area, const VSTGUI::CColor& colour, int tolerance = 0) const;
    // The smallest rectangle holding every pixel of the area within tolerance
    // of the colour; empty when there is none.
    VSTGUI::CRect boundsOf(const VSTGUI::CRect& area, const VSTGUI::CColor& colour, int tolerance = 8) const;
    // A colour painted at its alpha over an opaque one, as the back buffer holds it.
    static VSTGUI::CColor over(const VSTGUI::CColor& top, const VSTGUI::CColor& below);
    // Number of different colours in the area.
    int distinctColours(const VSTGUI::CRect& area) const;
    // Writes the back buffer beside the test executable; answers the path ("" on failure).
    std::string writePNG(const std::string& fileName) const;
    static std::string outputPath(const std::string& fileName);
    // "name-theme-zoom.png" for the current theme and zoom factor, without blanks.
    std::string pngName(const std::string& name) const;

    EditRecorder recorder;
    EditorFontSet fonts{"Rirez"};
    VSTGUI::CFrame* frame = nullptr;
    VSTGUI::CColor background;
    double zoom = 1.0;

private:
    uint64_t m_clockMs = 10000;
    VSTGUI::CButtonState m_heldButtons;
    std::string m_theme;
};

} // namespace ControlTest
