#pragma once
// One private X server for a whole test program, with the windows a host
// would make: a parent window per test, and what a plug-in put inside it.

#include "tests/vstgui/PrivateXServer.h"

// Before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <utility>

namespace TestX {

class SharedDisplay {
public:
    static SharedDisplay& shared()
    {
        static SharedDisplay display;
        return display;
    }
    bool available() const { return m_display != nullptr; }
    Display* display() const { return m_display; }

    Window makeParent(int width = 800, int height = 600)
    {
        Window parent = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, unsigned(width),
            unsigned(height), 0, 0, 0);
        XMapWindow(m_display, parent);
        XSync(m_display, False);
        return parent;
    }
    void destroy(Window window)
    {
        XDestroyWindow(m_display, window);
        XSync(m_display, False);
    }
    // The editor's window inside the parent.
    Window childOf(Window parent)
    {
        Window root = 0, parentOfChildren = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(m_display, parent, &root, &parentOfChildren, &children, &count);
        const Window child = count ? children[count - 1] : 0;
        if (children)
            XFree(children);
        return child;
    }
    std::pair<unsigned, unsigned> sizeOf(Window window)
    {
        XSync(m_display, False);
        XWindowAttributes attributes {};
        XGetWindowAttributes(m_display, window, &attributes);
        return { unsigned(attributes.width), unsigned(attributes.height) };
    }

private:
    SharedDisplay()
    {
        if (m_server.start("2400x1600x24"))
            m_display = XOpenDisplay(nullptr);
    }
    ~SharedDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    PrivateXServer m_server;
    Display* m_display = nullptr;
};

} // namespace TestX
