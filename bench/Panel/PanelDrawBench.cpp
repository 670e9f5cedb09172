// What the synth panel costs the host's GUI thread while it is open, seen
// through the VST 2.4 interface only: Quorin.so's editor in a window of a
// private X server at zoom step 2 (1355 x 884) in the full view.
// - A whole-panel redraw (an expose of the whole window, as a host's window
//   manager sends it): aim under 16 ms.
// - An idle while the engine plays a chord, so that the peak meters, the
//   oscilloscope and the equaliser curve move: aim under 2 ms. The engine's
//   blocks between two idles are not timed.

#include "Frameworks/Platform/UserSettings.h"
#include "source/ParameterIds.h"
#include "tests/Platform/TemporaryFolder.h"
#include "tests/vstgui/PrivateXServer.h"
#include "tools/OfflineRenderer.h"
#include "tools/VstHost.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1355, kHeight = 884;

struct PanelBed {
    PanelBed()
    {
        ::setenv("XDG_CONFIG_HOME", settingsHome.path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", settingsHome.path().c_str(), 1);
        UserSettings settings("Quorin");
        settings.setSkin(2.0f);
        settings.setMultiControlsViewState(1.0f);
        settings.setFirstRunState(0.0f);
        if (!server.start("2400x1600x24") || !(display = XOpenDisplay(nullptr)))
            return;
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1400, 900, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        if (!host.load(QUORIN_PLUGIN))
            return;
        Host::prepareForProcessing(host, 44100.0, 512);
        // The equaliser on, so its curve is drawn.
        host.setParameter(ParameterId::EQ_ON, 1.0f);
        host.setParameter(ParameterId::SUSTAIN1, 1.0f);
        host.setParameter(ParameterId::POLY_MONO, 0.0f);
        if (host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)) != 1)
            return;
        Window root = 0, parentOfChildren = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(display, parent, &root, &parentOfChildren, &children, &count);
        editor = count ? children[count - 1] : 0;
        if (children)
            XFree(children);
        for (int i = 0; i < 5; ++i)
            host.dispatch(effEditIdle);
    }
    ~PanelBed()
    {
        if (host.isLoaded()) {
            host.dispatch(effEditClose);
            Host::finishProcessing(host);
            host.close();
        }
        if (display) {
            XDestroyWindow(display, parent);
            XCloseDisplay(display);
        }
    }
    bool ready() const { return editor != 0; }

    // The whole window exposed; the editor reads it at its next idle.
    void exposeAll()
    {
        XEvent event {};
        event.xexpose.type = Expose;
        event.xexpose.window = editor;
        event.xexpose.width = kWidth;
        event.xexpose.height = kHeight;
        XSendEvent(display, editor, False, ExposureMask, &event);
        XSync(display, False);
    }

    void playChord()
    {
        std::vector<VstMidiEvent> notes(4);
        std::vector<char> storage(sizeof(VstEvents) + sizeof(VstEvent*) * notes.size());
        auto* list = reinterpret_cast<VstEvents*>(storage.data());
        list->numEvents = VstInt32(notes.size());
        for (size_t v = 0; v < notes.size(); ++v) {
            notes[v] = VstMidiEvent {};
            notes[v].type = kVstMidiType;
            notes[v].byteSize = sizeof(VstMidiEvent);
            notes[v].midiData[0] = char(0x90);
            notes[v].midiData[1] = char(48 + 4 * v);
            notes[v].midiData[2] = 100;
            list->events[v] = reinterpret_cast<VstEvent*>(&notes[v]);
        }
        host.processEvents(list);
        render(4);
    }
    // About one host idle period of sound (two blocks are 23 ms).
    void render(int blocks)
    {
        float* outputs[2] = { left.data(), right.data() };
        for (int i = 0; i < blocks; ++i)
            host.processReplacing(nullptr, outputs, 512);
    }

    TemporaryFolder settingsHome;
    PrivateXServer server;
    Display* display = nullptr;
    Window parent = 0;
    Window editor = 0;
    Host::VstHost host;
    std::vector<float> left = std::vector<float>(512), right = std::vector<float>(512);
};

PanelBed& bed()
{
    static PanelBed shared;
    return shared;
}

double secondsOf(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void BM_WholePanelRedrawAtStep2(benchmark::State& state)
{
    if (!bed().ready()) {
        state.SkipWithError("no X server or no editor");
        return;
    }
    for (auto _ : state) {
        bed().exposeAll();
        const auto start = std::chrono::steady_clock::now();
        bed().host.dispatch(effEditIdle);
        state.SetIterationTime(secondsOf(std::chrono::steady_clock::now() - start));
    }
}
BENCHMARK(BM_WholePanelRedrawAtStep2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdleWithTheEnginePlaying(benchmark::State& state)
{
    if (!bed().ready()) {
        state.SkipWithError("no X server or no editor");
        return;
    }
    bed().playChord();
    for (auto _ : state) {
        bed().render(2);
        const auto start = std::chrono::steady_clock::now();
        bed().host.dispatch(effEditIdle);
        state.SetIterationTime(secondsOf(std::chrono::steady_clock::now() - start));
    }
}
BENCHMARK(BM_IdleWithTheEnginePlaying)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
