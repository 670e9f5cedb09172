/*
 * Shows a short notice and takes it down on a timer or a left press. The constructor starts the
 * timer, whose ticks arrive in notify and lower the count that draw prints. Both ways of closing
 * stop the timer before ModalViews::close and hold a reference to the view meanwhile.
 */
#include "Editor/cTimedResponse.h"

#include "Editor/DialogueLook.h"
#include "Editor/ModalViews.h"

#include <cstdio>
#include <cstring>

using namespace VSTGUI;

cTimedResponse::cTimedResponse(const CRect& size, const char* text)
    : CView(size)
    , m_font(DialogueLook::makeFont(16))
{
    // Null text becomes an empty line, and the "%s" format keeps percent signs in the text
    // literal.
    std::snprintf(m_text, sizeof(m_text), "%s", text ? text : "");
    m_timer = owned(new CVSTGUITimer(this, TICK_MS, false));
    m_timer->start();
}

cTimedResponse::~cTimedResponse()
{
    if (m_timer)
        m_timer->stop();
}

void cTimedResponse::draw(CDrawContext* context)
{
    const DialogueLook::Geometry look = DialogueLook::geometryOf(getViewSize(), 1.4);
    DialogueLook::drawFrame(*context, look, m_font);
    const CRect& panel = look.panel;
    const CRect row(panel.left, panel.top + look.v, panel.right, panel.top + 3 * look.v);
    const std::string text = DialogueLook::bracketed(m_text) + " " + std::to_string(m_count);
    context->drawString(text.c_str(), row, kCenterText, true);
    setDirty(false);
}

CMessageResult cTimedResponse::notify(CBaseObject* sender, IdStringPtr message)
{
    // Compares the message pointer, not its characters, and accepts only this notice's own timer.
    if (message != CVSTGUITimer::kMsgTimer || !m_timer || sender != m_timer.get())
        return kMessageUnknown;
    // Closing releases the notice; it stays alive until this call ends.
    SharedPointer<CView> self(this);
    --m_count;
    // Ticks take the count to 4, 3, 2, 1 and 0; only 3 and 1 request a redraw, and 0 closes.
    if (m_count % 2 != 0)
        invalid();
    if (m_count <= 0) {
        m_timer->stop();
        ModalViews::close(this);
    }
    return kMessageNotified;
}

bool cTimedResponse::closeOnPress(const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || !getFrame())
        return false;
    SharedPointer<CView> self(this);
    if (m_timer) {
        m_timer->stop();
        // With the timer gone, notify turns down a tick that still arrives.
        m_timer = nullptr;
    }
    ModalViews::close(this);
    return true;
}

CMouseEventResult cTimedResponse::onMouseDown(CPoint&, const CButtonState& buttons)
{
    return closeOnPress(buttons) ? kMouseDownEventHandledButDontNeedMovedOrUpEvents : kMouseEventNotHandled;
}

CMouseEventResult cTimedResponse::onMouseDownOutside(CPoint&, const CButtonState& buttons)
{
    return closeOnPress(buttons) ? kMouseEventHandled : kMouseEventNotHandled;
}

bool cTimedResponse::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "cTimedResponse") == 0 || CView::isTypeOf(name);
}
