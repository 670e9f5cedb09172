/*
 * Puts an offscreen frame on top of the shipped themes and drives it as a platform window would,
 * so that tests can send gestures, read the edits they cause and inspect pixels. Gestures enter
 * through the frame's platform calls and come back as events in the recorder, which serves as the
 * frame's editor and as the listener tests give their controls. makeFrame() sets zoom, font scale
 * and background together, and selectTheme() renews the background. The pixel methods read the
 * back buffer, so a change shows there only after render().
 */
#include "tests/Controls/ControlTestRig.h"

#include "Editor/TextAnchor.h"
#include "Sdk/vstgui/CControl.h"
#include "tests/Editor/GuiFontForTests.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <cmath>
#include <set>
#include <sstream>

using namespace VSTGUI;

namespace ControlTest {

void EditRecorder::valueChanged(CControl* control)
{
    // The value is copied at the time of the call, so later changes of the control leave the log
    // as it was.
    events.push_back({ControlEvent::VALUE_CHANGED, control->getTag(), control->getValue()});
}

int EditRecorder::count(ControlEvent::Kind kind) const
{
    int found = 0;
    for (const ControlEvent& event : events)
        found += event.kind == kind ? 1 : 0;
    return found;
}

std::vector<float> EditRecorder::values() const
{
    std::vector<float> told;
    for (const ControlEvent& event : events) {
        if (event.kind == ControlEvent::VALUE_CHANGED)
            told.push_back(event.value);
    }
    return told;
}

float EditRecorder::lastValue() const
{
    const std::vector<float> told = values();
    // NaN fails equality and nearness checks alike, so a control that told nothing cannot pass for
    // one that told 0.
    return told.empty() ? std::nanf("") : told.back();
}

::testing::AssertionResult EditRecorder::oneGesture(int32_t tag) const
{
    // The size test has to stay first, as front() and back() need a non-empty log. Begin, begin,
    // end fails on the count; a gesture without any value change passes.
    if (events.size() < 2 || events.front().kind != ControlEvent::BEGIN_EDIT
        || events.back().kind != ControlEvent::END_EDIT || count(ControlEvent::BEGIN_EDIT) != 1
        || count(ControlEvent::END_EDIT) != 1)
        return ::testing::AssertionFailure() << "not one begin and one end edit: " << describe();
    for (const ControlEvent& event : events) {
        if (event.tag != tag)
            return ::testing::AssertionFailure() << "an event without the tag " << tag << ": " << describe();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EditRecorder::oneChange(int32_t tag) const
{
    ::testing::AssertionResult gesture = oneGesture(tag);
    // Hands on the failure of oneGesture() with its own message. Once that passes, one value
    // change means the log is exactly begin, value, end.
    if (!gesture)
        return gesture;
    if (count(ControlEvent::VALUE_CHANGED) != 1)
        return ::testing::AssertionFailure() << "not one value change: " << describe();
    return ::testing::AssertionSuccess();
}

std::string EditRecorder::describe() const
{
    std::ostringstream text;
    for (const ControlEvent& event : events) {
        // The position is 0 until something is written, so blanks stand only between events, as in
        // "begin(7) value(7, 0.5) end(7)".
        if (text.tellp() > 0)
            text << ' ';
        switch (event.kind) {
        case ControlEvent::BEGIN_EDIT:
            text << "begin(" << event.tag << ')';
            break;
        case ControlEvent::END_EDIT:
            text << "end(" << event.tag << ')';
            break;
        case ControlEvent::VALUE_CHANGED:
            text << "value(" << event.tag << ", " << event.value << ')';
            break;
        }
    }
    return events.empty() ? "(nothing)" : text.str();
}

// GoogleTest finds this function through the namespace of ThemeZoom and uses it to print the test
// parameter, so the two must stay in the same namespace.
void PrintTo(const ThemeZoom& themeZoom, std::ostream* out)
{
    *out << themeZoom.theme << " at zoom " << themeZoom.zoom;
}

CColor ControlTestRig::over(const CColor& top, const CColor& below)
{
    // Adding 127 rounds to the nearest integer. 200 at alpha 128 over 100 gives (25600 + 12700 +
    // 127) / 255 = 150. Alpha 255 gives the top colour and alpha 0 the one below.
    auto mix = [&](uint8_t a, uint8_t b) { return uint8_t((a * top.alpha + b * (255 - top.alpha) + 127) / 255); };
    return CColor(mix(top.red, below.red), mix(top.green, below.green), mix(top.blue, below.blue), 255);
}

ControlTestRig::ControlTestRig(CCoord width, CCoord height, double zoomFactor)
{
    // GoogleTest's fatal assertions cannot be used in a constructor, so problems are added as
    // failures and the rig still builds its frame.
    if (!GuiFontForTests::registerGuiFont())
        ADD_FAILURE() << "the GUI font " << GuiFontForTests::fontFile() << " cannot be registered";
    loadShippedThemes();
    if (!messages.empty())
        ADD_FAILURE() << "the factory themes did not load cleanly";
    if (!select(DEFAULT_THEME))
        ADD_FAILURE() << "no theme named " << DEFAULT_THEME;
    m_theme = DEFAULT_THEME;
    // Comes after the theme is selected, because makeFrame() takes the background colour from the
    // handler.
    makeFrame(width, height, zoomFactor);
}

ControlTestRig::~ControlTestRig()
{
    // Runs before the members are destroyed, so the recorder, the fonts and the clock still exist
    // while the frame lets go of its views.
    if (frame)
        frame->forget();
}

void ControlTestRig::makeFrame(CCoord width, CCoord height, double zoomFactor)
{
    if (frame)
        frame->forget();
    zoom = zoomFactor;
    fonts.setScale(static_cast<float>(zoomFactor));
    // Rounded to whole pixels: a width of 333 units at zoom 1.5 is 499.5 and becomes 500. px()
    // does not round, so a control's rectangle can have fractional edges.
    frame = new CFrame(CRect(0, 0, std::round(width * zoom), std::round(height * zoom)), &recorder);
    // The frame reads the rig's own clock, which moves only with presses, so results do not depend
    // on how fast a test runs. The lambda holds the rig's address, one reason why the rig must not
    // be copied.
    frame->setTimeSource([this] { return m_clockMs; });
    background = handler.getColour(AppearanceHandler::MAIN_BACKGROUND);
    frame->setBackgroundColor(background);
    installTextRules(*frame);
}

bool ControlTestRig::selectTheme(const std::string& name)
{
    // An unknown name leaves the theme, the background and the frame as they were.
    if (!select(name))
        return false;
    m_theme = name;
    background = handler.getColour(AppearanceHandler::MAIN_BACKGROUND);
    frame->setBackgroundColor(background);
    frame->invalid();
    return true;
}

const std::vector<std::string>& ControlTestRig::factoryThemes()
{
    static const std::vector<std::string> names{"amber console", "arctic slate", "clear go grey shade", "deep ocean",
        "night copper", "olive workshop", "paper light", "plum velvet"};
    return names;
}

CRect ControlTestRig::px(const CRect& units) const
{
    return CRect(units.left * zoom, units.top * zoom, units.right * zoom, units.bottom * zoom);
}

void ControlTestRig::press(const CPoint& where, CButtonState buttons)
{
    m_clockMs += 1000;
    // The double-click flag belongs to the press alone; the moves that follow carry only the
    // buttons and modifiers.
    m_heldButtons = CButtonState(buttons() & ~kDoubleClick);
    frame->platformOnMouseDown(where, buttons, m_clockMs);
}

void ControlTestRig::release(const CPoint& where, CButtonState buttons)
{
    m_heldButtons = CButtonState();
    frame->platformOnMouseUp(where, buttons);
}

void ControlTestRig::move(const CPoint& where, CButtonState buttons)
{
    frame->platformOnMouseMoved(where, buttons);
}

void ControlTestRig::click(const CPoint& where, CButtonState buttons)
{
    press(where, buttons);
    release(where, buttons);
}

void ControlTestRig::doubleClick(const CPoint& where, CButtonState buttons)
{
    click(where, buttons);
    // Well inside the frame's double-click time.
    m_clockMs += 100;
    m_heldButtons = buttons;
    // Calls the frame directly, because press() would put a full second between the two presses.
    // The control also receives the first click in full, so its events are in the log as well.
    frame->platformOnMouseDown(where, buttons, m_clockMs);
    release(where, buttons);
}

void ControlTestRig::drag(const CPoint& from, const CPoint& to, CButtonState buttons, int steps)
{
    press(from, buttons);
    // A count below 1 becomes 1, so at least one move is sent. From x = 50 to 80 in 10 steps the
    // moves are at 53, 56 and so on up to 80.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        move(CPoint(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f), buttons);
    }
    release(to, buttons);
}

void ControlTestRig::wheel(const CPoint& where, float distance, CButtonState buttons, CMouseWheelAxis axis)
{
    frame->platformOnWheel(where, axis, distance, buttons);
}

void ControlTestRig::leave()
{
    frame->platformOnMouseExited();
}

void ControlTestRig::render()
{
    // Marks the whole frame, so that the drawing is not limited to the views that changed.
    frame->invalid();
    frame->render();
}

CColor ControlTestRig::pixel(int x, int y) const
{
    // Needs a frame that already has a back buffer, so render() comes first.
    return GuiTest::pixelAt(*frame->getBackBuffer(), x, y);
}

int ControlTestRig::count(const CRect& area, const CColor& colour, int tolerance) const
{
    int found = 0;
    // A pixel touched at the left or top edge counts, and so does one touched at the right or
    // bottom: 7.5 to 12.5 covers pixels 7 to 12. The area is not clipped to the frame.
    for (int y = int(std::floor(area.top)); y < area.bottom; ++y) {
        for (int x = int(std::floor(area.left)); x < area.right; ++x)
            found += GuiTest::colourDistance(pixel(x, y), colour) <= tolerance ? 1 : 0;
    }
    return found;
}

int ControlTestRig::countUnlike(const CRect& area, const CColor& colour, int tolerance) const
{
    int found = 0;
    for (int y = int(std::floor(area.top)); y < area.bottom; ++y) {
        // The exact opposite of the test in count(), so at equal tolerance the two add up to the
        // area's pixels. The defaults differ, though: 0 here and 8 there.
        for (int x = int(std::floor(area.left)); x < area.right; ++x)
            found += GuiTest::colourDistance(pixel(x, y), colour) > tolerance ? 1 : 0;
    }
    return found;
}

CRect ControlTestRig::boundsOf(const CRect& area, const CColor& colour, int tolerance) const
{
    CRect bounds;
    bool any = false;
    for (int y = int(std::floor(area.top)); y < area.bottom; ++y) {
        for (int x = int(std::floor(area.left)); x < area.right; ++x) {
            if (GuiTest::colourDistance(pixel(x, y), colour) > tolerance)
                continue;
            const CRect one(x, y, x + 1, y + 1);
            // The first hit replaces the default rectangle instead of being united with it, so the
            // default's coordinates never enter the result. A single hit gives a rectangle of 1 x
            // 1.
            bounds = any ? bounds.unite(one) : one;
            any = true;
        }
    }
    return bounds;
}

int ControlTestRig::distinctColours(const CRect& area) const
{
    std::set<uint32_t> seen;
    for (int y = int(std::floor(area.top)); y < area.bottom; ++y) {
        for (int x = int(std::floor(area.left)); x < area.right; ++x) {
            const CColor c = pixel(x, y);
            // Packs the four channels into one number without overlap, so colours that differ only
            // in alpha count as two.
            seen.insert(uint32_t(c.red) << 24 | uint32_t(c.green) << 16 | uint32_t(c.blue) << 8 | c.alpha);
        }
    }
    return static_cast<int>(seen.size());
}

std::string ControlTestRig::outputPath(const std::string& fileName)
{
    return std::string(QUORIN_TEST_OUTPUT) + "/" + fileName;
}

std::string ControlTestRig::pngName(const std::string& name) const
{
    std::string theme = m_theme;
    for (char& c : theme)
        c = c == ' ' ? '-' : c;
    // Zoom is written in tenths to keep a dot out of the name: "knob" in "paper light" at 1.5
    // gives "knob-paper-light-15.png".
    return name + "-" + theme + "-" + std::to_string(static_cast<int>(std::lround(zoom * 10))) + ".png";
}

std::string ControlTestRig::writePNG(const std::string& fileName) const
{
    const std::string path = outputPath(fileName);
    if (!frame->getBackBuffer() || !frame->getBackBuffer()->writePNG(path.c_str()))
        return "";
    return path;
}

} // namespace ControlTest
