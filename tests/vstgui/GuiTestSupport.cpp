/*
 * Gives the tests ways to look at results from outside: colours are read back from a bitmap and
 * compared, and RecordingView turns what reaches it into log lines. Its event handlers go through
 * record(), so several views sharing one log vector also show the order in which events arrived.
 */
#include "tests/vstgui/GuiTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace GuiTest {

using namespace VSTGUI;

CColor pixelAt(const IPlatformBitmap& bitmap, int x, int y)
{
    CColor colour(0, 0, 0, 0);
    bitmap.getPixel(x, y, colour);
    return colour;
}

int colourDistance(const CColor& a, const CColor& b)
{
    // The widest channel gap decides, alpha included: (255, 0, 0, 255) against (250, 3, 0, 255)
    // gives 5.
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue),
        std::abs(a.alpha - b.alpha)});
}

std::string temporaryFolder(const std::string& name)
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The process id keeps test programs running side
    // by side apart, but a second call with the same name in one process yields the same path, and
    // the removal below deletes what the first call left there.
    std::filesystem::path folder = std::filesystem::path(base && *base ? base : "/tmp")
        / ("quorin-vstgui-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// The log is kept by reference, so the vector must outlive the view.
RecordingView::RecordingView(const CRect& size, std::string name, std::vector<std::string>& log,
    CMouseEventResult result)
    : CView(size), downResult(result), m_name(std::move(name)), m_log(log)
{
}

void RecordingView::draw(CDrawContext* context)
{
    ++drawCount;
    context->setFillColor(colour);
    // Deliberately larger than the view: the frame must clip it.
    CRect all = getViewSize();
    all.extend(40, 40);
    context->drawRect(all, kDrawFilled);
}

void RecordingView::record(const std::string& what, const CPoint& where)
{
    lastPoint = where;
    m_log.push_back(m_name + ":" + what);
}

CMouseEventResult RecordingView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    lastButtons = buttons;
    record("down", where);
    return downResult;
}

CMouseEventResult RecordingView::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    lastButtons = buttons;
    record("up", where);
    return kMouseEventHandled;
}

CMouseEventResult RecordingView::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    lastButtons = buttons;
    record("moved", where);
    return kMouseEventHandled;
}

CMouseEventResult RecordingView::onMouseEntered(CPoint& where, const CButtonState&)
{
    record("entered", where);
    return kMouseEventHandled;
}

CMouseEventResult RecordingView::onMouseExited(CPoint& where, const CButtonState&)
{
    record("exited", where);
    return kMouseEventHandled;
}

bool RecordingView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
    const CButtonState& buttons)
{
    lastWheel = distance;
    lastButtons = buttons;
    record(axis == kMouseWheelAxisY ? "wheelY" : "wheelX", where);
    return true;
}

CMessageResult RecordingView::notify(CBaseObject*, IdStringPtr message)
{
    // Compares the pointer, not the text: equal characters at another address would not count as
    // the timer's message.
    if (message == CVSTGUITimer::kMsgTimer) {
        m_log.push_back(m_name + ":timer");
        return kMessageNotified;
    }
    return kMessageUnknown;
}

} // namespace GuiTest
