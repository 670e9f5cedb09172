/*
 * Drives a real controller against fakes that write down what reaches them. The controller's calls
 * to the core land in FakeCore's vectors, and those to the content view land in one ContentViewLog
 * that outlives each view. EditorRig owns all of it and builds the controller only when make() is
 * called, so a test can prepare presets, settings or the core's answers first. ParentWindowTest is
 * separate and supplies just the X window to open in.
 */
#pragma once
// The editor controller on a fake plug-in core and a recording content view,
// with presets, themes and settings of the test's own, and a private X server
// whose parent window the editor opens in.

#include "Editor/VstguiEditor.h"
#include "Editor/ZoomableEditorConfiguration.h"
#include "Editor/ZoomableEditorController.h"
#include "Frameworks/Core/EditorToPluginCoreInterface.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "Sdk/vstgui/CFrame.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"
#include "tests/Editor/GuiFontForTests.h"
#include "tests/PresetManager/SmallParameterTable.h"
#include "tests/vstgui/TestXDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace EditorTest {

// Records what the editor asks of the core; the host's answer to a size
// request is the test's.
class FakeCore : public EditorToPluginCoreInterface {
public:
    void programChanged() override { ++programChanges; }
    void refreshParameters() override { ++refreshes; }
    void setParameterFromEditor(size_t index, float value) override { edited.push_back({ index, value }); }
    void processCommand(int32_t command, int32_t amount) override { commands.push_back({ command, amount }); }
    bool sizeWindow(int32_t width, int32_t height) override
    {
        // Noted before the answer is given, so a refused request shows up in the list as well.
        sizeRequests.push_back({ width, height });
        return acceptSize;
    }
    void beginEdit(size_t index) override { edits.push_back("begin " + std::to_string(index)); }
    void endEdit(size_t index) override { edits.push_back("end " + std::to_string(index)); }
    bool convertPresetFile(const std::string&, MessageList&) override { return false; }
    void getParameterText(size_t, char* text, size_t maxLen) override
    {
        // With a length of zero there is no room even for the terminator, so the buffer is left
        // untouched.
        if (maxLen)
            text[0] = '\0';
    }
    float getParameterDefault(size_t) override { return 0.0f; }

    bool acceptSize = true;
    int programChanges = 0;
    int refreshes = 0;
    std::vector<std::pair<size_t, float>> edited;
    std::vector<std::pair<int32_t, int32_t>> commands;
    std::vector<std::pair<int32_t, int32_t>> sizeRequests;
    std::vector<std::string> edits;
};

// Kept outside the view so that its counts survive the view's deletion. Nothing here resets it:
// the numbers add up over several openings, and a test that wants only the latest values clears
// them first.
struct ContentViewLog {
    int opens = 0, closes = 0, idles = 0, appearanceChanges = 0, destroyed = 0;
    double openWidth = 0, openHeight = 0;
    // Holds the frame of the latest opening; close() leaves it as it was, so use it only while the
    // view is open.
    VSTGUI::CFrame* frame = nullptr;
    std::vector<std::pair<int32_t, float>> values;
    std::vector<VSTGUI::CRect> zooms;
};

// Puts one plain view into the frame, so that zooming has a child to scale.
class RecordingContentView : public ZoomableEditorContentView {
public:
    explicit RecordingContentView(ContentViewLog& log) : m_log(log) {}
    ~RecordingContentView() override { ++m_log.destroyed; }
    bool open(double width, double height, VSTGUI::CFrame* frame) override
    {
        ++m_log.opens;
        m_log.openWidth = width;
        m_log.openHeight = height;
        m_log.frame = frame;
        // The frame takes over the reference to the new view, which is why nothing here deletes
        // it.
        frame->addView(new VSTGUI::CView(VSTGUI::CRect(100, 50, 200, 80)));
        return true;
    }
    int close() override
    {
        ++m_log.closes;
        return 0;
    }
    void idle() override { ++m_log.idles; }
    void setParameter(int32_t index, float value) override { m_log.values.push_back({ index, value }); }
    void dspNotification(intptr_t, intptr_t, intptr_t) override {}
    void appearanceChanged() override { ++m_log.appearanceChanges; }
    void zoomChanged(const VSTGUI::CRect& size) override { m_log.zooms.push_back(size); }

private:
    ContentViewLog& m_log;
};

// Owns at most one content view at a time. The controller merely borrows the pointer it gets from
// createContentView.
class FakeConfiguration : public ZoomableEditorConfiguration {
public:
    explicit FakeConfiguration(ContentViewLog& log) : m_log(log) {}
    ~FakeConfiguration() override { delete m_view; }
    double getWidth() override { return 1111.0; }
    double getHeight() override { return 725.0; }
    const char* getFontName() override { return "Rirez"; }
    std::string getFontFilePath() override { return GuiFontForTests::fontFile(); }
    ToolBarConfig* getToolBarConfig() override
    {
        // Shared by every FakeConfiguration in the process, so a change made to it would carry
        // over into later tests. A subclass that needs its own layout overrides this method.
        static ToolBarConfig config;
        return &config;
    }
    ZoomableEditorContentView* createContentView(ZoomableEditorController*, AppearanceHandler*, UserSettings*,
        EditorFontSet*, EditorToPluginCoreInterface*) override
    {
        ++creations;
        // A second creation without a destroy in between replaces the old view, which then counts
        // as destroyed in the log. On the first call the pointer is null and the delete does
        // nothing.
        delete m_view;
        m_view = new RecordingContentView(m_log);
        return m_view;
    }
    void destroyContentView(ZoomableEditorContentView*) override
    {
        // Deletes the view held here, whatever pointer was passed. Setting it to null keeps the
        // destructor from deleting it again.
        delete m_view;
        m_view = nullptr;
    }
    // Null before the first creation and after a destroy, so a subclass can tell whether a view
    // exists.
    ZoomableEditorContentView* view() const { return m_view; }

    int creations = 0;

private:
    ContentViewLog& m_log;
    RecordingContentView* m_view = nullptr;
};

// The data folder holds two themes; settings live in the test's folder.
struct EditorRig {
    EditorRig()
        : programFactory(table.parameters, "Quorin", "1.0.2", themes.messages)
        , presetManager(programFactory)
    {
        Platform::overrideDataFolder(themes.folder.path());
        themes.folder.write("Appearance/Factory/Dark.yaml",
            ThemeTest::themeDocument("Dark", "  mainBackgroundRGB: [10, 20, 30, 1.0]\n  decoType: none\n"));
        themes.folder.write("Appearance/Factory/Light.yaml",
            ThemeTest::themeDocument("Light", "  mainBackgroundRGB: [200, 210, 220, 1.0]\n  decoType: none\n"));
        // Gives two categories, with two and three presets, so category 1 with program 2 is the
        // last valid pair.
        for (const char* name : { "Bass/Deep", "Bass/Round", "Pads/Airy", "Pads/Warm", "Pads/Wide" })
            themes.folder.write(std::string("Presets/Factory/") + name + ".yaml", presetDocument(name));
        presetManager.loadAll(themes.folder.file("Presets/Factory"), themes.folder.file("Presets/User"));
        presetManager.selectProgram(0, 0);
    }
    static std::string presetDocument(const std::string& name)
    {
        // Takes the part after the slash: in "Bass/Deep" the slash is at 4, so the name starts at
        // 5 and reads "Deep". Without a slash, npos + 1 wraps to 0 and the whole name is used.
        return "---\nPreset:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: " + name.substr(name.find('/') + 1)
            + "\nParams:\n  Wave: 0.25\n";
    }
    ~EditorRig()
    {
        // Must happen here in the body, while the members the controller points to still exist.
        delete controller;
        Platform::overrideDataFolder("");
    }
    ZoomableEditorController& make()
    {
        // The old controller goes before the new one is built, since both use the same
        // configuration and core. References from an earlier make() are invalid from here on.
        delete controller;
        controller = new ZoomableEditorController(&presetManager, &core, &themes.manager, &themes.messages,
            &themes.handler, &themes.settings, &configuration);
        return *controller;
    }

    // The order of these members matters: the factory is built from the table and the themes'
    // messages, and the preset manager from the factory.
    SmallParameterTable table;
    ThemeTest::ThemeRig themes;
    ProgramFactory programFactory;
    PresetManager presetManager;
    FakeCore core;
    ContentViewLog log;
    // Declared after the log so that it is destroyed first: its destructor may delete a view, and
    // that view still counts itself in the log.
    FakeConfiguration configuration { log };
    ZoomableEditorController* controller = nullptr;
};

using XDisplay = TestX::SharedDisplay;

inline void* asParent(Window window)
{
    // The window's number itself travels in the pointer; it is not an address to read from.
    return reinterpret_cast<void*>(window);
}

// A test whose editor opens in a parent window of its own on the shared X
// server; skipped where Xvfb is missing. A test's own SetUp calls this one
// first and returns when it skipped; its TearDown closes the editor first.
class ParentWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from this function only, so a derived SetUp has to check IsSkipped()
        // itself.
        if (!XDisplay::shared().available())
            GTEST_SKIP() << "Xvfb is not available";
        x = &XDisplay::shared();
        parent = x->makeParent();
    }
    void TearDown() override
    {
        // TearDown runs after a skip too; x is then still null and there is no window to destroy.
        if (x)
            x->destroy(parent);
    }

    XDisplay* x = nullptr;
    Window parent = 0;
};

} // namespace EditorTest
