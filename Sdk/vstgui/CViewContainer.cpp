/*
 * Owns an ordered list of child views and passes drawing, redraw requests, input and attachment
 * between them and its own parent. Drawing walks the list from the front and hit searches walk it
 * from the back, so the view painted last is asked first. A press that a child handles is
 * remembered in m_mouseDownView, which then steers moves, release and cancel until it is cleared.
 * Loops that hand drawing or events to children walk a copy of the list, because those calls may
 * change it.
 */
#include "Sdk/vstgui/CViewContainer.h"

#include "Sdk/vstgui/CFrame.h"

namespace VSTGUI {

void forEachView(CView* view, const std::function<void(CView*)>& visit)
{
    if (!view)
        return;
    visit(view);
    if (auto* container = dynamic_cast<CViewContainer*>(view)) {
        // Copied after the visit, so children that visit adds to this view are walked too. The
        // copy holds plain pointers: visit must not destroy a view still waiting in it.
        const std::vector<CView*> children = container->getChildren();
        for (CView* child : children)
            forEachView(child, visit);
    }
}

CViewContainer::CViewContainer(const CRect& size)
    : CView(size)
{
}

CViewContainer::CViewContainer(const CViewContainer& other)
    : CView(other)
    , m_backgroundColour(other.m_backgroundColour)
{
    for (CView* child : other.m_children) {
        // newCopy returns a fresh reference, which addView takes over. The new container is
        // detached, so the copies are only linked to it, not attached.
        if (auto* copy = dynamic_cast<CView*>(child->newCopy()))
            addView(copy);
    }
}

CViewContainer::~CViewContainer()
{
    // Virtual calls made during destruction stop at this class, so a derived onChildRemoved does
    // not run from here; a subclass that needs it has to empty itself in its own destructor.
    removeAll(true);
}

bool CViewContainer::addView(CView* view)
{
    return addView(view, nullptr);
}

bool CViewContainer::addView(CView* view, CView* before)
{
    if (!view || view->isAttached() || isChild(view))
        return false;
    // A null or unknown before is not found, which gives end() and puts the view on top. With
    // children A, B, C and before B the order becomes A, view, B, C.
    auto position = std::find(m_children.begin(), m_children.end(), before);
    m_children.insert(position, view);
    if (isAttached()) {
        view->attached(this);
        view->invalid();
    } else {
        view->m_parentView = this;
    }
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    auto it = std::find(m_children.begin(), m_children.end(), view);
    if (it == m_children.end())
        return false;
    // Must come before the unlinking: the request climbs through the parent link that is cut
    // below.
    view->invalid();
    m_children.erase(it);
    if (m_mouseDownView == view)
        m_mouseDownView = nullptr;
    onChildRemoved(view);
    if (view->isAttached())
        view->removed(this);
    view->m_parentView = nullptr;
    if (withForget)
        view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    // Ends only because removeView erases the child it is given; an override has to keep doing so.
    while (!m_children.empty())
        removeView(m_children.back(), withForget);
    return true;
}

void CViewContainer::onChildRemoved(CView*) {}

bool CViewContainer::isChild(CView* view, bool deep) const
{
    for (CView* child : m_children) {
        if (child == view)
            return true;
        if (deep) {
            if (auto* container = dynamic_cast<CViewContainer*>(child); container && container->isChild(view, true))
                return true;
        }
    }
    return false;
}

CPoint CViewContainer::toChildCoordinates(const CPoint& where) const
{
    return CPoint(where.x - m_size.left, where.y - m_size.top);
}

CView* CViewContainer::getView(int32_t index) const
{
    if (index < 0 || index >= getNbViews())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

bool CViewContainer::changeViewZOrder(CView* view, int32_t newIndex)
{
    auto it = std::find(m_children.begin(), m_children.end(), view);
    if (it == m_children.end() || newIndex < 0 || newIndex >= getNbViews())
        return false;
    // newIndex counts positions after the view is taken out: moving A to 2 in A, B, C, D gives B,
    // C, A, D. The largest accepted index, 3 here, is then the end of the shortened list.
    m_children.erase(it);
    m_children.insert(m_children.begin() + newIndex, view);
    view->invalid();
    return true;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep, bool mustBeMouseEnabled) const
{
    const CPoint local = toChildCoordinates(where);
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || (mustBeMouseEnabled && !child->getMouseEnabled()))
            continue;
        if (!child->getViewSize().pointInside(local))
            continue;
        if (deep) {
            if (auto* container = dynamic_cast<CViewContainer*>(child)) {
                // local is already in the child's parent coordinates, as the call expects. A
                // container with no match inside is returned itself.
                if (CView* inner = container->getViewAt(local, true, mustBeMouseEnabled))
                    return inner;
            }
        }
        return child;
    }
    return nullptr;
}

void CViewContainer::getViewsAt(const CPoint& where, std::vector<CView*>& views, bool mustBeMouseEnabled) const
{
    const CPoint local = toChildCoordinates(where);
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || (mustBeMouseEnabled && !child->getMouseEnabled()))
            continue;
        if (!child->getMouseableArea().pointInside(local))
            continue;
        views.push_back(child);
        if (auto* container = dynamic_cast<CViewContainer*>(child))
            container->getViewsAt(local, views, mustBeMouseEnabled);
        // Only the topmost match is followed; siblings beneath it are not listed.
        return;
    }
}

void CViewContainer::setBackgroundColor(const CColor& colour)
{
    m_backgroundColour = colour;
    setDirty(true);
}

void CViewContainer::draw(CDrawContext* context)
{
    // The base class goes the other way, from drawRect to draw, so a container's drawRect override
    // that calls CView::drawRect would recurse without end.
    drawRect(context, m_size);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& updateRect)
{
    if (getTransparency())
        return;
    if (getBackground()) {
        getBackground()->draw(context, m_size, CPoint(0, 0));
    } else {
        context->setFillColor(m_backgroundColour);
        context->setDrawMode(kAliasing);
        context->drawRect(updateRect, kDrawFilled);
    }
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect oldClip;
    context->getClipRect(oldClip);
    CRect clip = updateRect;
    clip.bound(m_size);
    clip.bound(oldClip);
    if (clip.isEmpty()) {
        setDirty(false);
        return;
    }
    const float oldAlpha = context->getGlobalAlpha();
    context->setGlobalAlpha(oldAlpha * getAlphaValue());
    context->setClipRect(clip);
    context->saveGlobalState();
    drawBackgroundRect(context, clip);
    context->restoreGlobalState();
    {
        CDrawContext::Transform transform(*context, m_size.getTopLeft());
        // The same clip as the children see it. A container at (100, 50) to (300, 250) updated
        // with (0, 0) to (150, 100) clips to (100, 50) to (150, 100), which here becomes (0, 0) to
        // (50, 50).
        CRect local = clip;
        local.offset(-m_size.left, -m_size.top);
        // A child may remove views while it draws.
        const std::vector<CView*> children = m_children;
        for (CView* child : children) {
            if (!child->isVisible() || !child->checkUpdate(local))
                continue;
            CRect childClip = child->getViewSize();
            childClip.bound(local);
            if (childClip.isEmpty())
                continue;
            context->saveGlobalState();
            context->setClipRect(childClip);
            child->drawRect(context, childClip);
            context->restoreGlobalState();
        }
    }
    context->setGlobalAlpha(oldAlpha);
    // The transform ended with the block above, so the old clip is set in the coordinates it was
    // read in.
    context->setClipRect(oldClip);
    setDirty(false);
}

void CViewContainer::invalidRect(const CRect& rect)
{
    if (!isAttached() || !isVisible() || !getParentView())
        return;
    CRect parentRect = rect;
    parentRect.offset(m_size.left, m_size.top);
    parentRect.bound(m_size);
    if (!parentRect.isEmpty())
        getParentView()->invalidRect(parentRect);
}

bool CViewContainer::isDirty() const
{
    if (CView::isDirty())
        return true;
    for (CView* child : m_children) {
        if (child->isVisible() && child->isDirty())
            return true;
    }
    return false;
}

void CViewContainer::invalidateDirtyViews()
{
    if (!isVisible())
        return;
    // Asks for this view's own mark alone; the override would also answer for children. Marks stay
    // set here and are cleared by drawRect.
    if (CView::isDirty()) {
        invalid();
        return;
    }
    const std::vector<CView*> children = m_children;
    for (CView* child : children) {
        if (!child->isVisible())
            continue;
        if (auto* container = dynamic_cast<CViewContainer*>(child))
            container->invalidateDirtyViews();
        else if (child->isDirty())
            child->invalid();
    }
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CPoint local = toChildCoordinates(where);
    const std::vector<CView*> children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local, buttons))
            continue;
        if (!isChild(child))
            continue;
        // Keeps the child alive if its handler removes it from the container.
        SharedPointer<CView> guard(child);
        CPoint childPoint = local;
        const CMouseEventResult result = child->onMouseDown(childPoint, buttons);
        if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
            continue;
        // Only this answer captures the press. Other accepting answers end the search without
        // sending later moves or the release to the child, and a child removed by its own handler
        // is not remembered.
        if (result == kMouseEventHandled && isChild(child))
            m_mouseDownView = child;
        return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (!m_mouseDownView)
        return kMouseEventNotHandled;
    SharedPointer<CView> guard(m_mouseDownView);
    CPoint local = toChildCoordinates(where);
    // No hit test: the release reaches the child even outside its rectangle. Its answer is
    // ignored, since the press ends either way.
    m_mouseDownView->onMouseUp(local, buttons);
    m_mouseDownView = nullptr;
    return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!m_mouseDownView)
        return kMouseEventNotHandled;
    SharedPointer<CView> guard(m_mouseDownView);
    CPoint local = toChildCoordinates(where);
    const CMouseEventResult result = m_mouseDownView->onMouseMoved(local, buttons);
    // A child without a move handler answers not implemented and keeps the press; other refusals
    // give it up, so the release no longer goes to it.
    if (result != kMouseEventHandled && result != kMouseEventNotImplemented) {
        m_mouseDownView = nullptr;
        return kMouseEventNotHandled;
    }
    return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseCancel()
{
    if (!m_mouseDownView)
        return kMouseEventNotHandled;
    SharedPointer<CView> guard(m_mouseDownView);
    // Cleared before the call, so a handler that leads back here finds no press to cancel again.
    CView* view = std::exchange(m_mouseDownView, nullptr);
    view->onMouseCancel();
    return kMouseEventHandled;
}

void CViewContainer::clearMouseDownView()
{
    // Forgets the press down the whole chain of nested containers; unlike onMouseCancel, no view
    // is told.
    if (auto* inner = dynamic_cast<CViewContainer*>(m_mouseDownView))
        inner->clearMouseDownView();
    m_mouseDownView = nullptr;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
    const CButtonState& buttons)
{
    const CPoint local = toChildCoordinates(where);
    const std::vector<CView*> children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->getMouseableArea().pointInside(local))
            continue;
        SharedPointer<CView> guard(child);
        if (child->onWheel(local, axis, distance, buttons))
            return true;
    }
    return false;
}

void CViewContainer::parentSizeChanged()
{
    const std::vector<CView*> children = m_children;
    for (CView* child : children)
        child->parentSizeChanged();
}

bool CViewContainer::attached(CView* parent)
{
    // This container goes first: children take their frame from it.
    if (!CView::attached(parent))
        return false;
    const std::vector<CView*> children = m_children;
    for (CView* child : children)
        child->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    if (!isAttached())
        return false;
    m_mouseDownView = nullptr;
    const std::vector<CView*> children = m_children;
    // Children go first, while this container still knows its frame. Each child's removed clears
    // its parent link, which the next loop sets again.
    for (CView* child : children)
        child->removed(this);
    // Children keep their container while it is detached.
    for (CView* child : children)
        child->m_parentView = this;
    return CView::removed(parent);
}

bool CViewContainer::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CViewContainer") == 0 || CView::isTypeOf(name);
}

} // namespace VSTGUI
