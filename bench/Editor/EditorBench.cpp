// What the editor costs the host's GUI thread: opening the window at the
// default zoom step (aim: under 100 ms) and an idle call with nothing to
// redraw (aim: under 0.2 ms). A private Xvfb serves the window; settings live
// in a temporary folder, so the default step is used.

#include "Frameworks/Core/PluginCore.h"
#include "Plugin/QuorinPlugin.h"
#include "Plugin/QuorinPluginFactory.h"
#include "tests/Platform/TemporaryFolder.h"
#include "tests/vstgui/PrivateXServer.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>

namespace {

// One instance and one parent window for all benchmarks.
struct EditorBed {
    EditorBed()
    {
        ::setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
        ::setenv("QUORIN_DATA_FOLDER", QUORIN_PLUGIN_FOLDER, 1);
        if (!server.start("2400x1600x24") || !(display = XOpenDisplay(nullptr)))
            return;
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1400, 900, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        factory.reset(createPlugin(createPluginFactory()));
        core = static_cast<QuorinPlugin*>(factory->getPluginCore());
    }
    ~EditorBed()
    {
        factory.reset();
        if (display) {
            XDestroyWindow(display, parent);
            XCloseDisplay(display);
        }
    }
    bool ready() const { return core != nullptr; }
    void* parentWindow() const { return reinterpret_cast<void*>(parent); }

    TemporaryFolder settings;
    PrivateXServer server;
    Display* display = nullptr;
    Window parent = 0;
    std::unique_ptr<PluginFactory> factory;
    QuorinPlugin* core = nullptr;
};

EditorBed& bed()
{
    static EditorBed shared;
    return shared;
}

void BM_OpenEditorAtTheDefaultStep(benchmark::State& state)
{
    if (!bed().ready()) {
        state.SkipWithError("no X server");
        return;
    }
    EditorCore* editor = bed().core->getEditor();
    for (auto _ : state) {
        if (!editor->open(bed().parentWindow())) {
            state.SkipWithError("the editor did not open");
            break;
        }
        // The first idle draws the window, which is part of opening it.
        editor->idle();
        state.PauseTiming();
        editor->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEditorAtTheDefaultStep)->Unit(benchmark::kMillisecond);

void BM_IdleWithNothingToRedraw(benchmark::State& state)
{
    if (!bed().ready()) {
        state.SkipWithError("no X server");
        return;
    }
    EditorCore* editor = bed().core->getEditor();
    if (!editor->open(bed().parentWindow())) {
        state.SkipWithError("the editor did not open");
        return;
    }
    for (int i = 0; i < 5; ++i)
        editor->idle();
    for (auto _ : state)
        editor->idle();
    editor->close();
}
BENCHMARK(BM_IdleWithNothingToRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
