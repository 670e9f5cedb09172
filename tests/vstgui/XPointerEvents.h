#pragma once
// Button presses, releases and pointer moves sent to a window with
// XSendEvent, as the X server would deliver the user's mouse.

#include <X11/Xlib.h>

namespace TestX {

// type: ButtonPress, ButtonRelease or MotionNotify; state: the buttons and
// modifiers held (Button1Mask while dragging or releasing button 1).
inline void sendPointer(Display* display, Window window, int type, int x, int y, unsigned button, unsigned state,
    Time time)
{
    XEvent event {};
    long mask = 0;
    if (type == MotionNotify) {
        event.xmotion.type = MotionNotify;
        event.xmotion.window = window;
        event.xmotion.x = x;
        event.xmotion.y = y;
        event.xmotion.state = state;
        event.xmotion.time = time;
        event.xmotion.same_screen = True;
        mask = PointerMotionMask;
    } else {
        event.xbutton.type = type;
        event.xbutton.window = window;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = button;
        event.xbutton.state = state;
        event.xbutton.time = time;
        event.xbutton.same_screen = True;
        mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    }
    XSendEvent(display, window, False, mask, &event);
    XFlush(display);
}

} // namespace TestX
