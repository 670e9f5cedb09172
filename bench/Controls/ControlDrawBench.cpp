// Draw times of the controls at zoom factor 1.5 through the frame's redraw
// of the invalid region, as the editor's idle does it: each control class of
// the gallery alone, and a panel-like set of about 140 controls redrawn as a
// whole (a theme change or a zoom step).
#include "tools/gallery/GalleryEntry.h"
#include "tools/gallery/GalleryThemes.h"

#include "Controls/GuiFontFamily.h"
#include "Editor/EditorFontSet.h"
#include "Editor/TextAnchor.h"
#include "Sdk/vstgui/CFrame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

constexpr double ZOOM = 1.5;
constexpr CCoord PANEL_WIDTH = 1111;
constexpr CCoord PANEL_HEIGHT = 725;

// How many of each class the panel holds, about.
struct PanelShare {
    // Must equal a gallery entry's name exactly; drawPanelSet() skips a name it can't find.
    const char* name;
    int count;
};
constexpr PanelShare PANEL_SET[] = {
    {"CKnobFlatOstrel", 36}, {"CKnobFlatOstrel-stepped", 8}, {"CSliderNano", 20}, {"CSliderNano-vertical", 10},
    {"CSliderFlat", 17}, {"CSimpleOnOff", 16}, {"CMultiSwitch", 13}, {"CKickTwiceMenu", 6}, {"CGain2OnOff", 5},
    {"CSimpleLabel", 4}, {"CStereoPeaksView", 1}, {"CStereoWavsView", 1}, {"CPlotDisplay", 1}, {"CKSDisplay", 1},
    {"CEnvDisplay", 2}, {"CMTSliders", 1}, {"CToolTip", 1}, {"CMovieBitmapExt", 1}, {"CKickTwiceZoom", 1},
    {"CKickPreviousNext", 2}, {"CRandWidget", 1},
};

// The surroundings the controls need, shared by all benchmarks: themes, fonts, and itself as both
// the frame's editor and the controls' listener, whose callback does nothing.
struct Bench : VSTGUIEditorInterface, IControlListener {
    Bench()
        : themes((std::filesystem::temp_directory_path() / "quorin-control-bench").string())
    {
        std::string problem;
        // Without its themes no control could be drawn as intended, so the run ends here instead
        // of timing something else.
        if (!themes.ready(problem))
            std::abort();
        themes.select(0);
        fonts.setScale(float(ZOOM));
    }
    void valueChanged(CControl*) override {}

    static Bench& get()
    {
        // Built at the first benchmark that asks for it, not when the benchmarks are registered.
        static Bench bench;
        return bench;
    }

    // The caller holds the frame's reference and gives it up with forget().
    CFrame* makeFrame(CCoord width, CCoord height)
    {
        auto* frame = new CFrame(CRect(0, 0, width, height), this);
        frame->setBackgroundColor(themes.background());
        installTextRules(*frame);
        return frame;
    }
    CView* add(CFrame& frame, const Gallery::Entry& entry, const CRect& rect, float value)
    {
        Gallery::Kit kit{themes.handler, fonts, *this};
        CView* view = entry.make(rect, kit);
        frame.addView(view);
        // The value is set after the view has joined the frame.
        Gallery::showValue(entry, *view, value);
        return view;
    }

    Gallery::Themes themes;
    EditorFontSet fonts{GUI_FONT_FAMILY};
};

void drawOneControl(benchmark::State& state, const Gallery::Entry* entry)
{
    Bench& bench = Bench::get();
    // Sizes are rounded to whole pixels: a width of 25 becomes 37.5 and then 38.
    const CCoord width = std::round(entry->width * ZOOM);
    const CCoord height = std::round(entry->height * ZOOM);
    CFrame* frame = bench.makeFrame(width + 4, height + 4);
    CView* view = bench.add(*frame, *entry, CRect(2, 2, 2 + width, 2 + height), 0.5f);
    // Draws once before timing, so the work of a first draw stays out of the loop.
    frame->render();
    for (auto _ : state) {
        // Marks only the control's own area, so the 2-pixel margin around it is not asked to be
        // redrawn.
        view->invalid();
        frame->render();
    }
    frame->forget();
}

const Gallery::Entry* findEntry(const char* name)
{
    for (const Gallery::Entry& entry : Gallery::galleryEntries())
        if (std::string(entry.name) == name)
            return &entry;
    return nullptr;
}

// Shelves of controls across the zoomed panel, left to right, row by row.
void drawPanelSet(benchmark::State& state)
{
    Bench& bench = Bench::get();
    // 1111 x 1.5 is 1666.5, rounded to 1667; the height comes to 1088.
    const CCoord frameWidth = std::round(PANEL_WIDTH * ZOOM);
    const CCoord frameHeight = std::round(PANEL_HEIGHT * ZOOM);
    CFrame* frame = bench.makeFrame(frameWidth, frameHeight);
    CCoord x = 0, y = 0, shelf = 0;
    int placed = 0;
    int index = 0;
    for (const PanelShare& share : PANEL_SET) {
        const Gallery::Entry* entry = findEntry(share.name);
        if (!entry)
            continue;
        const CCoord width = std::round(entry->width * ZOOM);
        const CCoord height = std::round(entry->height * ZOOM);
        for (int i = 0; i < share.count; ++i) {
            // A control that would cross the right edge starts a new row, placed below the tallest
            // control of the row before.
            if (x + width > frameWidth) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            // Leaves only this class's loop: a lower control of a later class may still fit in the
            // space left.
            if (y + height > frameHeight)
                break;
            // The values run through 0, 0.1 up to 1 and start over, so neighbouring controls show
            // different positions.
            bench.add(*frame, *entry, CRect(x, y, x + width, y + height), float(index++ % 11) / 10.0f);
            x += width;
            shelf = std::max(shelf, height);
            ++placed;
        }
    }
    frame->render();
    for (auto _ : state) {
        // Marks the whole frame, so the background and every control are drawn in each pass.
        frame->invalid();
        frame->render();
    }
    // Reports how many controls found room, which can be fewer than the table asks for.
    state.counters["controls"] = placed;
    frame->forget();
}

bool registerBenchmarks()
{
    // The entry's address is handed on and used when the benchmark runs, so the entries must
    // outlive registration.
    for (const Gallery::Entry& entry : Gallery::galleryEntries())
        benchmark::RegisterBenchmark((std::string("Draw/") + entry.name).c_str(), drawOneControl, &entry)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Draw/PanelSet", drawPanelSet)->Unit(benchmark::kMillisecond);
    return true;
}

// Initialising this constant is what registers the benchmarks, during static initialisation;
// nothing calls registerBenchmarks() otherwise.
const bool registered = registerBenchmarks();

} // namespace
