#pragma once
// A view holding child views, drawn in the order they were added (the last
// one on top). Children's rectangles are relative to the container's
// top-left corner. Mouse-downs go to the topmost child under the point; a
// child that answers "not handled" or "not implemented" lets the click fall
// through to the child below. A child that takes the mouse-down receives
// every move and the mouse-up of that press.

#include "Sdk/vstgui/CView.h"

#include <functional>

namespace VSTGUI {

class CViewContainer : public CView {
public:
    explicit CViewContainer(const CRect& size);
    CViewContainer(const CViewContainer& other);
    ~CViewContainer() override;

    // The container takes over the reference the view was created with.
    virtual bool addView(CView* view);
    virtual bool addView(CView* view, CView* before);
    // withForget false hands the reference back to the caller.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(CView* view, bool deep = false) const;
    int32_t getNbViews() const { return static_cast<int32_t>(m_children.size()); }
    CView* getView(int32_t index) const;
    bool changeViewZOrder(CView* view, int32_t newIndex);
    const std::vector<CView*>& getChildren() const { return m_children; }

    // The topmost visible child under the point (in this container's parent
    // coordinates); deep searches nested containers.
    CView* getViewAt(const CPoint& where, bool deep = false, bool mustBeMouseEnabled = false) const;
    // Every view under the point from the outermost to the innermost.
    void getViewsAt(const CPoint& where, std::vector<CView*>& views, bool mustBeMouseEnabled = false) const;

    void setBackgroundColor(const CColor& colour);
    CColor getBackgroundColor() const { return m_backgroundColour; }

    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void draw(CDrawContext* context) override;
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& updateRect);
    void invalidRect(const CRect& rect) override;
    bool isDirty() const override;
    // Invalidates every dirty visible view below this container.
    void invalidateDirtyViews();

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
        const CButtonState& buttons) override;
    using CView::onWheel;

    void parentSizeChanged() override;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CViewContainer(*this); }

    CView* getMouseDownView() const { return m_mouseDownView; }
    void clearMouseDownView();

protected:
    // Called for each child removed (before its reference is released).
    virtual void onChildRemoved(CView* child);

private:
    // A point in this container's parent coordinates, as its children see it.
    CPoint toChildCoordinates(const CPoint& where) const;

    std::vector<CView*> m_children;
    CView* m_mouseDownView = nullptr;
    CColor m_backgroundColour = kBlackCColor;
};

// Walks a view and every view below it, the view itself first.
void forEachView(CView* view, const std::function<void(CView*)>& visit);

} // namespace VSTGUI
