#pragma once
// The base of everything shown in a frame. A view's rectangle and the points
// of its mouse events are in its parent's coordinates. Views are counted
// objects: a container that adds a view takes over the reference the view
// was created with, and releases it when the view is removed or the
// container is destroyed.

#include "Sdk/vstgui/CBitmap.h"
#include "Sdk/vstgui/CDrawContext.h"

#include <vector>

namespace VSTGUI {

class CFrame;
class CViewContainer;
class CVSTGUITimer;
class CView;

// Told about changes of one view.
class IViewListener {
public:
    virtual ~IViewListener() = default;
    virtual void viewSizeChanged(CView* /*view*/, const CRect& /*oldSize*/) {}
    virtual void viewAttached(CView* /*view*/) {}
    virtual void viewRemoved(CView* /*view*/) {}
    virtual void viewWillDelete(CView* /*view*/) {}
};

class CView : public CBaseObject {
public:
    explicit CView(const CRect& size);
    CView(const CView& other);
    ~CView() override;

    // Drawing. drawRect draws the view and clears its dirty mark; draw paints
    // the background bitmap when there is one.
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(m_size); }
    virtual void setDirty(bool state = true) { m_dirty = state; }
    virtual bool isDirty() const { return m_dirty; }
    // Schedules a redraw of the view's rectangle (or part of it, in the
    // parent's coordinates).
    virtual void invalid() { invalidRect(m_size); }
    virtual void invalidRect(const CRect& rect);

    // Mouse and keyboard. The default mouse-down answers "not implemented",
    // which lets the click fall through to the view below.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseCancel() { return kMouseEventNotImplemented; }
    // A press outside this view while it is its frame's modal view. A view
    // that stops being the modal view here lets the frame deliver the press
    // to the views under it.
    virtual CMouseEventResult onMouseDownOutside(CPoint& /*where*/, const CButtonState& /*buttons*/)
    {
        return kMouseEventNotHandled;
    }
    // distance > 0: wheel up (Y) or left (X).
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
        const CButtonState& buttons);
    virtual bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons);
    // 1 when handled, -1 when not.
    virtual int32_t onKeyDown(VstKeyCode& keyCode);
    virtual int32_t onKeyUp(VstKeyCode& keyCode);
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = CButtonState());

    virtual void setMouseEnabled(bool state = true) { m_mouseEnabled = state; }
    bool getMouseEnabled() const { return m_mouseEnabled; }
    virtual void setMouseableArea(const CRect& rect) { m_mouseableArea = rect; }
    CRect& getMouseableArea(CRect& rect) const { return rect = m_mouseableArea; }
    const CRect& getMouseableArea() const { return m_mouseableArea; }

    // Geometry.
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    const CRect& getViewSize() const { return m_size; }
    CRect& getViewSize(CRect& rect) const { return rect = m_size; }
    CCoord getWidth() const { return m_size.getWidth(); }
    CCoord getHeight() const { return m_size.getHeight(); }
    virtual void parentSizeChanged() {}
    // Converts between this view's parent coordinates and the frame's.
    CPoint& localToFrame(CPoint& point) const;
    CPoint& frameToLocal(CPoint& point) const;

    // State.
    virtual void setVisible(bool state);
    bool isVisible() const { return m_visible && m_alphaValue > 0.0f; }
    virtual void setTransparency(bool state) { m_transparent = state; }
    bool getTransparency() const { return m_transparent; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return m_alphaValue; }
    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return m_background; }
    void setWantsFocus(bool state) { m_wantsFocus = state; }
    bool wantsFocus() const { return m_wantsFocus; }
    virtual void takeFocus() {}
    virtual void looseFocus() {}

    // Place in the hierarchy.
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return m_attached; }
    CViewContainer* getParentView() const { return m_parentView; }
    CFrame* getFrame() const { return m_frame; }

    void registerViewListener(IViewListener* listener);
    void unregisterViewListener(IViewListener* listener);

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CView(*this); }

    // Timers whose listener is this view; the frame fires them at idle.
    void addTimer(CVSTGUITimer* timer);
    void removeTimer(CVSTGUITimer* timer);
    const std::vector<CVSTGUITimer*>& getTimers() const { return m_timers; }

protected:
    CRect m_size;
    CRect m_mouseableArea;

private:
    friend class CViewContainer;
    friend class CFrame;
    CViewContainer* m_parentView = nullptr;
    CFrame* m_frame = nullptr;
    SharedPointer<CBitmap> m_background;
    std::vector<IViewListener*> m_listeners;
    std::vector<CVSTGUITimer*> m_timers;
    float m_alphaValue = 1.0f;
    bool m_dirty = false;
    bool m_mouseEnabled = true;
    bool m_visible = true;
    bool m_transparent = false;
    bool m_wantsFocus = false;
    bool m_attached = false;
};

} // namespace VSTGUI
