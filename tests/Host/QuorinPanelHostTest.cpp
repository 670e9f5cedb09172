// The synth panel in a real X11 window, driven as a musician and a host drive
// it: a mouse gesture at every parameter's control reaches the host as one
// edit and changes the sound where the default program lets it be heard;
// values the host sets and chunks it loads show on the controls at the next
// idle. The places come from the panel's own layout at zoom 1.0 in the full
// view, where every parameter control is shown.

#include "Panel/PanelLayout.h"
#include "source/ParameterIds.h"
#include "tests/Host/QuorinEditorFixture.h"
#include "tests/support/AudioMeasure.h"
#include "tools/OfflineRenderer.h"

#include <X11/Xutil.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace Host;
namespace Id = ParameterId;

namespace {

constexpr int kWidth = 1111, kHeight = 725;

enum class Gesture {
    Drag, // knobs and sliders: pressed at the middle and dragged
    Click, // switches: a click on a segment other than the current one
    Choice, // kick menus: the list opened and another entry chosen
    Tuning, // microtuning bars: dragged with the [MT] sliders open
};

struct ControlCase {
    int32_t index;
    Gesture gesture;
    int positions; // segments of a switch, entries of a menu; 0 for the rest
    // Null where a change is heard in a held note of the program an instance
    // starts with ("Acid Ladder Bass"); else what keeps it silent there.
    const char* silentBecause;
    // A value the host sets first, where the control is inactive or shows no
    // value in that program (the FM knobs act on the FM wave only, the LFO
    // depth of no target shows "---", a flat key-tracking curve looks the same
    // in both curve types); -1 for none.
    int32_t preparedIndex = -1;
    float preparedValue = 0.0f;
};

constexpr Gesture D = Gesture::Drag, C = Gesture::Click, M = Gesture::Choice, T = Gesture::Tuning;

const ControlCase kControls[] = {
    { Id::WAVE, C, 5, nullptr },
    { Id::HARMONICS, D, 0, nullptr },
    { Id::OCTAVE, C, 3, nullptr },
    { Id::MASTER_TUNING, D, 0, nullptr },
    { Id::ATTACK1, D, 0, nullptr },
    { Id::DECAY1, D, 0, nullptr },
    { Id::SUSTAIN1, D, 0, nullptr },
    { Id::RELEASE1, D, 0, nullptr },
    { Id::REPEAT1, C, 4, nullptr },
    { Id::VELOCITY_SENS1, D, 0, nullptr },
    { Id::PITCH_ENV, D, 0, nullptr },
    { Id::ADSR2_HARM, C, 3, "the harmonics are at 0" },
    { Id::SPEED1, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::RANGE1, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::LAG1, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::ON1, C, 3, nullptr },
    { Id::SPEED2, D, 0, nullptr, Id::ON2, 1.0f },
    { Id::RANGE2, D, 0, nullptr, Id::ON2, 1.0f },
    { Id::LAG2, D, 0, nullptr, Id::ON2, 1.0f },
    { Id::ON2, C, 3, nullptr },
    { Id::SPEED3, D, 0, nullptr, Id::ON3, 1.0f },
    { Id::RANGE3, D, 0, nullptr, Id::ON3, 1.0f },
    { Id::LAG3, D, 0, nullptr, Id::ON3, 1.0f },
    { Id::ON3, C, 3, nullptr },
    { Id::STEREO, D, 0, nullptr, Id::ON2, 1.0f },
    { Id::POLY_MONO, C, 2, "one note sounds alike in poly and mono" },
    { Id::MEMORY, C, 3, "all three delay lines are off" },
    { Id::FEEDBACK_AMOUNT, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::FEEDBACK_PHASE, C, 2, nullptr, Id::ON1, 1.0f },
    { Id::FEEDBACK_ATTACK, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::FEEDBACK_RELEASE, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::REVERB_SIZE, D, 0, "the reverb is off" },
    { Id::REVERB_MIX, D, 0, "the reverb is off" },
    { Id::REVERB_ON, C, 3, nullptr },
    { Id::EQ_HP_HZ, D, 0, "the equaliser is off" },
    { Id::EQ_LP_HZ, D, 0, "the equaliser is off" },
    { Id::EQ_BR_HZ, D, 0, "the equaliser is off" },
    { Id::EQ_BR_BW, D, 0, "the equaliser is off" },
    { Id::EQ_BR_GAIN, D, 0, "the equaliser is off" },
    { Id::EQ_ON, C, 2, nullptr },
    { Id::GAIN_OUT, D, 0, nullptr },
    { Id::PAN, D, 0, nullptr },
    { Id::NOISE, D, 0, nullptr },
    { Id::BURST_GAIN, D, 0, nullptr },
    { Id::LFO1_TYPE, M, 9, "the LFO has no target" },
    { Id::LFO1_SPEED, D, 0, "the LFO has no target" },
    { Id::LFO1_DELAY, D, 0, "the LFO has no target" },
    { Id::LFO1_DEPTH, D, 0, nullptr, Id::LFO1_TARGETS, 1.0f },
    { Id::PB_RANGE, D, 0, "no pitch bend is played" },
    { Id::KT_CENTER, D, 0, "key tracking goes nowhere" },
    { Id::KT_SLOPE, D, 0, "key tracking goes nowhere" },
    { Id::KT_TO_AMPLITUDE, C, 2, "the key-tracking curve is flat (slope 0)" },
    { Id::KT_TO_HARMONICS, C, 2, "the harmonics are at 0" },
    { Id::HIGH_PASS_FIXED_FILTER, C, 2, nullptr },
    { Id::ATTACK_F, D, 0, nullptr },
    { Id::DECAY_F, D, 0, nullptr },
    { Id::SUSTAIN_F, D, 0, nullptr },
    { Id::RELEASE_F, D, 0, "the amplitude envelope has ended before the filter envelope's release shows" },
    { Id::REPEAT_F, C, 4, nullptr },
    { Id::VELOCITY_SENS_F, D, 0, nullptr },
    { Id::SUB_OSC, D, 0, nullptr },
    { Id::FREQ_FILTER, D, 0, nullptr },
    { Id::RESO_FILTER, D, 0, nullptr },
    { Id::GAIN_FILTER, D, 0, nullptr },
    { Id::ADSR_FILTER, D, 0, nullptr },
    { Id::MENU_FILTER, M, 8, nullptr },
    { Id::KF_FILTER, C, 2, nullptr },
    { Id::GLIDE, D, 0, "one note has nothing to glide from" },
    { Id::OSC1_MIX, D, 0, nullptr },
    { Id::DEPTH_SAT_LIM, D, 0, "the saturation is off" },
    { Id::OUT_BOOST_SAT_LIM, D, 0, "the saturation is off" },
    { Id::ON_OFF_SAT_LIM, C, 2, nullptr },
    { Id::SUB_WAVE, C, 3, "the sub oscillator is silent" },
    { Id::SUB_8VA, C, 2, "the sub oscillator is silent" },
    { Id::DUO_PITCH, D, 0, nullptr },
    { Id::EQ_GAIN, D, 0, nullptr },
    { Id::EQ_BRIGHT, D, 0, nullptr },
    { Id::ENV_TIME1, D, 0, nullptr },
    { Id::ENV_TIME2, D, 0, nullptr },
    { Id::DRY_WET_FILTER, D, 0, nullptr },
    { Id::BITS_SCALER, D, 0, nullptr },
    { Id::BURST_FILE_SELECTOR, M, 12, "the burst is silent" },
    { Id::BURST_RESO_FILTER, C, 5, "the burst is silent" },
    { Id::HARM_ENV_UP_OR_DOWN, C, 2, "the harmonics are at 0" },
    { Id::GLIDE_DELAYS, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::LFO1_TARGETS, M, 10, "the LFO depth is 0" },
    { Id::CC_TARGETS, M, 6, "no mod wheel is played" },
    { Id::AT_TARGETS, M, 7, "no aftertouch is played" },
    { Id::TREM_VIBR_RATE, D, 0, "tremolo and vibrato have no depth" },
    { Id::TREM_VIBR_DELAY, D, 0, "tremolo and vibrato have no depth" },
    { Id::TREM_VIBR_AMPLITUDE, D, 0, nullptr },
    { Id::TREM_VIBR_PITCH, D, 0, nullptr },
    { Id::TREM_VIBR_FILTER, D, 0, nullptr },
    { Id::CURVE_TYPE_KT, C, 2, "key tracking goes nowhere", Id::KT_SLOPE, 1.0f },
    { Id::OVERSAMPLE_X4, C, 2, "a low note through the closed filter has no aliasing to remove" },
    { Id::MIX_TO_DELAYS, D, 0, "the echo is off" },
    { Id::DELAY_TIME1, D, 0, "the echo is off" },
    { Id::DELAY_TIME2, D, 0, "the echo is off" },
    { Id::SYNC1, C, 2, "the echo is off" },
    { Id::SYNC2, C, 2, "the echo is off" },
    { Id::FEEDBACK_ECHO, D, 0, "the echo is off" },
    { Id::CROSSFEED, D, 0, "the echo is off" },
    { Id::DRY_WET_ECHO, D, 0, "the echo is off" },
    { Id::ECHO_LR, D, 0, "the echo is off" },
    { Id::ECHO_LP, D, 0, "the echo is off" },
    { Id::ECHO_HP, D, 0, "the echo is off" },
    { Id::ECHO_ANA, C, 2, "the echo is off" },
    { Id::ECHO_PITCH, D, 0, "the echo is off" },
    { Id::ECHO_ON_OFF, C, 2, nullptr },
    { Id::TUNE_C, T, 0, nullptr },
    { Id::TUNE_C_SHARP, T, 0, "the note played is a C" },
    { Id::TUNE_D, T, 0, "the note played is a C" },
    { Id::TUNE_D_SHARP, T, 0, "the note played is a C" },
    { Id::TUNE_E, T, 0, "the note played is a C" },
    { Id::TUNE_F, T, 0, "the note played is a C" },
    { Id::TUNE_F_SHARP, T, 0, "the note played is a C" },
    { Id::TUNE_G, T, 0, "the note played is a C" },
    { Id::TUNE_G_SHARP, T, 0, "the note played is a C" },
    { Id::TUNE_A, T, 0, "the note played is a C" },
    { Id::TUNE_A_SHARP, T, 0, "the note played is a C" },
    { Id::TUNE_B, T, 0, "the note played is a C" },
    { Id::D_TIME_AT, D, 0, "the burst is silent" },
    { Id::FB_WAVE1, D, 0, nullptr, Id::WAVE, 0.0f },
    { Id::FM_WAVE1, D, 0, nullptr, Id::WAVE, 0.0f },
    { Id::FM_ENV, D, 0, nullptr, Id::WAVE, 0.0f },
    { Id::FM_MOD_NUMBER, C, 2, nullptr, Id::WAVE, 0.0f },
    { Id::BURST_PITCH_VELO, C, 2, "the burst is silent" },
    { Id::AM_MAIN_SUB, C, 1, nullptr },
    { Id::MATRIX_MODE, C, 3, "all three delay lines are off" },
    { Id::MATRIX_DAMP, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::MATRIX_PITCH, D, 0, nullptr, Id::ON1, 1.0f },
    { Id::MATRIX_8VA_SHIFT, C, 3, nullptr, Id::ON1, 1.0f },
};

// Pixels of the window as 0x00RRGGBB, from its top-left corner or from the
// corner of a part of it.
struct Screenshot {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // At window coordinates.
    uint32_t at(int x, int y) const { return pixels[size_t(y - top) * size_t(width) + size_t(x - left)]; }
};

Screenshot grab(Display* display, Window window, int left, int top, int width, int height)
{
    XSync(display, False);
    Screenshot shot;
    XImage* image = XGetImage(display, window, left, top, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.left = left;
    shot.top = top;
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shot.pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(XGetPixel(image, x, y)) & 0xffffffu;
    XDestroyImage(image);
    return shot;
}

void writePng(const Screenshot& shot, const std::string& name)
{
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, shot.width, shot.height);
    unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < shot.height; ++y)
        std::memcpy(data + y * stride, &shot.pixels[size_t(y) * size_t(shot.width)], size_t(shot.width) * 4);
    cairo_surface_mark_dirty(png);
    cairo_surface_write_to_png(png, (std::string(QUORIN_TEST_OUTPUT) + "/" + name + ".png").c_str());
    cairo_surface_destroy(png);
}

// Pixels that differ between two shots of one place.
int changedPixels(const Screenshot& a, const Screenshot& b)
{
    int changed = 0;
    for (size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i)
        changed += a.pixels[i] != b.pixels[i];
    return changed;
}

// The panel's rectangles as the content view places them at zoom 1.0.
PanelLayout panelLayout(bool fullView)
{
    PanelLayout layout = PanelLayout::compute(kWidth, kHeight, fullView);
    VSTGUI::CRect rounded[PanelLayout::NUM_CONTROL_RECTS];
    layout.copyControlRects(rounded);
    std::copy(std::begin(rounded), std::end(rounded), std::begin(layout.controlRects));
    return layout;
}

// A held note and its release: what the sound measurements compare.
struct NoteSound {
    std::vector<float> left, right;
};

} // namespace

class QuorinPanel : public QuorinEditor {
protected:
    void SetUp() override
    {
        QuorinEditor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        settings->setSkin(1.0f);
        settings->setMultiControlsViewState(1.0f);
        // The FM knobs share their place with the large oscilloscope.
        settings->setScopeViewState(0.0f);
        // The microtuning bars open.
        settings->setMicroTuneViewState(1.0f);
        defaultChunk = host.getChunk(true);
        layout = panelLayout(true);
    }

    void send(int type, int x0, int y0, unsigned state)
    {
        TestX::sendPointer(x.display(), editorWindow(), type, x0, y0, Button1, state, eventTime += 1000);
    }
    // Pressed at one point, moved in steps to another and released there.
    void drag(int x0, int y0, int x1, int y1)
    {
        send(ButtonPress, x0, y0, 0);
        idle(1);
        constexpr int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            send(MotionNotify, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, Button1Mask);
            idle(1);
        }
        send(ButtonRelease, x1, y1, Button1Mask);
        idle(1);
    }
    // The pointer rests where no control is, so no control stays hovered.
    void moveAway() { send(MotionNotify, 2, kHeight - 2, 0); }

    Screenshot shot() { return grab(x.display(), editorWindow(), 0, 0, kWidth, kHeight); }
    Screenshot shot(const VSTGUI::CRect& rect)
    {
        return grab(x.display(), editorWindow(), int(rect.left), int(rect.top), int(rect.getWidth()),
            int(rect.getHeight()));
    }

    // The server takes the editor's drawing from a connection of its own, so
    // a shot taken at once may come before it: shots are taken, without an
    // idle between them, until the condition holds or a second has passed.
    bool shotUntil(const VSTGUI::CRect& rect, const std::function<bool(const Screenshot&)>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!done(shot(rect))) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Sets a value as the host would and lets the panel show it.
    void prepare(const ControlCase& c)
    {
        if (c.preparedIndex < 0)
            return;
        host.setParameter(c.preparedIndex, c.preparedValue);
        idle();
    }

    // Idles while the condition holds, at most for the time given.
    void idleWhile(std::chrono::milliseconds limit, const std::function<bool()>& waiting)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (waiting() && std::chrono::steady_clock::now() < end) {
            idle(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Every automate of the index lies between a begin-edit and an end-edit of it.
    ::testing::AssertionResult editedAsOneGesture(int32_t index)
    {
        int open = 0, automates = 0, gestures = 0;
        for (const HostCall& call : host.calls()) {
            if (call.index != index)
                continue;
            if (call.opcode == audioMasterBeginEdit) {
                ++open;
                ++gestures;
            } else if (call.opcode == audioMasterEndEdit) {
                --open;
            } else if (call.opcode == audioMasterAutomate) {
                ++automates;
                if (open <= 0)
                    return ::testing::AssertionFailure() << "an automate outside begin/end edit";
            }
        }
        if (automates == 0)
            return ::testing::AssertionFailure() << "no automate";
        if (open != 0)
            return ::testing::AssertionFailure() << open << " begin-edits without their end";
        return ::testing::AssertionSuccess() << gestures << " gestures";
    }
    bool sawEndEdit(int32_t index)
    {
        for (const HostCall& call : host.calls())
            if (call.opcode == audioMasterEndEdit && call.index == index)
                return true;
        return false;
    }

    // A knob grows around the middle of its rectangle, which stays inside it.
    VSTGUI::CRect placeOf(int32_t index) const
    {
        if (index >= Id::TUNE_C && index <= Id::TUNE_B)
            return layout.microTuningRect;
        return index == Id::CURVE_TYPE_KT ? layout.keyTrackRect : layout.controlRects[index];
    }

    // A microtuning bar: the notes stand in 6.5 columns of the sliders'
    // rectangle, naturals at whole columns and sharps between them, each bar
    // in the middle band of the rectangle's height.
    VSTGUI::CPoint tuningBar(int32_t index) const
    {
        const VSTGUI::CRect& box = layout.microTuningRect;
        const int note = index - Id::TUNE_C;
        const double column = note % 2 ? (note - 1) / 2 + 0.5 : note / 2;
        const double columnWidth = box.getWidth() / 6.5;
        return VSTGUI::CPoint(box.left + (column + 0.5) * columnWidth, box.bottom - 3.25 * box.getHeight() / 6.5);
    }

    // The gesture of the case at its control; true when the host's value moved.
    bool performGesture(const ControlCase& c)
    {
        const float before = host.getParameter(c.index);
        const VSTGUI::CRect rect = placeOf(c.index);
        const int cx = int(rect.getCenter().x), cy = int(rect.getCenter().y);
        switch (c.gesture) {
        case Gesture::Drag: {
            // Away from the end the value is nearer to.
            const int distance = before < 0.5f ? 60 : -60;
            const bool vertical = rect.getHeight() > rect.getWidth();
            drag(cx, cy, vertical ? cx : cx + distance, cy - distance);
            break;
        }
        case Gesture::Click: {
            // Segments run along the longer side; the one after the current is clicked.
            const int n = std::max(1, c.positions);
            const int current = n > 1 ? int(std::lround(before * float(n - 1))) : 0;
            const int target = (current + 1) % n;
            const bool vertical = rect.getHeight() > rect.getWidth();
            const double along = (target + 0.5) / n;
            const int px = vertical ? cx : int(rect.left + along * rect.getWidth());
            const int py = vertical ? int(rect.top + along * rect.getHeight()) : cy;
            send(ButtonPress, px, py, 0);
            send(ButtonRelease, px, py, Button1Mask);
            idle(1);
            break;
        }
        case Gesture::Choice:
            chooseFromList(c, rect);
            break;
        case Gesture::Tuning: {
            const VSTGUI::CPoint bar = tuningBar(c.index);
            drag(int(bar.x), int(bar.y), int(bar.x), int(bar.y) + (before < 0.5f ? -30 : 30));
            break;
        }
        }
        moveAway();
        idleWhile(std::chrono::seconds(3), [&] { return !sawEndEdit(c.index); });
        return host.getParameter(c.index) != before;
    }

    // A kick menu's middle third opens its list, which runs a modal loop
    // inside the idle call; a second thread with a connection of its own
    // finds the list on the screen and clicks another entry.
    void chooseFromList(const ControlCase& c, const VSTGUI::CRect& rect)
    {
        const Screenshot before = shot();
        const int n = c.positions;
        const int current = int(std::lround(host.getParameter(c.index) * float(n - 1)));
        const int target = (current + n / 2) % n;
        const Window window = editorWindow();
        std::atomic<bool> done { false };
        std::thread chooser([&] {
            Display* display = XOpenDisplay(nullptr);
            if (!display)
                return;
            VSTGUI::CRect list;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!done && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const Screenshot now = grab(display, window, 0, 0, kWidth, kHeight);
                if (now.pixels.empty())
                    continue;
                int left = kWidth, top = kHeight, right = -1, bottom = -1;
                for (int y = 0; y < kHeight; ++y)
                    for (int x0 = 0; x0 < kWidth; ++x0)
                        if (!rect.pointInside(VSTGUI::CPoint(x0, y)) && now.at(x0, y) != before.at(x0, y)) {
                            left = std::min(left, x0);
                            right = std::max(right, x0 + 1);
                            top = std::min(top, y);
                            bottom = std::max(bottom, y + 1);
                        }
                if (right < 0)
                    continue;
                list = VSTGUI::CRect(left, top, right, bottom);
                break;
            }
            // No list found: a click far away closes whatever is open.
            const double rowHeight = list.getHeight() / n;
            const int px = list.getWidth() > 0 ? int(list.getCenter().x) : 2;
            const int py = list.getWidth() > 0 ? int(list.top + (target + 0.5) * rowHeight) : kHeight - 2;
            TestX::sendPointer(display, window, ButtonPress, px, py, Button1, 0, 0);
            TestX::sendPointer(display, window, ButtonRelease, px, py, Button1, Button1Mask, 0);
            XCloseDisplay(display);
        });
        send(ButtonPress, int(rect.getCenter().x), int(rect.getCenter().y), 0);
        send(ButtonRelease, int(rect.getCenter().x), int(rect.getCenter().y), Button1Mask);
        idle(1); // returns once the list is closed
        done = true;
        chooser.join();
    }

    // A fresh engine plays a held C3 for 0.4 s and its release for 0.3 s.
    NoteSound playNote()
    {
        host.suspend();
        host.resume();
        std::vector<TimedMidiEvent> note { TimedMidiEvent::noteOn(0.0, 1, 48, 100),
            TimedMidiEvent::noteOff(0.4, 1, 48) };
        RenderSettings render;
        render.lengthSeconds = 0.7;
        render.tailSeconds = 0.0;
        const RenderResult result = renderEvents(host, note, render);
        return { result.channels[0], result.channels[1] };
    }

    std::vector<uint8_t> defaultChunk;
    PanelLayout layout;
};

namespace {

// How far two renders lie apart: the level difference in dB and the share of
// the first's spectral power that the difference of the spectra holds.
struct SoundDifference {
    double levelDb = 0.0;
    double spectral = 0.0;
};

SoundDifference compare(const NoteSound& a, const NoteSound& b)
{
    SoundDifference d;
    std::vector<float> monoA(a.left.size()), monoB(b.left.size());
    double energyA = 0.0, energyB = 0.0;
    for (size_t i = 0; i < monoA.size(); ++i) {
        energyA += double(a.left[i]) * a.left[i] + double(a.right[i]) * a.right[i];
        energyB += double(b.left[i]) * b.left[i] + double(b.right[i]) * b.right[i];
    }
    d.levelDb = 10.0 * std::log10((energyB + 1e-20) / (energyA + 1e-20));
    double total = 0.0, difference = 0.0;
    for (const auto channel : { &NoteSound::left, &NoteSound::right }) {
        const std::vector<double> sa = AudioMeasure::magnitudeSpectrum(a.*channel);
        const std::vector<double> sb = AudioMeasure::magnitudeSpectrum(b.*channel);
        for (size_t k = 0; k < sa.size(); ++k) {
            total += sa[k] * sa[k];
            difference += (sa[k] - sb[k]) * (sa[k] - sb[k]);
        }
    }
    d.spectral = difference / (total + 1e-30);
    return d;
}

} // namespace

TEST_F(QuorinPanel, EveryParameterControlEditsTheHostAsOneGestureAndChangesTheSoundWhereItIsHeard)
{
    ASSERT_TRUE(openEditor(parent));
    idle();
    host.setChunk(defaultChunk, true);
    idle();
    const NoteSound stored = playNote();
    ASSERT_GT(AudioMeasure::rms(stored.left), 0.01);
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(::testing::Message() << "parameter " << c.index);
        host.setChunk(defaultChunk, true);
        idle();
        prepare(c);
        const NoteSound reference = c.preparedIndex < 0 ? stored : playNote();
        host.clearCalls();
        const float before = host.getParameter(c.index);
        EXPECT_TRUE(performGesture(c)) << "the value stays at " << before;
        EXPECT_TRUE(editedAsOneGesture(c.index));
        // A render of the same program differs by up to 0.25 dB and 1e-4.
        const SoundDifference d = compare(reference, playNote());
        const bool heard = std::abs(d.levelDb) > 0.5 || d.spectral > 5e-4;
        EXPECT_EQ(heard, c.silentBecause == nullptr)
            << (c.silentBecause ? c.silentBecause : "heard") << ": level " << d.levelDb << " dB, spectrum "
            << d.spectral;
    }
    host.dispatch(effEditClose);
}

TEST_F(QuorinPanel, AValueFromTheHostOrAChunkShowsOnItsControlAtTheNextIdle)
{
    ASSERT_TRUE(openEditor(parent));
    moveAway();
    idle();
    writePng(shot(), "panel-host-full-view");
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(::testing::Message() << "parameter " << c.index);
        const VSTGUI::CRect rect = placeOf(c.index);
        host.setChunk(defaultChunk, true);
        idle();
        prepare(c);
        const std::vector<uint8_t> prepared = host.getChunk(true);
        const Screenshot stored = shot(rect);
        const float other = host.getParameter(c.index) < 0.5f ? 1.0f : 0.0f;
        host.setParameter(c.index, other);
        idle(1);
        EXPECT_TRUE(shotUntil(rect, [&](const Screenshot& now) { return changedPixels(stored, now) > 0; }))
            << "at " << other;
        host.setChunk(prepared, true);
        idle(1);
        EXPECT_TRUE(shotUntil(rect, [&](const Screenshot& now) { return changedPixels(stored, now) == 0; }));
    }
    host.dispatch(effEditClose);
}

TEST_F(QuorinPanel, HoverHelpAppearsForAParameterControl)
{
    ASSERT_TRUE(openEditor(parent));
    const VSTGUI::CRect tip = layout.infoRect;
    moveAway();
    idle();
    // The pointer's moves reach the editor from another connection: it idles
    // until the help box shows what the test waits for.
    auto idleUntilTheTip = [&](const std::function<bool(const Screenshot&)>& shows) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        do {
            idle(1);
            if (shows(shot(tip)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    };
    const Screenshot resting = shot(tip);
    auto hover = [&](int32_t index) {
        const VSTGUI::CPoint middle = placeOf(index).getCenter();
        send(MotionNotify, int(middle.x), int(middle.y), 0);
    };
    // The harmonics knob and the filter's frequency knob have texts of their own.
    hover(Id::HARMONICS);
    EXPECT_TRUE(idleUntilTheTip([&](const Screenshot& now) { return changedPixels(resting, now) > 100; }));
    const Screenshot harmonics = shot(tip);
    hover(Id::FREQ_FILTER);
    EXPECT_TRUE(idleUntilTheTip([&](const Screenshot& now) {
        return changedPixels(harmonics, now) > 100 && changedPixels(resting, now) > 100;
    }));
    writePng(shot(), "panel-host-hover-help");
    // Away from every control the default text comes back.
    moveAway();
    EXPECT_TRUE(idleUntilTheTip([&](const Screenshot& now) { return changedPixels(resting, now) == 0; }));
    host.dispatch(effEditClose);
}

TEST_F(QuorinPanel, TheFirstRunMessageShowsAtTheFirstOpeningOnly)
{
    // A user who never opened the editor: the setting is not there yet.
    std::filesystem::remove_all(settingsHome.file("Brevantic"));
    UserSettings newUser("Quorin");
    newUser.setSkin(1.0f);
    newUser.setMultiControlsViewState(1.0f);
    auto opened = [&] {
        EXPECT_TRUE(openEditor(parent));
        moveAway();
        idle(3);
        const Screenshot window = shot();
        host.dispatch(effEditClose);
        return window;
    };
    const Screenshot first = opened();
    EXPECT_EQ(UserSettings("Quorin").getFirstRunState(), 0u);
    const Screenshot second = opened();
    const Screenshot third = opened();
    writePng(first, "panel-host-first-run");
    // The message covers much of the panel the first time, never again.
    EXPECT_GT(changedPixels(first, second), kWidth * kHeight / 10);
    EXPECT_EQ(changedPixels(second, third), 0);
}
