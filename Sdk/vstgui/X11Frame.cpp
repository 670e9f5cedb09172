// The X11 back end: a child window inside the host's window, on a display
// connection of our own. The plug-in starts no thread, so the window's
// events are read inside the host's idle calls (and inside nested loops of
// open pop-up lists); drawing goes to the frame's back buffer and the
// redrawn areas are then copied to the window.

#include "Sdk/vstgui/CFrame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <poll.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace VSTGUI {

namespace {

// Xlib has one error handler per process, without user data, and its
// default ends the process. The host may destroy its window, and so ours,
// before it closes the editor: until the DestroyNotify is read, our drawing,
// cursor and resize requests then fail on a window that is gone. So while
// any of our displays is open a handler of ours stands in front of the one
// that was there (the host's or Xlib's): an error on one of our displays is
// counted for that display, any other error goes on to that handler.
class XErrorRouter {
public:
    // Has to run before the first request that may fail on the display, or that error reaches the
    // earlier handler.
    static void attach(Display* display)
    {
        std::lock_guard<std::mutex> lock(mutex());
        if (displays().empty()) {
            const XErrorHandler previous = XSetErrorHandler(handle);
            // Our handler can still be installed here if someone who had replaced it put it back
            // after the last detach. Remembering it as its own predecessor would make handle()
            // call itself without end.
            if (previous != handle)
                previousHandler() = previous;
        }
        displays()[display] = 0;
    }
    // Once the display is erased its errors go on to the earlier handler, so outstanding requests
    // should be synchronised first, as ~X11Frame does.
    static void detach(Display* display)
    {
        std::lock_guard<std::mutex> lock(mutex());
        displays().erase(display);
        if (displays().empty()) {
            // Handed back only when nobody put another handler in front of ours.
            const XErrorHandler current = XSetErrorHandler(previousHandler());
            // Xlib reveals the current handler only by replacing it. If the one that came back is
            // not ours, somebody installed it later, so it is put back.
            if (current != handle)
                XSetErrorHandler(current);
        }
    }
    // Errors seen on the display so far (after the requests sent are answered).
    static int errors(Display* display)
    {
        // Has to come before the lock: XSync may run handle() on this thread, which takes the same
        // non-recursive mutex and would deadlock.
        XSync(display, False);
        std::lock_guard<std::mutex> lock(mutex());
        const auto found = displays().find(display);
        // A display that is not attached reports 0.
        return found == displays().end() ? 0 : found->second;
    }

private:
    // Called by Xlib while it reads replies or events, so it just counts and sends no requests of
    // its own.
    static int handle(Display* display, XErrorEvent* error)
    {
        XErrorHandler passOn = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex());
            const auto found = displays().find(display);
            if (found != displays().end()) {
                ++found->second;
                return 0;
            }
            // Copied under the lock but called after its release, so a foreign handler does not
            // run with our mutex held.
            passOn = previousHandler();
        }
        return passOn ? passOn(display, error) : 0;
    }
    // These function-local statics are created at first use and shared by the editors of the
    // process, with the mutex guarding the other two.
    static std::mutex& mutex()
    {
        static std::mutex lock;
        return lock;
    }
    static std::map<Display*, int>& displays()
    {
        static std::map<Display*, int> open;
        return open;
    }
    static XErrorHandler& previousHandler()
    {
        static XErrorHandler previous = nullptr;
        return previous;
    }
};

// Whether the X calls made on the display since the trap was set failed.
class ScopedXErrorTrap {
public:
    // The constructor synchronises, so failures of earlier requests fall into the starting count.
    // With 2 errors before, m_start is 2, and one failure afterwards makes the count 3.
    explicit ScopedXErrorTrap(Display* display) : m_display(display), m_start(XErrorRouter::errors(display)) {}
    // Costs a round trip to the server. The count does not go down while the display is attached,
    // so a trap that has failed stays failed.
    bool failed() { return XErrorRouter::errors(m_display) != m_start; }

private:
    Display* m_display;
    int m_start;
};

// Whole pixels, truncated as a plug-in reports its size to the host (a
// frame 1555.4 wide sits in a host window 1555 wide). X11 refuses windows of
// zero width or height.
unsigned int windowExtent(CCoord length)
{
    // 1555.4 gives 1555 and 0.3 gives 1. A negative length is also raised to 1 before the cast,
    // which could not represent it as unsigned.
    return static_cast<unsigned int>(std::max(1.0, std::floor(length)));
}

// Mod1 and Mod4 are taken as Alt and the Super key, the usual X mapping. Caps Lock and Num Lock
// bits are ignored.
int32_t modifiersOf(unsigned int state)
{
    int32_t result = 0;
    if (state & ShiftMask)
        result |= kShift;
    if (state & ControlMask)
        result |= kControl;
    if (state & Mod1Mask)
        result |= kAlt;
    if (state & Mod4Mask)
        result |= kApple;
    return result;
}

// Adds the held buttons to the modifiers. The X state mask has no bits for buttons 8 and 9, so
// kButton4 and kButton5 do not show up here.
int32_t buttonsOf(unsigned int state)
{
    int32_t result = modifiersOf(state);
    if (state & Button1Mask)
        result |= kLButton;
    if (state & Button2Mask)
        result |= kMButton;
    if (state & Button3Mask)
        result |= kRButton;
    return result;
}

// Wheel buttons 4 to 7 give 0, so the release that follows each wheel step is not reported as a
// mouse button.
int32_t buttonBit(unsigned int button)
{
    switch (button) {
    case Button1:
        return kLButton;
    case Button2:
        return kMButton;
    case Button3:
        return kRButton;
    case 8:
        return kButton4;
    case 9:
        return kButton5;
    default:
        return 0;
    }
}

// Returns 0 for a key without a virtual code; such a key is then reported through its character,
// if it has one.
unsigned char virtualKeyOf(KeySym keysym)
{
    switch (keysym) {
    case XK_BackSpace:
        return VKEY_BACK;
    case XK_Tab:
    // X usually sends this keysym for Shift+Tab.
    case XK_ISO_Left_Tab:
        return VKEY_TAB;
    case XK_Return:
        return VKEY_RETURN;
    case XK_KP_Enter:
        return VKEY_ENTER;
    case XK_Escape:
        return VKEY_ESCAPE;
    case XK_space:
        return VKEY_SPACE;
    case XK_End:
    case XK_KP_End:
        return VKEY_END;
    case XK_Home:
    case XK_KP_Home:
        return VKEY_HOME;
    case XK_Left:
    case XK_KP_Left:
        return VKEY_LEFT;
    case XK_Up:
    case XK_KP_Up:
        return VKEY_UP;
    case XK_Right:
    case XK_KP_Right:
        return VKEY_RIGHT;
    case XK_Down:
    case XK_KP_Down:
        return VKEY_DOWN;
    case XK_Page_Up:
        return VKEY_PAGEUP;
    case XK_Page_Down:
        return VKEY_PAGEDOWN;
    case XK_Insert:
        return VKEY_INSERT;
    case XK_Delete:
    case XK_KP_Delete:
        return VKEY_DELETE;
    default:
        return 0;
    }
}

// The X cursor font has no diagonal double arrows, so corner shapes stand in for the two diagonal
// resize cursors.
unsigned int cursorShape(CCursorType cursor)
{
    switch (cursor) {
    case kCursorWait:
        return XC_watch;
    case kCursorHSize:
        return XC_sb_h_double_arrow;
    case kCursorVSize:
        return XC_sb_v_double_arrow;
    case kCursorSizeAll:
        return XC_fleur;
    case kCursorNESWSize:
        return XC_bottom_left_corner;
    case kCursorNWSESize:
        return XC_bottom_right_corner;
    case kCursorCopy:
        return XC_plus;
    case kCursorNotAllowed:
        return XC_X_cursor;
    case kCursorHand:
        return XC_hand2;
    case kCursorDefault:
    default:
        return XC_left_ptr;
    }
}

// Owns the display connection, window, cairo surface and cursors, but not the CFrame it reports
// to. Once the window's DestroyNotify is read, m_alive turns false and the public calls that touch
// the window return early.
class X11Frame : public IPlatformFrame {
public:
    // Takes over a display that is already attached to XErrorRouter; the destructor detaches and
    // closes it.
    X11Frame(CFrame* frame, Display* display, Window window, cairo_surface_t* surface)
        : m_frame(frame), m_display(display), m_window(window), m_surface(surface)
    {
    }

    // The order matters: the surface goes before the window it draws on, and the connection that
    // carries these requests is closed last.
    ~X11Frame() override
    {
        cairo_surface_destroy(m_surface);
        for (auto& [shape, cursor] : m_cursors)
            XFreeCursor(m_display, cursor);
        // A window already destroyed along with its parent must not be destroyed again.
        if (m_alive)
            XDestroyWindow(m_display, m_window);
        // Lets late errors arrive while the display is still attached, so they are counted here
        // and not passed to the host's handler.
        XSync(m_display, False);
        XErrorRouter::detach(m_display);
        XCloseDisplay(m_display);
    }

    void processEvents() override
    {
        if (!m_alive)
            return;
        // m_alive is tested again for each event, since dispatch() may just have read the
        // DestroyNotify.
        while (m_alive && XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            dispatch(event);
        }
    }

    // Copies the given areas one to one, with the back buffer's origin at the window's origin.
    void present(const std::vector<CRect>& areas, const IPlatformBitmap& backBuffer) override
    {
        if (!m_alive || areas.empty())
            return;
        cairo_t* cr = cairo_create(m_surface);
        // Replaces the window's pixels; the default operator would blend a translucent back buffer
        // over the old contents.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, backBuffer.getSurface(), 0.0, 0.0);
        for (const CRect& area : areas) {
            // The rectangles form one path that is filled once. They share a winding direction, so
            // overlapping areas are still filled.
            if (!area.isEmpty())
                cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
        }
        cairo_fill(cr);
        cairo_destroy(cr);
        // Cairo's pending drawing goes to Xlib first, then XFlush sends Xlib's buffer to the
        // server without waiting for the next idle call.
        cairo_surface_flush(m_surface);
        XFlush(m_display);
    }

    bool setSize(const CRect& size) override
    {
        if (!m_alive)
            return false;
        const unsigned int width = windowExtent(size.getWidth());
        const unsigned int height = windowExtent(size.getHeight());
        XResizeWindow(m_display, m_window, width, height);
        // Cairo does not notice that the window was resized and would go on clipping to the old
        // size.
        cairo_xlib_surface_set_size(m_surface, static_cast<int>(width), static_cast<int>(height));
        XFlush(m_display);
        return true;
    }

    // Each shape is created at its first use and kept in m_cursors until the frame is destroyed.
    void setCursor(CCursorType type) override
    {
        if (!m_alive)
            return;
        const unsigned int shape = cursorShape(type);
        auto it = m_cursors.find(shape);
        if (it == m_cursors.end())
            it = m_cursors.emplace(shape, XCreateFontCursor(m_display, shape)).first;
        XDefineCursor(m_display, m_window, it->second);
        XFlush(m_display);
    }

    // Keeps events, timers and drawing going until done() is true. Returns false if the window was
    // destroyed meanwhile, so the caller can tell the two endings apart.
    bool runModalLoop(const std::function<bool()>& done) override
    {
        while (m_alive && !done()) {
            processEvents();
            m_frame->serviceTimersAndRedraw();
            // The events or timers just served may have finished the loop or lost the window;
            // checking again avoids a needless wait.
            if (!m_alive || done())
                break;
            // Events that Xlib has already read sit in its own queue, where poll() on the socket
            // cannot see them, so waiting is right only when that queue is empty.
            if (XPending(m_display) == 0) {
                pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
                // Wakes early when data arrives. The 20 ms limit keeps timers served, about 50
                // rounds a second, when no events come.
                poll(&descriptor, 1, 20);
            }
        }
        return m_alive;
    }

    // If the window goes away while focused, focus reverts to its parent. A refused request is
    // counted by XErrorRouter and does not end the process.
    void takeKeyboardFocus() override
    {
        if (!m_alive)
            return;
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XFlush(m_display);
    }

    // The value is an X window id carried in a pointer type; it must not be dereferenced.
    void* getNativeWindow() const override { return reinterpret_cast<void*>(m_window); }

private:
    void dispatch(XEvent& event)
    {
        if (event.xany.window != m_window)
            return;
        switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            // Expose gives an origin and extent while CRect wants edges: x 10 with width 30
            // becomes 10..40.
            m_frame->invalidRect(CRect(e.x, e.y, e.x + e.width, e.y + e.height));
            break;
        }
        case ButtonPress: {
            const XButtonEvent& e = event.xbutton;
            const CPoint where(e.x, e.y);
            const int32_t modifiers = modifiersOf(e.state);
            // Buttons 4 and 5 are the vertical wheel, 6 and 7 the horizontal one.
            if (e.button >= 4 && e.button <= 7) {
                const bool vertical = e.button <= 5;
                // Up (4) and button 6 give +1, down (5) and button 7 give -1, one unit for each
                // wheel click.
                const float distance = (e.button == 4 || e.button == 6) ? 1.0f : -1.0f;
                m_frame->platformOnWheel(where, vertical ? kMouseWheelAxisY : kMouseWheelAxisX, distance,
                    CButtonState(modifiers | (buttonsOf(e.state) & ~modifiers)));
                break;
            }
            // The event's state describes the moment before the press, so the pressed button is
            // missing there and is added from e.button.
            const int32_t button = buttonBit(e.button);
            if (button)
                m_frame->platformOnMouseDown(where, CButtonState(button | modifiers), e.time);
            break;
        }
        case ButtonRelease: {
            const XButtonEvent& e = event.xbutton;
            // On release the state still contains the released button and perhaps others. Taking
            // just its modifiers reports the one button that went up.
            const int32_t button = buttonBit(e.button);
            if (button)
                m_frame->platformOnMouseUp(CPoint(e.x, e.y), CButtonState(button | modifiersOf(e.state)));
            break;
        }
        case MotionNotify: {
            // Only the latest position of a burst of moves matters.
            XEvent latest = event;
            // Each match overwrites latest, and a failed check leaves it alone, so queued moves to
            // x 10, 12 and 15 are reported once, at 15.
            while (XCheckTypedWindowEvent(m_display, m_window, MotionNotify, &latest)) {
            }
            const XMotionEvent& e = latest.xmotion;
            m_frame->platformOnMouseMoved(CPoint(e.x, e.y), CButtonState(buttonsOf(e.state)));
            break;
        }
        // Entering counts as a move, so the frame learns the pointer position before the first
        // motion event.
        case EnterNotify: {
            const XCrossingEvent& e = event.xcrossing;
            m_frame->platformOnMouseMoved(CPoint(e.x, e.y), CButtonState(buttonsOf(e.state)));
            break;
        }
        case LeaveNotify:
            // Pointer grabs produce crossing events with other modes although the pointer has not
            // moved out; those must not end hovering.
            if (event.xcrossing.mode == NotifyNormal)
                m_frame->platformOnMouseExited();
            break;
        case KeyPress:
        case KeyRelease: {
            char text[8] = {};
            KeySym keysym = NoSymbol;
            // One byte less than the buffer is offered, which keeps a terminating zero in text.
            const int length = XLookupString(&event.xkey, text, sizeof(text) - 1, &keysym, nullptr);
            VstKeyCode key;
            key.virt = virtualKeyOf(keysym);
            // Keysyms in this range hold a Unicode code point plus 0x1000000, so 0x10020ac becomes
            // 0x20ac. Other keys use the single Latin-1 byte from XLookupString, leaving out
            // control codes such as the 0x01 from Ctrl+A, and 0x7f.
            if (keysym >= 0x1000100 && keysym <= 0x110ffff)
                key.character = static_cast<int32_t>(keysym - 0x1000000);
            else if (length == 1 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7f)
                key.character = static_cast<unsigned char>(text[0]);
            const unsigned int state = event.xkey.state;
            key.modifier = static_cast<unsigned char>(((state & ShiftMask) ? MODIFIER_SHIFT : 0)
                | ((state & Mod1Mask) ? MODIFIER_ALTERNATE : 0) | ((state & ControlMask) ? MODIFIER_CONTROL : 0));
            // Keys with neither a code nor a character, such as Shift alone, are not reported.
            if (key.virt == 0 && key.character == 0)
                break;
            if (event.type == KeyPress)
                m_frame->platformOnKeyDown(key);
            else
                m_frame->platformOnKeyUp(key);
            break;
        }
        case DestroyNotify:
            // From here on the window id is invalid; processEvents() and runModalLoop() stop at
            // their next check.
            m_alive = false;
            break;
        default:
            break;
        }
    }

    // Not owned; it has to outlive this object's event and modal loop calls.
    CFrame* m_frame;
    Display* m_display;
    Window m_window;
    cairo_surface_t* m_surface;
    // Keyed by cursor font shape, so cursor types that share a shape share one X cursor.
    std::map<unsigned int, Cursor> m_cursors;
    bool m_alive = true;
};

} // namespace

// Returns null after a message on stderr if the display, the parent or the new window fails. On
// success the caller owns the frame and, through it, the connection.
std::unique_ptr<IPlatformFrame> createX11PlatformFrame(CFrame* frame, unsigned long parentWindow)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "Quorin: cannot open the X display for the editor window\n");
        return nullptr;
    }
    const CRect& size = frame->getViewSize();
    const unsigned int width = windowExtent(size.getWidth());
    const unsigned int height = windowExtent(size.getHeight());
    // Comes before the first request that names the host's window, since an invalid id there would
    // otherwise reach a handler that may end the process.
    XErrorRouter::attach(display);
    // Undoes attach and open on the failure paths. Closing the connection also frees whatever the
    // server had created for it.
    const auto refuse = [display] {
        XErrorRouter::detach(display);
        XCloseDisplay(display);
    };
    ScopedXErrorTrap trap(display);
    XWindowAttributes parentAttributes;
    if (!XGetWindowAttributes(display, parentWindow, &parentAttributes) || trap.failed()) {
        refuse();
        std::fprintf(stderr, "Quorin: the host's parent window 0x%lx is not usable\n", parentWindow);
        return nullptr;
    }
    const int screen = XScreenNumberOfScreen(parentAttributes.screen);
    // Visual, depth and colormap all come from the screen's defaults, so they match each other
    // even if the host's window uses a different visual.
    Visual* visual = DefaultVisual(display, screen);
    XSetWindowAttributes attributes{};
    // Without a background the server does not clear exposed areas, which avoids a flash before
    // present() fills them.
    attributes.background_pixmap = None;
    // X needs an explicit border pixel when the depth differs from the parent's, even with a
    // border width of 0.
    attributes.border_pixel = 0;
    attributes.colormap = DefaultColormap(display, screen);
    // StructureNotifyMask brings the DestroyNotify on which m_alive depends.
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask
        | LeaveWindowMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
    const Window window = XCreateWindow(display, parentWindow, 0, 0, width, height, 0, DefaultDepth(display, screen),
        InputOutput, visual, CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
    XMapWindow(display, window);
    // XCreateWindow returns an id at once, even for a request the server later refuses. The
    // synchronising check is what reveals the failure.
    if (trap.failed()) {
        refuse();
        std::fprintf(stderr, "Quorin: cannot create the editor window in 0x%lx\n", parentWindow);
        return nullptr;
    }
    // Starts with the same whole-pixel size as the window; setSize() keeps the two in step
    // afterwards.
    cairo_surface_t* surface = cairo_xlib_surface_create(display, window, visual, static_cast<int>(width),
        static_cast<int>(height));
    XFlush(display);
    return std::make_unique<X11Frame>(frame, display, window, surface);
}

} // namespace VSTGUI
