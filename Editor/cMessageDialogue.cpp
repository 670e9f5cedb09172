/*
 * Draws a framed panel with one line of text and turns a left click into an answer. Both draw and
 * onMouseDown place the boxes through layOut, so the areas tested match those drawn for the same
 * view size. A click that answers goes on to answer, which closes the dialogue first and tells the
 * dependents last.
 */
#include "Editor/cMessageDialogue.h"

#include "Editor/DialogueLook.h"
#include "Editor/ModalViews.h"
#include "Sdk/vstgui/CViewContainer.h"

using namespace VSTGUI;

cMessageDialogue::cMessageDialogue(const CRect& size, const char* text, const char* action, CBaseObject* dependent)
    : CView(size)
    , m_text(text)
    , m_action(action)
    , m_font(DialogueLook::makeFont(16))
{
    if (dependent)
        addDependency(dependent);
    layOut();
}

void cMessageDialogue::layOut()
{
    const DialogueLook::Geometry look = DialogueLook::geometryOf(getViewSize(), 2.3);
    const CRect& panel = look.panel;
    // Offsets count in the look's u and v from the panel's corner: each box is 2 u wide and 1 v
    // high, with 3 u between them (7.3 to 10.3).
    m_yesRect = CRect(panel.left + 5.3 * look.u, panel.top + 6.3 * look.v, panel.left + 7.3 * look.u,
        panel.top + 7.3 * look.v);
    m_noRect = CRect(panel.left + 10.3 * look.u, panel.top + 6.3 * look.v, panel.left + 12.3 * look.u,
        panel.top + 7.3 * look.v);
}

void cMessageDialogue::draw(CDrawContext* context)
{
    const DialogueLook::Geometry look = DialogueLook::geometryOf(getViewSize(), 2.3);
    DialogueLook::drawFrame(*context, look, m_font);
    const CRect& panel = look.panel;
    const CRect row(panel.left, panel.top + look.v, panel.right, panel.top + 2 * look.v);
    context->drawString(DialogueLook::bracketed(m_text).c_str(), row, kCenterText, true);
    if (m_action) {
        layOut();
        DialogueLook::drawBox(*context, m_yesRect, "YES");
        DialogueLook::drawBox(*context, m_noRect, "NO");
    }
    setDirty(false);
}

CMouseEventResult cMessageDialogue::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    layOut();
    if (!m_action)
        answer(false);
    else if (m_yesRect.pointInside(where))
        answer(true);
    else if (m_noRect.pointInside(where))
        answer(false);
    // A left click beside both boxes also counts as handled, but leaves the question open.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void cMessageDialogue::answer(bool yes)
{
    // Leaving the parent releases us while the dependents are still told.
    SharedPointer<CView> self(this);
    m_answer = yes ? 1 : 0;
    // Read before closing, because leaving the view tree clears the parent link.
    CViewContainer* parent = getParentView();
    setVisible(false);
    if (!yes && parent)
        parent->invalid();
    // If ModalViews did not close the dialogue, it is an ordinary child and is taken out of its
    // parent here.
    if (!ModalViews::close(this) && parent)
        parent->removeView(this);
    changed(yes ? m_action : ANSWER_NO, this);
}

bool cMessageDialogue::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "cMessageDialogue") == 0 || CView::isTypeOf(name);
}
