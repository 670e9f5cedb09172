#pragma once
// A control that shows a view over the frame as its modal view: a left click
// sets the value to the maximum and, when the frame takes the view, tells the
// listener; unSplash sets the value back to the minimum and takes the view
// away. The control takes over the reference the splash view was made with;
// the frame holds one more while the view is shown.

#include "Sdk/vstgui/CControl.h"

namespace VSTGUI {

class CSplashScreen : public CControl {
public:
    CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CView* splashView);
    CSplashScreen(const CSplashScreen& other);
    ~CSplashScreen() override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    virtual void unSplash();

    void setDisplayArea(const CRect& area) { m_displayArea = area; }
    const CRect& getDisplayArea() const { return m_displayArea; }
    CView* getSplashView() const { return m_splashView; }

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CSplashScreen(*this); }

private:
    SharedPointer<CView> m_splashView;
    CRect m_displayArea;
};

} // namespace VSTGUI
