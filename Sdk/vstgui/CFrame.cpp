/*
 * Forms the root of the view tree: it takes input from the platform window, passes it to views,
 * runs timers and repaints what has changed. Input arrives through the platformOn methods, which
 * hold a reference to the frame and call the event handlers; these try the popup first, then the
 * modal view or a view that holds the mouse, then the ordinary children. Changes collect in
 * m_invalidRects until render draws them into the back buffer and presents it. Focus, hover and
 * pressed views are plain pointers, so onViewRemoved has to clear them when a view leaves.
 */
#include "Sdk/vstgui/CFrame.h"

#include <chrono>

namespace VSTGUI {

namespace {

// Views under the mouse from the outermost to the innermost, limited to
// mouse-enabled, visible views.
void viewsUnder(CView* root, const CPoint& where, std::vector<CView*>& views)
{
    if (!root || !root->isVisible() || !root->getMouseEnabled() || !root->getMouseableArea().pointInside(where))
        return;
    // The root goes in before its children, which gives the outer-to-inner order that the enter
    // and exit events depend on.
    views.push_back(root);
    if (auto* container = dynamic_cast<CViewContainer*>(root))
        container->getViewsAt(where, views, true);
}

} // namespace

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor)
    : CViewContainer(size)
    , m_editor(editor)
{
    // The frame is its own root and counts as attached from construction on, whether or not a
    // window is opened.
    m_frame = this;
    m_attached = true;
    // The whole area starts out invalid, so the first render paints everything.
    m_invalidRects.push_back(m_size);
}

// Popup, hover list and modal view go while the frame is still whole. Hover and focus are dropped
// without onMouseExited or looseFocus calls from here, and timers lose their pointer to this frame
// before it disappears.
CFrame::~CFrame()
{
    setPopupView(nullptr);
    clearMouseViews(false);
    if (m_modalView) {
        CView* modal = std::exchange(m_modalView, nullptr);
        CViewContainer::removeView(modal, false);
        modal->forget();
    }
    m_focusView = nullptr;
    removeAll(true);
    for (CVSTGUITimer* timer : m_timers)
        timer->setHostFrame(nullptr);
    m_platform.reset();
    m_attached = false;
    m_frame = nullptr;
}

// Fails without a parent window and when a window is already open; after close() the frame can be
// opened again.
bool CFrame::open(void* parentWindow, PlatformType /*type*/)
{
    if (m_platform || !parentWindow)
        return false;
    m_platform = createX11PlatformFrame(this, reinterpret_cast<unsigned long>(parentWindow));
    if (!m_platform)
        return false;
    invalid();
    return true;
}

void CFrame::close()
{
    m_platform.reset();
}

// Milliseconds from m_clock when one is set, else from the steady clock, which does not jump when
// the system time is changed. The starting point is arbitrary, so differences are what counts.
uint64_t CFrame::now() const
{
    if (m_clock)
        return m_clock();
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CFrame::idle()
{
    // Event handlers, timers and the editor may call idle again; such a nested call returns at
    // once, and the outer pass goes on.
    if (m_inIdle)
        return;
    // A handler may give up the last outside reference to the frame; this one keeps it alive until
    // render is through.
    SharedPointer<CFrame> guard(this);
    m_inIdle = true;
    if (m_platform)
        m_platform->processEvents();
    fireTimers();
    if (m_editor)
        m_editor->doIdleStuff();
    m_inIdle = false;
    render();
}

// The part of idle without window events and editor work. It does not look at m_inIdle, so it also
// works from inside an idle pass.
void CFrame::serviceTimersAndRedraw()
{
    SharedPointer<CFrame> guard(this);
    fireTimers();
    render();
}

// Timers are gathered with references before the first tick, because a tick may remove views or
// timers and so change the lists being walked. A timer added by a tick waits for the next pass.
void CFrame::fireTimers()
{
    std::vector<SharedPointer<CVSTGUITimer>> timers;
    auto collect = [&timers](CView* view) {
        for (CVSTGUITimer* timer : view->getTimers())
            timers.emplace_back(timer);
    };
    forEachView(this, collect);
    // The popup is not among the frame's children, so the walk above misses its timers.
    if (m_popupView)
        forEachView(m_popupView, collect);
    for (CVSTGUITimer* timer : m_timers)
        timers.emplace_back(timer);
    // Read once, so that all timers of a pass see the same time.
    const uint64_t nowMs = now();
    for (const auto& timer : timers)
        timer->tick(nowMs);
}

void CFrame::addTimer(CVSTGUITimer* timer)
{
    if (!timer || std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end())
        return;
    m_timers.push_back(timer);
    timer->setHostFrame(this);
}

void CFrame::removeTimer(CVSTGUITimer* timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
    // A timer that has meanwhile gone to another frame keeps that one as its host.
    if (timer && timer->getHostFrame() == this)
        timer->setHostFrame(nullptr);
}

// Works without a window too: the back buffer is painted, and just the present step is left out.
void CFrame::render()
{
    invalidateDirtyViews();
    if (m_popupView && m_popupView->isDirty())
        m_popupView->invalid();
    if (m_invalidRects.empty())
        return;
    // Rounded up so that a part pixel at the edge has room: a width of 300.5 gives 301. The
    // minimum of 1 keeps an empty frame from asking for a surface without pixels.
    const int32_t width = std::max(1, static_cast<int32_t>(std::ceil(m_size.getWidth())));
    const int32_t height = std::max(1, static_cast<int32_t>(std::ceil(m_size.getHeight())));
    if (!m_backBuffer || m_backBuffer->getWidth() != width || m_backBuffer->getHeight() != height)
        m_backBuffer = owned(new IPlatformBitmap(width, height));
    std::vector<CRect> areas;
    // Swapped out before drawing: an area invalidated by a view while it draws lands in the fresh
    // list and is painted by the next render.
    areas.swap(m_invalidRects);
    auto context = owned(new CDrawContext(m_backBuffer->getSurface(), CRect(0, 0, width, height)));
    context->setTextRectRule(m_textRule);
    for (CRect& area : areas) {
        // Grown outwards to whole pixels, so 10.4 to 20.2 becomes 10 to 21 and no edge pixel is
        // half repainted. The change is made in place, so present gets the rounded areas.
        area = CRect(std::floor(area.left), std::floor(area.top), std::ceil(area.right), std::ceil(area.bottom));
        area.bound(CRect(0, 0, width, height));
        if (area.isEmpty())
            continue;
        context->saveGlobalState();
        context->setClipRect(area);
        // Cleared first, since a translucent background would otherwise build up over the previous
        // picture with each repaint.
        context->clearRect(area);
        drawRect(context, area);
        // Takes the clip back, so that it does not carry over to the next area.
        context->restoreGlobalState();
    }
    context->endDraw();
    if (m_platform)
        m_platform->present(areas, *m_backBuffer);
}

// Adds to the next render's work, cut to the frame's size. An overlapping area grows the first
// entry it meets; the grown entry is not compared with the others, so entries may overlap one
// another.
void CFrame::invalidRect(const CRect& rect)
{
    CRect area = rect;
    area.bound(m_size);
    if (area.isEmpty())
        return;
    for (CRect& existing : m_invalidRects) {
        if (existing.rectOverlap(area)) {
            existing.unite(area);
            return;
        }
    }
    // Many small areas cost more than one larger one.
    if (m_invalidRects.size() >= 32) {
        CRect all = area;
        for (const CRect& existing : m_invalidRects)
            all.unite(existing);
        // With 32 entries kept, a further separate area folds all 33 into a single rectangle.
        m_invalidRects.assign(1, all);
        return;
    }
    m_invalidRects.push_back(area);
}

void CFrame::drawBackgroundRect(CDrawContext* context, const CRect& updateRect)
{
    context->setFillColor(getBackgroundColor());
    context->setDrawMode(kAliasing);
    context->drawRect(updateRect, kDrawFilled);
    if (getBackground())
        getBackground()->draw(context, m_size, CPoint(0, 0));
}

// The popup is drawn after the children and therefore on top of them, clipped to the part of it
// that lies in the updated area.
void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CViewContainer::drawRect(context, updateRect);
    if (m_popupView && m_popupView->isVisible() && m_popupView->checkUpdate(updateRect)) {
        CRect clip = m_popupView->getViewSize();
        clip.bound(updateRect);
        context->saveGlobalState();
        context->setClipRect(clip);
        m_popupView->drawRect(context, clip);
        context->restoreGlobalState();
    }
}

void CFrame::setViewSize(const CRect& rect, bool invalidate)
{
    CViewContainer::setViewSize(rect, invalidate);
    if (invalidate)
        invalid();
}

// The editor is asked first, then the window, and the frame's own size changes once both agree.
// False also means that the size was already the one asked for.
bool CFrame::setSize(CCoord width, CCoord height)
{
    if (width == m_size.getWidth() && height == m_size.getHeight())
        return false;
    CRect newSize = m_size;
    newSize.setWidth(width);
    newSize.setHeight(height);
    if (m_editor && !m_editor->beforeSizeChange(newSize, m_size))
        return false;
    if (m_platform && !m_platform->setSize(newSize))
        return false;
    setViewSize(newSize);
    return true;
}

// Modal views do not stack: a second one is refused until the first is taken away with null. Each
// change ends the current hover and press, so that no view behind goes on receiving a drag begun
// before.
bool CFrame::setModalView(CView* view)
{
    if (view && m_modalView)
        return false;
    if (m_modalView) {
        CView* old = std::exchange(m_modalView, nullptr);
        if (m_modalMouseDownView == old || (m_modalMouseDownView && !isChild(m_modalMouseDownView, true)))
            m_modalMouseDownView = nullptr;
        CViewContainer::removeView(old, false);
        old->forget();
    }
    m_modalMouseDownView = nullptr;
    clearMouseViews(true);
    clearMouseDownView();
    if (!view)
        return true;
    if (!CViewContainer::addView(view))
        return false;
    // The frame's own reference, given back when the modal view is taken away or the frame is
    // destroyed.
    view->remember();
    m_modalView = view;
    view->invalid();
    // The mouse may already rest over the new view, which then gets its enter event without
    // waiting for a move.
    if (m_mousePositionKnown)
        checkMouseViews(m_mousePosition, m_currentButtons);
    return true;
}

bool CFrame::removeView(CView* view, bool withForget)
{
    if (view && view == m_modalView) {
        // The frame's own reference is the one a modal view is held by.
        SharedPointer<CView> held(view);
        setModalView(nullptr);
        if (!withForget)
            view->remember();
        return true;
    }
    return CViewContainer::removeView(view, withForget);
}

void CFrame::setFocusView(CView* view)
{
    if (view == m_focusView)
        return;
    // The new view is stored before the old one hears of its loss, so looseFocus sees the new
    // state. The pointer is read again afterwards, as that call may have changed it.
    CView* old = std::exchange(m_focusView, view);
    if (old)
        old->looseFocus();
    if (m_focusView) {
        m_focusView->takeFocus();
        if (m_platform)
            m_platform->takeKeyboardFocus();
    }
}

void CFrame::setCursor(CCursorType cursor)
{
    m_cursor = cursor;
    if (m_platform)
        m_platform->setCursor(cursor);
}

// False before the first mouse event and after the mouse has left the window; where is then left
// as it was.
bool CFrame::getCurrentMouseLocation(CPoint& where) const
{
    if (!m_mousePositionKnown)
        return false;
    where = m_mousePosition;
    return true;
}

void CFrame::beginEdit(int32_t tag)
{
    if (m_editor)
        m_editor->beginEdit(tag);
}

void CFrame::endEdit(int32_t tag)
{
    if (m_editor)
        m_editor->endEdit(tag);
}

// A popup stands outside the list of children, so the frame attaches, removes and counts it by
// hand. Opening one first sends exit events to the hovered views, since it takes the mouse for
// itself.
void CFrame::setPopupView(CView* view)
{
    if (view == m_popupView)
        return;
    if (m_popupView) {
        // Invalidated while it is still the popup, so that its area is repainted without it.
        m_popupView->invalid();
        CView* old = std::exchange(m_popupView, nullptr);
        old->removed(this);
        old->forget();
    }
    if (view) {
        clearMouseViews(true);
        m_popupView = view;
        view->remember();
        view->attached(this);
        view->invalid();
    }
}

bool CFrame::runModalLoop(const std::function<bool()>& done)
{
    if (!m_platform)
        return false;
    SharedPointer<CFrame> guard(this);
    return m_platform->runModalLoop(done);
}

// Clears the frame's plain pointers to the view; without this the next event could reach a
// destroyed one.
void CFrame::onViewRemoved(CView* view)
{
    if (view == this)
        return;
    if (view == m_focusView)
        m_focusView = nullptr;
    if (view == m_modalMouseDownView)
        m_modalMouseDownView = nullptr;
    m_mouseViews.erase(std::remove(m_mouseViews.begin(), m_mouseViews.end(), view), m_mouseViews.end());
}

// A hidden view leaves the hover list without an exit event, but it keeps the focus if it has it.
void CFrame::onViewHidden(CView* view)
{
    m_mouseViews.erase(std::remove(m_mouseViews.begin(), m_mouseViews.end(), view), m_mouseViews.end());
}

void CFrame::clearMouseViews(bool sendExit)
{
    std::vector<CView*> views;
    // Emptied before the exit events, so a handler that looks at the frame finds nothing hovered.
    views.swap(m_mouseViews);
    if (!sendExit)
        return;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        SharedPointer<CView> guard(*it);
        CPoint where = m_mousePosition;
        (*it)->frameToLocal(where);
        (*it)->onMouseExited(where, m_currentButtons);
    }
}

// Compares the views under the mouse with those entered before. Going from panel, group, knob to
// panel, label exits knob and then group and enters label; panel gets no event.
void CFrame::checkMouseViews(const CPoint& where, const CButtonState& buttons)
{
    if (m_popupView)
        return;
    std::vector<CView*> now;
    if (m_modalView) {
        // While a view is modal, no view outside it can be entered.
        viewsUnder(m_modalView, where, now);
    } else {
        getViewsAt(where, now, true);
    }
    // Leave the views no longer under the mouse, innermost first.
    const std::vector<CView*> before = m_mouseViews;
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (std::find(now.begin(), now.end(), *it) != now.end())
            continue;
        // An earlier exit handler may have removed or hidden this view, in which case it is gone
        // from m_mouseViews and is skipped.
        if (std::find(m_mouseViews.begin(), m_mouseViews.end(), *it) == m_mouseViews.end())
            continue;
        m_mouseViews.erase(std::remove(m_mouseViews.begin(), m_mouseViews.end(), *it), m_mouseViews.end());
        SharedPointer<CView> guard(*it);
        CPoint local = where;
        (*it)->frameToLocal(local);
        (*it)->onMouseExited(local, buttons);
    }
    // Enter the new ones, outermost first.
    for (CView* view : now) {
        if (std::find(m_mouseViews.begin(), m_mouseViews.end(), view) != m_mouseViews.end())
            continue;
        m_mouseViews.push_back(view);
        SharedPointer<CView> guard(view);
        CPoint local = where;
        view->frameToLocal(local);
        view->onMouseEntered(local, buttons);
    }
    // Keep the outer-to-inner order of the current chain.
    std::vector<CView*> ordered;
    // New views were appended at the end: going from panel, label to panel, group, label leaves
    // panel, label, group, which is sorted back here.
    for (CView* view : now) {
        if (std::find(m_mouseViews.begin(), m_mouseViews.end(), view) != m_mouseViews.end())
            ordered.push_back(view);
    }
    m_mouseViews = ordered;
}

// A press outside is reported to the modal view. If that closes it, the same press goes on to the
// ordinary children; if a modal view remains, the press stops here.
CMouseEventResult CFrame::routeToModalView(CPoint& where, const CButtonState& buttons)
{
    CView* modal = m_modalView;
    SharedPointer<CView> guard(modal);
    if (!modal->isVisible() || !modal->getMouseEnabled() || !modal->hitTest(where, buttons)) {
        CPoint local = where;
        modal->onMouseDownOutside(local, buttons);
        if (m_modalView)
            return kMouseEventNotHandled;
        return CViewContainer::onMouseDown(where, buttons);
    }
    CPoint local = where;
    const CMouseEventResult result = modal->onMouseDown(local, buttons);
    // The press is tied to the view if it is still the modal one after handling it. Later moves
    // and the release then go to it even outside its area.
    if (result == kMouseEventHandled && m_modalView == modal)
        m_modalMouseDownView = modal;
    return result;
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    m_mousePosition = where;
    m_mousePositionKnown = true;
    // An open popup gets the press wherever it falls, and nothing behind it sees the event.
    if (m_popupView) {
        SharedPointer<CView> guard(m_popupView);
        CPoint local = where;
        m_popupView->onMouseDown(local, buttons);
        return kMouseEventHandled;
    }
    // A click elsewhere ends the editing of the focus view.
    if (m_focusView) {
        CPoint local = where;
        m_focusView->frameToLocal(local);
        // Focus ends before the press is routed, so the old view has finished its editing when the
        // clicked view reacts.
        if (!m_focusView->getViewSize().pointInside(local))
            setFocusView(nullptr);
    }
    if (m_modalView)
        return routeToModalView(where, buttons);
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    m_mousePosition = where;
    if (m_popupView) {
        SharedPointer<CView> guard(m_popupView);
        CPoint local = where;
        m_popupView->onMouseUp(local, buttons);
        return kMouseEventHandled;
    }
    CMouseEventResult result = kMouseEventNotHandled;
    if (m_modalMouseDownView) {
        SharedPointer<CView> guard(m_modalMouseDownView);
        // Taken out before the call, so the press already counts as over when the handler runs.
        CView* view = std::exchange(m_modalMouseDownView, nullptr);
        CPoint local = where;
        view->frameToLocal(local);
        view->onMouseUp(local, buttons);
        result = kMouseEventHandled;
    } else {
        result = CViewContainer::onMouseUp(where, buttons);
    }
    // Hover is not followed during a drag, so the views under the mouse are brought up to date at
    // release, with the modifiers but without the buttons.
    checkMouseViews(where, CButtonState(buttons.getModifierState()));
    return result;
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    m_mousePosition = where;
    m_mousePositionKnown = true;
    if (m_popupView) {
        SharedPointer<CView> guard(m_popupView);
        CPoint local = where;
        m_popupView->onMouseMoved(local, buttons);
        return kMouseEventHandled;
    }
    if (m_modalMouseDownView) {
        SharedPointer<CView> guard(m_modalMouseDownView);
        CPoint local = where;
        m_modalMouseDownView->frameToLocal(local);
        const CMouseEventResult result = m_modalMouseDownView->onMouseMoved(local, buttons);
        // Any other answer ends the tie: the view gets no more moves from this press, nor its
        // release.
        if (result != kMouseEventHandled && result != kMouseEventNotImplemented)
            m_modalMouseDownView = nullptr;
        return kMouseEventHandled;
    }
    // A drag that began in an ordinary child stays with it, and hover is left alone.
    if (getMouseDownView())
        return CViewContainer::onMouseMoved(where, buttons);
    checkMouseViews(where, buttons);
    // Hover moves go to the views under the mouse, innermost first, without
    // the mouse buttons, until one handles them.
    const CButtonState modifiers(buttons.getModifierState());
    // Walked as a copy, since a handler may change the list; the check inside skips views that
    // have dropped out meanwhile.
    const std::vector<CView*> views = m_mouseViews;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (std::find(m_mouseViews.begin(), m_mouseViews.end(), *it) == m_mouseViews.end())
            continue;
        SharedPointer<CView> guard(*it);
        CPoint local = where;
        (*it)->frameToLocal(local);
        const CMouseEventResult result = (*it)->onMouseMoved(local, modifiers);
        if (result == kMouseEventHandled || result == kMouseMoveEventHandledButDontNeedMoreEvents)
            return kMouseEventHandled;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CFrame::onMouseExited(CPoint& /*where*/, const CButtonState& /*buttons*/)
{
    // During a drag the hover list stays as it is, and the release sorts it out.
    if (!getMouseDownView() && !m_modalMouseDownView)
        clearMouseViews(true);
    m_mousePositionKnown = false;
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const CButtonState& buttons)
{
    m_mousePosition = where;
    m_mousePositionKnown = true;
    if (m_popupView) {
        SharedPointer<CView> guard(m_popupView);
        return m_popupView->onWheel(where, axis, distance, buttons);
    }
    if (m_modalView) {
        // Outside the modal view the wheel does nothing, so the views behind it cannot be
        // scrolled.
        if (!m_modalView->isVisible() || !m_modalView->getMouseableArea().pointInside(where))
            return false;
        SharedPointer<CView> guard(m_modalView);
        return m_modalView->onWheel(where, axis, distance, buttons);
    }
    return CViewContainer::onWheel(where, axis, distance, buttons);
}

// An answer of -1 means unused. The focus view is asked before the modal view, which is left out
// when it has the focus itself, so it does not get the same key twice.
int32_t CFrame::onKeyDown(VstKeyCode& key)
{
    if (m_popupView) {
        SharedPointer<CView> guard(m_popupView);
        return m_popupView->onKeyDown(key);
    }
    if (m_focusView) {
        SharedPointer<CView> guard(m_focusView);
        const int32_t result = m_focusView->onKeyDown(key);
        if (result != -1)
            return result;
    }
    if (m_modalView && m_modalView != m_focusView) {
        SharedPointer<CView> guard(m_modalView);
        return m_modalView->onKeyDown(key);
    }
    return -1;
}

int32_t CFrame::onKeyUp(VstKeyCode& key)
{
    if (m_focusView) {
        SharedPointer<CView> guard(m_focusView);
        return m_focusView->onKeyUp(key);
    }
    return -1;
}

// Finds double clicks before passing the press on. Three quick presses of one button at one spot
// come out as single, double, single.
void CFrame::platformOnMouseDown(const CPoint& where, CButtonState buttons, uint64_t timeMs)
{
    SharedPointer<CFrame> guard(this);
    // Compared without the modifiers, so pressing a modifier key between two clicks does not part
    // them.
    const int32_t button = buttons.getButtonState();
    const bool nearby = std::abs(where.x - m_lastPressPosition.x) <= kDoubleClickDistance
        && std::abs(where.y - m_lastPressPosition.y) <= kDoubleClickDistance;
    int32_t state = buttons();
    // The order of the times is tested before the subtraction: they are unsigned, and an earlier
    // timeMs would wrap round to a huge difference.
    if (button == m_lastPressButton && m_lastPressButton != 0 && nearby && timeMs >= m_lastPressTimeMs
        && timeMs - m_lastPressTimeMs <= kDoubleClickTimeMs) {
        state |= kDoubleClick;
        // A third press starts a new pair.
        m_lastPressButton = 0;
    } else {
        m_lastPressButton = button;
    }
    m_lastPressTimeMs = timeMs;
    m_lastPressPosition = where;
    m_currentButtons = CButtonState(state);
    CPoint point = where;
    onMouseDown(point, CButtonState(state));
}

void CFrame::platformOnMouseUp(const CPoint& where, CButtonState buttons)
{
    SharedPointer<CFrame> guard(this);
    // The frame remembers just the modifiers, as the button is up now, while the handler still
    // gets the full state and can tell which button was released.
    m_currentButtons = CButtonState(buttons.getModifierState());
    CPoint point = where;
    onMouseUp(point, buttons);
}

void CFrame::platformOnMouseMoved(const CPoint& where, CButtonState buttons)
{
    SharedPointer<CFrame> guard(this);
    m_currentButtons = buttons;
    CPoint point = where;
    onMouseMoved(point, buttons);
}

void CFrame::platformOnMouseExited()
{
    SharedPointer<CFrame> guard(this);
    // The platform gives no position here, so the last known one stands in.
    CPoint point = m_mousePosition;
    onMouseExited(point, m_currentButtons);
}

void CFrame::platformOnWheel(const CPoint& where, CMouseWheelAxis axis, float distance, CButtonState buttons)
{
    SharedPointer<CFrame> guard(this);
    onWheel(where, axis, distance, buttons);
}

int32_t CFrame::platformOnKeyDown(VstKeyCode& key)
{
    SharedPointer<CFrame> guard(this);
    return onKeyDown(key);
}

int32_t CFrame::platformOnKeyUp(VstKeyCode& key)
{
    SharedPointer<CFrame> guard(this);
    return onKeyUp(key);
}

bool CFrame::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CFrame") == 0 || CViewContainer::isTypeOf(name);
}

} // namespace VSTGUI
