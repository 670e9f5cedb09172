// Quorin.so's editor as a host drives it: a private X server, a window of the
// test's own as the parent, and only the VST 2.4 editor requests. Settings
// live in a folder of the test's own.

#include "Frameworks/Platform/UserSettings.h"
#include "tools/VstHost.h"

#include "tests/Host/HostedPluginTest.h"
#include "tests/Platform/TemporaryFolder.h"
#include "tests/vstgui/TestXDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace Host;

namespace {

constexpr VstInt32 kParameterCount = 133;

struct StepSize {
    float step;
    int width, height;
};
const StepSize kSteps[] = { { 0, 988, 645 }, { 1, 1111, 725 }, { 2, 1355, 884 }, { 3, 1555, 1014 },
    { 4, 1888, 1232 }, { 5, 2199, 1435 } };

class QuorinEditor : public HostedPluginTest {
protected:
    void SetUp() override
    {
        if (!x.available())
            GTEST_SKIP() << "Xvfb is not available";
        ::setenv("XDG_CONFIG_HOME", settingsHome.path().c_str(), 1);
        settings = std::make_unique<UserSettings>("Quorin");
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
    }

    // Every begin-edit the host saw has its end-edit, each with a parameter index.
    void expectBalancedEdits()
    {
        int open = 0;
        for (const HostCall& call : host.calls()) {
            if (call.opcode != audioMasterBeginEdit && call.opcode != audioMasterEndEdit)
                continue;
            EXPECT_GE(call.index, 0);
            EXPECT_LT(call.index, kParameterCount);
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

    TemporaryFolder settingsHome;
    std::unique_ptr<UserSettings> settings;
    TestX::SharedDisplay& x = TestX::SharedDisplay::shared();
    Window parent = 0;
};

} // namespace

TEST_F(QuorinEditor, ReportsAnEditorOfTheDefaultZoomedSizeBeforeItOpens)
{
    EXPECT_TRUE(host.hasFlag(effFlagsHasEditor));
    EXPECT_EQ(editorRect(), std::make_pair(1355, 884));
    host.dispatch(effEditClose); // closing what never opened does nothing
    idle();
    EXPECT_EQ(editorWindow(), 0u);
}

TEST_F(QuorinEditor, OpensAtEachZoomStepAsAChildOfTheHostWindowAndCloses)
{
    for (const StepSize& s : kSteps) {
        SCOPED_TRACE(s.step);
        settings->setSkin(s.step);
        ASSERT_EQ(openEditor(parent), 1);
        const Window window = editorWindow();
        ASSERT_NE(window, 0u);
        EXPECT_EQ(editorRect(), std::make_pair(s.width, s.height));
        EXPECT_EQ(windowSize(window), std::make_pair(s.width, s.height));
        idle();
        host.dispatch(effEditClose);
        EXPECT_EQ(editorWindow(), 0u);
    }
}

TEST_F(QuorinEditor, HostAutomationWhileOpenOrClosedIsHarmless)
{
    ASSERT_EQ(openEditor(parent), 1);
    std::thread audio([&] {
        for (int i = 0; i < 200; ++i)
            host.setParameter(i % kParameterCount, float(i % 10) / 10.0f);
    });
    for (int i = 0; i < 20; ++i)
        idle(1);
    audio.join();
    idle();
    EXPECT_FLOAT_EQ(host.getParameter(199 % kParameterCount), 0.9f);
    host.dispatch(effEditClose);
    host.setParameter(3, 0.5f);
    EXPECT_FLOAT_EQ(host.getParameter(3), 0.5f);
}

TEST_F(QuorinEditor, ABadParentOrASecondOpenIsRefusedAndTheEditorStillWorks)
{
    EXPECT_EQ(openEditor(Window(0x7fffff0)), 0);
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, nullptr), 0);
    ASSERT_EQ(openEditor(parent), 1);
    const Window window = editorWindow();
    EXPECT_EQ(openEditor(parent), 0);
    EXPECT_EQ(editorWindow(), window);
    idle();
    host.dispatch(effEditClose);
    EXPECT_EQ(editorWindow(), 0u);
    ASSERT_EQ(openEditor(parent), 1);
    host.dispatch(effEditClose);
}

TEST_F(QuorinEditor, ClosingTheInstanceWithTheEditorOpenLeavesNothingBehind)
{
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    // Some hosts close the instance without closing the editor first.
    expectBalancedEdits();
    host.close();
    EXPECT_EQ(editorWindow(), 0u);
}
