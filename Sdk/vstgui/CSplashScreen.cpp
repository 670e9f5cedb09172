#include "Sdk/vstgui/CSplashScreen.h"

#include "Sdk/vstgui/CFrame.h"

namespace VSTGUI {

CSplashScreen::CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CView* splashView)
    : CControl(size, listener, tag)
    , m_splashView(owned(splashView))
    , m_displayArea(splashView ? splashView->getViewSize() : size)
{
}

CSplashScreen::CSplashScreen(const CSplashScreen& other)
    : CControl(other)
    , m_splashView(other.m_splashView)
    , m_displayArea(other.m_displayArea)
{
}

CSplashScreen::~CSplashScreen()
{
    // The frame must not keep showing a view that goes with us.
    if (m_splashView) {
        if (CFrame* frame = m_splashView->getFrame(); frame && frame->getModalView() == m_splashView)
            frame->setModalView(nullptr);
    }
}

void CSplashScreen::draw(CDrawContext* context)
{
    if (getBackground())
        getBackground()->draw(context, m_size);
    setDirty(false);
}

CMouseEventResult CSplashScreen::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    m_value = m_value == m_max ? m_min : m_max;
    CFrame* frame = getFrame();
    if (m_value == m_max && m_splashView && frame && frame->setModalView(m_splashView))
        valueChanged();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSplashScreen::unSplash()
{
    setDirty(true);
    m_value = m_min;
    if (!m_splashView)
        return;
    if (CFrame* frame = m_splashView->getFrame(); frame && frame->getModalView() == m_splashView) {
        m_splashView->invalid();
        frame->setModalView(nullptr);
    }
}

bool CSplashScreen::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CSplashScreen") == 0 || CControl::isTypeOf(name);
}

} // namespace VSTGUI
