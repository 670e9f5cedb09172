// The frame in a real X11 window: a private Xvfb server, a parent window of
// the test's own, and events sent with XSendEvent to the frame's child window.

#include "Sdk/vstgui/vstgui.h"
#include "tests/vstgui/GuiTestSupport.h"
#include "tests/vstgui/PrivateXServer.h"

// Before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "tests/vstgui/XPointerEvents.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace VSTGUI;
using GuiTest::RecordingView;

namespace {

// Xlib's default handler would end the test process, and the runner would
// wait for the server it leaves behind; an error fails the test instead.
std::vector<std::string>& xErrors()
{
    static std::vector<std::string> errors;
    return errors;
}

int recordXError(Display* display, XErrorEvent* error)
{
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    xErrors().push_back(std::string(text) + " (request " + std::to_string(int(error->request_code)) + ")");
    return 0;
}

struct Listener : IControlListener {
    void valueChanged(CControl* control) override { values.push_back(control->getValue()); }
    std::vector<float> values;
};

class X11Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.start())
            GTEST_SKIP() << "Xvfb is not available";
        xErrors().clear();
        XSetErrorHandler(recordXError);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);

        frame = new CFrame(CRect(0, 0, 400, 300), nullptr);
        frame->setBackgroundColor(kBlueCColor);
        left = new RecordingView(CRect(0, 0, 200, 150), "left", log);
        right = new RecordingView(CRect(200, 150, 400, 300), "right", log);
        right->colour = kGreenCColor;
        menu = new COptionMenu(CRect(220, 20, 320, 40), &listener, 9);
        menu->setBackColor(kBlackCColor);
        for (const char* entry : {"alpha", "beta", "gamma", "delta"})
            menu->addEntry(entry);
        frame->addView(left);
        frame->addView(right);
        frame->addView(menu);
        ASSERT_TRUE(frame->open(reinterpret_cast<void*>(parent)));
        child = reinterpret_cast<Window>(frame->getSystemWindow());
        pump([] { return false; }, 300);
    }
    void TearDown() override
    {
        // The server takes requests from its clients in its own order: our
        // last events must reach the child before the frame destroys it.
        if (display)
            XSync(display, False);
        if (frame)
            frame->forget();
        if (display) {
            if (parent)
                XDestroyWindow(display, parent);
            XSync(display, False);
            XCloseDisplay(display);
        }
        const std::vector<std::string>& errors = xErrors();
        EXPECT_TRUE(errors.empty()) << "first X error: " << (errors.empty() ? std::string() : errors.front());
    }

    // Runs the host's idle until the condition holds or the time is up.
    bool pump(const std::function<bool()>& done, int milliseconds = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            frame->idle();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    bool logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    void send(int type, int x, int y, unsigned int button, unsigned int state)
    {
        TestX::sendPointer(display, child, type, x, y, button, state, type == MotionNotify ? 0 : (eventTime += timeStep));
    }
    void click(int x, int y, unsigned int button = Button1, unsigned int state = 0)
    {
        send(ButtonPress, x, y, button, state);
        send(ButtonRelease, x, y, button, state | (button == Button1 ? Button1Mask : 0));
    }

    PrivateXServer server;
    Display* display = nullptr;
    Window parent = 0;
    Window child = 0;
    CFrame* frame = nullptr;
    RecordingView* left = nullptr;
    RecordingView* right = nullptr;
    COptionMenu* menu = nullptr;
    Listener listener;
    std::vector<std::string> log;
    Time eventTime = 0;
    Time timeStep = 1000;
};

TEST_F(X11Window, ClicksDragsTheWheelAndHoveringReachTheRightViews)
{
    Window root = 0;
    Window parentOfChild = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, child, &root, &parentOfChild, &children, &count);
    if (children)
        XFree(children);
    EXPECT_EQ(parentOfChild, parent);

    click(50, 40, Button1, ShiftMask | ControlMask);
    ASSERT_TRUE(pump([&] { return logged("left:up"); }));
    EXPECT_EQ(left->lastButtons.getModifierState(), kShift | kControl);

    // A drag that leaves the view stays with it until the release.
    log.clear();
    send(ButtonPress, 60, 60, Button1, 0);
    send(MotionNotify, 300, 250, 0, Button1Mask);
    send(ButtonRelease, 300, 250, Button1, Button1Mask);
    ASSERT_TRUE(pump([&] { return logged("left:up"); }));
    EXPECT_TRUE(logged("left:moved"));
    EXPECT_FALSE(logged("right:down"));
    EXPECT_EQ(left->lastPoint, CPoint(300, 250));

    log.clear();
    send(ButtonPress, 250, 200, 4, 0);
    ASSERT_TRUE(pump([&] { return logged("right:wheelY"); }));
    EXPECT_EQ(right->lastWheel, 1.0f);
    send(ButtonPress, 250, 200, 7, 0);
    ASSERT_TRUE(pump([&] { return logged("right:wheelX"); }));
    EXPECT_EQ(right->lastWheel, -1.0f);

    log.clear();
    send(MotionNotify, 100, 100, 0, 0);
    ASSERT_TRUE(pump([&] { return logged("left:entered"); }));
    send(MotionNotify, 300, 200, 0, 0);
    ASSERT_TRUE(pump([&] { return logged("right:entered"); }));
    EXPECT_TRUE(logged("left:exited"));

    // Two quick presses make a double click.
    timeStep = 50;
    click(20, 20);
    send(ButtonPress, 21, 21, Button1, 0);
    ASSERT_TRUE(pump([&] { return left->lastButtons.isDoubleClick(); }));
    send(ButtonRelease, 21, 21, Button1, Button1Mask);
}

TEST_F(X11Window, APopupMenuOpensInTheWindowAndAnEntryIsChosen)
{
    const CRect entry = menu->getPopupEntryRect(2);
    EXPECT_GE(entry.top, 40); // the list opens below the menu
    click(250, 30);
    click(static_cast<int>(entry.getCenter().x), static_cast<int>(entry.getCenter().y));
    ASSERT_TRUE(pump([&] { return !listener.values.empty(); }));
    EXPECT_EQ(menu->getValue(), 2.0f);
    EXPECT_EQ(frame->getPopupView(), nullptr);

    // A click outside the list closes it without a choice.
    click(250, 30);
    click(20, 280);
    pump([&] { return false; }, 300);
    EXPECT_EQ(listener.values.size(), 1u);
    EXPECT_EQ(menu->getValue(), 2.0f);
}

TEST_F(X11Window, AScreenshotShowsWhatTheFrameDrew)
{
    pump([] { return false; }, 200);
    XSync(display, False);
    XImage* image = XGetImage(display, parent, 0, 0, 400, 300, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300);
    unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const auto pixel = static_cast<uint32_t>(XGetPixel(image, x, y));
            std::memcpy(data + y * stride + x * 4, &pixel, 4);
        }
    cairo_surface_mark_dirty(png);
    auto colourAt = [&](int x, int y) {
        const auto pixel = static_cast<uint32_t>(XGetPixel(image, x, y));
        return CColor((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff, 255);
    };
    EXPECT_EQ(colourAt(100, 75), kRedCColor);
    EXPECT_EQ(colourAt(300, 250), kGreenCColor);
    EXPECT_EQ(colourAt(100, 250), kBlueCColor);
    EXPECT_EQ(colourAt(230, 30), kBlackCColor);
    XDestroyImage(image);
    const std::string folder = GuiTest::temporaryFolder("screenshot");
    const std::string file = folder + "/frame.png";
    EXPECT_EQ(cairo_surface_write_to_png(png, file.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    if (!std::getenv("QUORIN_KEEP_SCREENSHOT"))
        std::filesystem::remove_all(folder);
}

// Hosts may destroy their window, and so ours, before they close the editor.
// Until the frame reads that its window is gone it still draws, resizes and
// sets cursors; those requests fail, and must end neither the host nor reach
// the host's error handler.
TEST_F(X11Window, TheHostDestroyingItsWindowFirstEndsNothing)
{
    XDestroyWindow(display, parent);
    XSync(display, False);
    parent = 0;
    for (int round = 0; round < 3; ++round) {
        frame->invalid();
        frame->render();
        frame->setCursor(round % 2 ? kCursorDefault : kCursorHand);
        frame->setSize(300 + round, 200);
    }
    pump([] { return false; }, 200);
    frame->invalid();
    frame->idle();
    EXPECT_TRUE(xErrors().empty());
}

TEST_F(X11Window, ABadParentWindowIsRefusedWithoutEndingTheProcess)
{
    auto* other = new CFrame(CRect(0, 0, 10, 10), nullptr);
    EXPECT_FALSE(other->open(reinterpret_cast<void*>(0x7fffff0)));
    EXPECT_FALSE(other->isOpen());
    other->forget();
}

} // namespace
