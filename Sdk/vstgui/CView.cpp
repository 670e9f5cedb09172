/*
 * Gives a view its place in the tree, its default drawing and input answers, and its notices to
 * listeners. attached links it to a parent and that parent's frame; removed cuts those links after
 * the frame and listeners have been told. Redraw requests start in invalid and climb through
 * m_parentView, so a detached or hidden view asks for nothing. The input defaults decline the
 * event and leave it to derived classes.
 */
#include "Sdk/vstgui/CView.h"

#include "Sdk/vstgui/CFrame.h"
#include "Sdk/vstgui/CVSTGUITimer.h"
#include "Sdk/vstgui/CViewContainer.h"

namespace VSTGUI {

CView::CView(const CRect& size)
    : m_size(size)
    , m_mouseableArea(size)
{
}

// Copies the look and the flags but no parent, frame, listeners or timers, so the copy starts
// detached and nobody is told about it.
CView::CView(const CView& other)
    : CBaseObject(other)
    , m_size(other.m_size)
    , m_mouseableArea(other.m_mouseableArea)
    , m_background(other.m_background)
    , m_alphaValue(other.m_alphaValue)
    , m_dirty(other.m_dirty)
    , m_mouseEnabled(other.m_mouseEnabled)
    , m_visible(other.m_visible)
    , m_transparent(other.m_transparent)
    , m_wantsFocus(other.m_wantsFocus)
{
}

CView::~CView()
{
    // Walks a copy, since a listener may unregister itself inside the call and change m_listeners.
    const std::vector<IViewListener*> listeners = m_listeners;
    for (IViewListener* listener : listeners)
        listener->viewWillDelete(this);
    // Timers outlive neither their listener nor its frame's bookkeeping.
    for (CVSTGUITimer* timer : m_timers)
        timer->listenerDeleted();
}

void CView::draw(CDrawContext* context)
{
    if (m_background)
        m_background->draw(context, m_size);
}

void CView::drawRect(CDrawContext* context, const CRect& /*updateRect*/)
{
    const float alpha = context->getGlobalAlpha();
    // Alpha multiplies down the tree: 0.5 inside a parent drawn at 0.5 gives 0.25. The old value
    // is put back for whatever is drawn next.
    context->setGlobalAlpha(alpha * m_alphaValue);
    draw(context);
    context->setGlobalAlpha(alpha);
    setDirty(false);
}

void CView::invalidRect(const CRect& rect)
{
    if (m_attached && m_visible && m_parentView)
        m_parentView->invalidRect(rect);
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const CButtonState& buttons)
{
    // Only vertical movement reaches the overload without an axis; horizontal movement is declined
    // here.
    if (axis == kMouseWheelAxisY)
        return onWheel(where, distance, buttons);
    return false;
}

bool CView::onWheel(const CPoint&, const float&, const CButtonState&)
{
    return false;
}

int32_t CView::onKeyDown(VstKeyCode&)
{
    return -1;
}

int32_t CView::onKeyUp(VstKeyCode&)
{
    return -1;
}

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
    return m_mouseableArea.pointInside(where);
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    if (rect == m_size)
        return;
    const CRect oldSize = m_size;
    // Called once with the old rectangle and once with the new, since invalid reads m_size at the
    // moment of the call.
    if (invalidate)
        invalid();
    m_size = rect;
    if (invalidate)
        invalid();
    const std::vector<IViewListener*> listeners = m_listeners;
    for (IViewListener* listener : listeners)
        listener->viewSizeChanged(this, oldSize);
}

CPoint& CView::localToFrame(CPoint& point) const
{
    // Adds each ancestor's corner in turn: (5, 5) in a parent at (10, 20) whose own parent sits at
    // (100, 50) becomes (115, 75). The argument itself is changed.
    for (const CViewContainer* parent = m_parentView; parent; parent = parent->getParentView())
        point.offset(parent->getViewSize().left, parent->getViewSize().top);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    for (const CViewContainer* parent = m_parentView; parent; parent = parent->getParentView())
        point.offset(-parent->getViewSize().left, -parent->getViewSize().top);
    return point;
}

void CView::setVisible(bool state)
{
    if (m_visible == state)
        return;
    // A hidden view's requests are dropped by invalidRect, so hiding asks before the flag changes
    // and showing asks after it.
    if (!state)
        invalid();
    m_visible = state;
    if (state)
        invalid();
    if (!state && m_frame)
        m_frame->onViewHidden(this);
}

void CView::setAlphaValue(float alpha)
{
    if (alpha == m_alphaValue)
        return;
    m_alphaValue = alpha;
    invalid();
}

void CView::setBackground(CBitmap* background)
{
    m_background = background;
    // Only marks the view; the request for a redraw comes when
    // CViewContainer::invalidateDirtyViews reaches it.
    setDirty(true);
}

bool CView::attached(CView* parent)
{
    if (m_attached)
        return false;
    // The links are set before the listeners hear of it, so they can already use getFrame and
    // getParentView.
    m_parentView = dynamic_cast<CViewContainer*>(parent);
    m_frame = parent ? parent->getFrame() : nullptr;
    m_attached = true;
    const std::vector<IViewListener*> listeners = m_listeners;
    for (IViewListener* listener : listeners)
        listener->viewAttached(this);
    return true;
}

bool CView::removed(CView* /*parent*/)
{
    if (!m_attached)
        return false;
    // The frame and the listeners are told while the parent and frame links still stand, so they
    // can look both up during the call.
    if (m_frame)
        m_frame->onViewRemoved(this);
    const std::vector<IViewListener*> listeners = m_listeners;
    for (IViewListener* listener : listeners)
        listener->viewRemoved(this);
    m_parentView = nullptr;
    m_frame = nullptr;
    m_attached = false;
    return true;
}

void CView::registerViewListener(IViewListener* listener)
{
    m_listeners.push_back(listener);
}

void CView::unregisterViewListener(IViewListener* listener)
{
    // Drops every entry for the listener, so one call undoes repeated registrations.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

bool CView::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CView") == 0 || CBaseObject::isTypeOf(name);
}

void CView::addTimer(CVSTGUITimer* timer)
{
    m_timers.push_back(timer);
}

void CView::removeTimer(CVSTGUITimer* timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

} // namespace VSTGUI
