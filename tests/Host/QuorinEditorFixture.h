#pragma once
// Quorin.so's editor as a host drives it: a private X server, a window of the
// test's own as the parent, and only the VST 2.4 editor requests. Settings and
// user presets live in a folder of the test's own.

#include "Frameworks/Platform/UserSettings.h"
#include "tools/VstHost.h"

#include "tests/Host/HostedPluginTest.h"
#include "tests/Platform/TemporaryFolder.h"
#include "tests/vstgui/TestXDisplay.h"
#include "tests/vstgui/XPointerEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

constexpr VstInt32 kQuorinParameterCount = 133;

class QuorinEditor : public HostedPluginTest {
protected:
    void SetUp() override
    {
        if (!x.available())
            GTEST_SKIP() << "Xvfb is not available";
        ::setenv("XDG_CONFIG_HOME", settingsHome.path().c_str(), 1);
        // User presets saved by a test go to its own folder.
        ::setenv("XDG_DATA_HOME", settingsHome.path().c_str(), 1);
        settings = std::make_unique<UserSettings>("Quorin");
        // A user who has seen the first-run picture: it would cover the panel.
        settings->setFirstRunState(0.0f);
        startPlugin(QUORIN_PLUGIN, 44100.0, 512);
        parent = x.makeParent(2300, 1500);
    }
    void TearDown() override
    {
        if (!x.available())
            return;
        if (host.isLoaded())
            expectBalancedEdits();
        HostedPluginTest::TearDown();
        x.destroy(parent);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }

    // Every begin-edit the host saw has its end-edit, each with a parameter index.
    void expectBalancedEdits()
    {
        int open = 0;
        for (const Host::HostCall& call : host.calls()) {
            if (call.opcode != audioMasterBeginEdit && call.opcode != audioMasterEndEdit)
                continue;
            EXPECT_GE(call.index, 0);
            EXPECT_LT(call.index, kQuorinParameterCount);
            open += call.opcode == audioMasterBeginEdit ? 1 : -1;
            EXPECT_GE(open, 0) << "an end-edit without its begin-edit";
        }
        EXPECT_EQ(open, 0);
    }

    std::pair<int, int> editorRect()
    {
        ERect* rect = nullptr;
        EXPECT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
        if (!rect)
            return { -1, -1 };
        EXPECT_EQ(rect->top, 0);
        EXPECT_EQ(rect->left, 0);
        return { rect->right - rect->left, rect->bottom - rect->top };
    }
    VstIntPtr openEditor(Window window) { return host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window)); }
    void idle(int times = 3)
    {
        for (int i = 0; i < times; ++i)
            host.dispatch(effEditIdle);
    }
    Window editorWindow() { return x.childOf(parent); }
    std::pair<int, int> windowSize(Window window)
    {
        const auto [width, height] = x.sizeOf(window);
        return { int(width), int(height) };
    }

    // A left click at a point of the editor's window, as the X server would
    // deliver it; the editor reads it at its next idle.
    void click(int x0, int y0)
    {
        const Window window = editorWindow();
        TestX::sendPointer(x.display(), window, ButtonPress, x0, y0, Button1, 0, eventTime += 1000);
        TestX::sendPointer(x.display(), window, ButtonRelease, x0, y0, Button1, Button1Mask, eventTime += 1000);
        // Answered before the test goes on: a flushed request may still wait
        // in the server while the editor closes its window, and the event's
        // window would then be gone.
        XSync(x.display(), False);
    }
    // Idles the editor until the condition holds; the limit only stops a
    // broken run, a busy machine is given plenty of time.
    bool idleUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            host.dispatch(effEditIdle);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::vector<float> hostValues()
    {
        std::vector<float> values;
        for (VstInt32 i = 0; i < kQuorinParameterCount; ++i)
            values.push_back(host.getParameter(i));
        return values;
    }
    // The engine's own value texts, once a block has taken the values in.
    std::vector<std::string> engineTexts(Host::VstHost& instance)
    {
        std::vector<float> left(512), right(512);
        float* outputs[] = { left.data(), right.data() };
        instance.processReplacing(nullptr, outputs, 512);
        std::vector<std::string> texts;
        for (VstInt32 i = 0; i < kQuorinParameterCount; ++i)
            texts.push_back(instance.parameterDisplay(i));
        return texts;
    }

    Time eventTime = 0;
    TemporaryFolder settingsHome;
    std::unique_ptr<UserSettings> settings;
    TestX::SharedDisplay& x = TestX::SharedDisplay::shared();
    Window parent = 0;
};

