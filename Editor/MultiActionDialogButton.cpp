/*
 * Shows a dialogue as a splash and wears a label as its face. The base class opens the dialogue,
 * which reports back through the two handler methods, and both close the splash. The label is no
 * child view, so drawing, hover and size changes are passed to it by hand.
 */
#include "Editor/MultiActionDialogButton.h"

#include "Controls/CSimpleLabel.h"
#include "Editor/MultiActionDialog.h"

using namespace VSTGUI;

MultiActionDialogButton::MultiActionDialogButton(const CRect& size, IControlListener* listener, int32_t tag,
    MultiActionDialog* dialog)
    : CSplashScreen(size, listener, tag, dialog)
    , m_dialog(dialog)
    , m_label(owned(new CSimpleLabel(size, true, kCenterText)))
{
    // The dialogue can report its outcome only after this registration; m_dialog itself is an
    // uncounted pointer.
    m_label->setText("save");
    if (m_dialog)
        m_dialog->setResultHandler(this);
}

MultiActionDialogButton::MultiActionDialogButton(const MultiActionDialogButton& other) = default;

MultiActionDialogButton::~MultiActionDialogButton()
{
    // The check leaves a different handler registered, for instance when this button is a copy,
    // which shares the dialogue without registering itself.
    if (m_dialog && m_dialog->getResultHandler() == this)
        m_dialog->setResultHandler(nullptr);
}

void MultiActionDialogButton::setDisplayArea(const CRect& area)
{
    CSplashScreen::setDisplayArea(area);
    if (m_dialog)
        m_dialog->setViewSize(area, true);
}

void MultiActionDialogButton::onDialogCompleted()
{
    // Keeps the button alive should the listener release it. The splash closes first, so the
    // listener runs with the dialogue already gone.
    SharedPointer<CView> self(this);
    unSplash();
    valueChanged();
}

void MultiActionDialogButton::onDialogCancelled()
{
    unSplash();
}

void MultiActionDialogButton::draw(CDrawContext* context)
{
    m_label->draw(context);
    setDirty(false);
}

CMouseEventResult MultiActionDialogButton::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    m_label->onMouseEntered(where, buttons);
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult MultiActionDialogButton::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    m_label->onMouseExited(where, buttons);
    invalid();
    return kMouseEventHandled;
}

void MultiActionDialogButton::setViewSize(const CRect& rect, bool invalidate)
{
    CSplashScreen::setViewSize(rect, invalidate);
    setMouseableArea(rect);
    // Passes false because the base class call has already dealt with invalidating the same
    // rectangle.
    m_label->setViewSize(rect, false);
    m_label->setMouseableArea(rect);
}

bool MultiActionDialogButton::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "MultiActionDialogButton") == 0 || CSplashScreen::isTypeOf(name);
}
