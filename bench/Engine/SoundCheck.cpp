// The before/after sound check: renders 4 s of notes for every factory preset,
// the Init program played polyphonically and the worst case, and writes each
// as raw float files; a second mode compares two such folders render by
// render, so a change meant to keep the sound can show that it did.
//
//   SoundCheck render FOLDER
//   SoundCheck compare BEFORE AFTER [LIMIT_DB]
//
// A render is "NAME.f32": 44.1 kHz stereo, interleaved left/right, 32-bit
// floats in the machine's byte order. compare prints, per render, the largest
// sample difference relative to the render's peak in dB and fails when one is
// above the limit (-80 dB unless given), missing or of another length.

#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace EngineTest;
namespace fs = std::filesystem;

namespace {

// Every render is 4 s at 44.1 kHz, so 176400 frames or 352800 interleaved floats. Changing RATE or
// SECONDS makes compare reject older folders for their length.
constexpr double RATE = 44100.0;
constexpr int32_t SECONDS = 4;
constexpr int32_t BLOCK = 256;

// Seconds to a frame index, the fraction cut off: at(0.25) is 11025.
int32_t at(double seconds) { return int32_t(seconds * RATE); }

// Chord, a held line over it, the wheel, pressure and bend moving, releases
// and a last note alone: the mapping, the modulation paths, note allocation
// (mono programs glide and retrigger) and the tails of every effect.
std::vector<MidiEvent> notes()
{
    std::vector<MidiEvent> events = { noteOn(0, 48, 100), noteOn(0, 55, 80), noteOn(0, 64, 60),
        noteOn(at(0.25), 67, 110) };
    // The wheel climbs from 0 to 127 in whole steps: step 4 gives 4 * 127 / 8 = 63.
    for (int step = 0; step <= 8; ++step)
        events.push_back(controller(at(0.5 + step * 0.05), 1, step * 127 / 8));
    events.push_back(noteOn(at(1.0), 72, 90));
    // Channel pressure (0xD0) carries a single data byte, so the second stays 0.
    for (int step = 0; step <= 6; ++step)
        events.push_back({ at(1.2 + step * 0.05), 0xD0, uint8_t(step * 127 / 6), 0 });
    for (int step = 0; step <= 8; ++step) {
        // Bend is a 14-bit value with its centre at 8192. Scaling by 8191 ends the sweep at 16383,
        // which splits into the data bytes 127 and 127; one more would give a high byte of 128,
        // outside the MIDI data range.
        const int bend = 8192 + step * 8191 / 8;
        events.push_back({ at(1.6 + step * 0.04), 0xE0, uint8_t(bend & 0x7F), uint8_t(bend >> 7) });
    }
    // Falls inside the bend sweep, whose last step is at 1.92 s, so from here the list is no
    // longer in time order.
    events.push_back(noteOff(at(1.9), 67));
    events.push_back(noteOff(at(2.0), 48));
    events.push_back(noteOff(at(2.0), 55));
    // High byte 64 is 64 * 128 = 8192, the bend's centre. Bend, wheel and pressure go back to rest
    // while keys 64 and 72 are still held, so the last notes start from neutral controllers.
    events.push_back({ at(2.1), 0xE0, 0, 64 });
    events.push_back(controller(at(2.1), 1, 0));
    events.push_back({ at(2.1), 0xD0, 0, 0 });
    events.push_back(noteOff(at(2.2), 64));
    events.push_back(noteOff(at(2.3), 72));
    // These two overlap from 3.0 to 3.2 s, and the last release at 3.3 s leaves 0.7 s of tail in
    // the render.
    events.push_back(noteOn(at(2.8), 60, 127));
    events.push_back(noteOn(at(3.0), 79, 40));
    events.push_back(noteOff(at(3.2), 60));
    events.push_back(noteOff(at(3.3), 79));
    // Stable, so that events on the same frame, such as the opening chord or the three resets at
    // 2.1 s, keep the order they were added in.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) { return a.frame < b.frame; });
    return events;
}

Values initPoly()
{
    Values values = defaults();
    values[ParameterId::POLY_MONO] = 0.0f;
    return values;
}

// The engine benchmark's worst case, oversampling as given.
Values worstCase(bool oversample)
{
    // The settings repeat those in EngineBench.cpp by hand; a change to the worst case there has
    // to be made here too.
    Values values = initPoly();
    values[ParameterId::SUSTAIN1] = 1.0f;
    values[ParameterId::OVERSAMPLE_X4] = oversample ? 1.0f : 0.0f;
    values[ParameterId::MENU_FILTER] = 2.0f / 7.0f;
    values[ParameterId::DRY_WET_FILTER] = 1.0f;
    values[ParameterId::MEMORY] = 0.0f;
    values[ParameterId::ON1] = values[ParameterId::ON2] = values[ParameterId::ON3] = 1.0f;
    values[ParameterId::FEEDBACK_AMOUNT] = 1.0f;
    values[ParameterId::ECHO_ON_OFF] = 1.0f;
    values[ParameterId::REVERB_ON] = 1.0f;
    values[ParameterId::EQ_ON] = 1.0f;
    values[ParameterId::ON_OFF_SAT_LIM] = 1.0f;
    values[ParameterId::BURST_GAIN] = 1.0f;
    values[ParameterId::NOISE] = 0.5f;
    return values;
}

std::map<std::string, Values> programs()
{
    std::map<std::string, Values> all;
    all["Init-poly"] = initPoly();
    all["Worst-1x"] = worstCase(false);
    all["Worst-4x"] = worstCase(true);

    // This engine renders nothing. It only defines the parameters that the factory needs to read
    // presets; each render gets an engine of its own in its Rig.
    auto engine = std::make_unique<VstSynth>(nullptr, nullptr, nullptr);
    Parameters parameters;
    engine->defineParameters(parameters);
    MessageList messages;
    ProgramFactory factory(parameters, "Quorin", "1.0.2", messages);
    // The two literals are joined at compile time, so QUORIN_SOURCE_ROOT has to be a string
    // literal ending in a slash.
    const fs::path root(QUORIN_SOURCE_ROOT "data/Presets/Factory");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".yaml")
            continue;
        std::unique_ptr<Program> program = factory.programFromFile(entry.path().string());
        // An unreadable preset is left out and the run goes on. If the earlier folder has its
        // render, compare reports it as missing.
        if (!program) {
            std::fprintf(stderr, "cannot read %s\n", entry.path().c_str());
            continue;
        }
        Values values;
        for (size_t i = 0; i < program->getNumValues(); ++i)
            values.push_back(program->getValue(i));
        // The folder's name keeps equal preset names in different folders apart: Bass/Deep.yaml
        // becomes "Bass-Deep".
        all[entry.path().parent_path().filename().string() + "-" + entry.path().stem().string()] = values;
    }
    return all;
}

// Names become file names: anything but letters, digits, '-' and '_' is '_'.
std::string fileName(const std::string& name)
{
    std::string file = name;
    // Works byte by byte, so "Bass-Deep Sub" becomes "Bass-Deep_Sub" and a two-byte UTF-8 letter
    // becomes two underscores.
    for (char& c : file) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_';
        if (!plain)
            c = '_';
    }
    return file + ".f32";
}

int render(const fs::path& folder)
{
    fs::create_directories(folder);
    const std::vector<MidiEvent> events = notes();
    for (const auto& [name, values] : programs()) {
        // A new rig for each program, so no tail or controller state carries over from the render
        // before.
        Rig rig(RATE, values);
        const auto [left, right] = rig.render(at(SECONDS), events, BLOCK);
        std::vector<float> interleaved(left.size() * 2);
        for (size_t i = 0; i < left.size(); ++i) {
            interleaved[2 * i] = left[i];
            interleaved[2 * i + 1] = right[i];
        }
        std::ofstream file(folder / fileName(name), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(interleaved.data()), std::streamsize(interleaved.size() * sizeof(float)));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", (folder / fileName(name)).c_str());
            return 1;
        }
    }
    return 0;
}

bool readRender(const fs::path& path, std::vector<float>& samples)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const auto bytes = fs::file_size(path);
    samples.resize(size_t(bytes / sizeof(float)));
    file.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
    // The sample count was rounded down, so a file cut off inside a float reads without error and
    // is refused here: 10 bytes give two samples and a remainder of 2.
    return bool(file) && bytes % sizeof(float) == 0;
}

int compare(const fs::path& before, const fs::path& after, double limitDb)
{
    std::vector<fs::path> names;
    // The earlier folder alone decides what is compared; a render found only in the later one is
    // not looked at.
    for (const auto& entry : fs::directory_iterator(before))
        if (entry.is_regular_file() && entry.path().extension() == ".f32")
            names.push_back(entry.path().filename());
    // Directory order is unspecified; sorting gives reports that can be set side by side.
    std::sort(names.begin(), names.end());
    // An empty folder counts as a failure, so a mistyped path cannot pass as "no differences".
    if (names.empty()) {
        std::fprintf(stderr, "no renders in %s\n", before.c_str());
        return 1;
    }
    int failed = 0;
    // Stays at minus infinity while no render has a measurable difference, which drops the summary
    // line below.
    double worst = -HUGE_VAL;
    for (const fs::path& name : names) {
        std::vector<float> a, b;
        const std::string stem = name.stem().string();
        if (!readRender(before / name, a) || !readRender(after / name, b)) {
            std::printf("%-28s missing or unreadable\n", stem.c_str());
            ++failed;
            continue;
        }
        if (a.size() != b.size()) {
            std::printf("%-28s %zu against %zu samples\n", stem.c_str(), a.size(), b.size());
            ++failed;
            continue;
        }
        double peak = 0.0, difference = 0.0;
        bool finite = true;
        for (size_t i = 0; i < a.size(); ++i) {
            // Needed because std::max keeps its first argument when the second is NaN: a NaN
            // sample would leave the difference at 0 and the render would be called identical.
            finite = finite && std::isfinite(a[i]) && std::isfinite(b[i]);
            peak = std::max(peak, std::fabs(double(a[i])));
            difference = std::max(difference, std::fabs(double(a[i]) - double(b[i])));
        }
        if (!finite) {
            std::printf("%-28s not finite\n", stem.c_str());
            ++failed;
            continue;
        }
        if (difference == 0.0) {
            std::printf("%-28s identical (peak %.3f)\n", stem.c_str(), peak);
            continue;
        }
        // Relative to the earlier render's peak: 0.0005 against a peak of 0.5 is -60 dB, over the
        // default limit. If the earlier render is silent and the later is not, the result is
        // infinite and exceeds any finite limit.
        const double db = peak > 0.0 ? 20.0 * std::log10(difference / peak) : HUGE_VAL;
        worst = std::max(worst, db);
        const bool over = db > limitDb;
        std::printf("%-28s %8.1f dB (peak %.3f)%s\n", stem.c_str(), db, peak, over ? "  OVER" : "");
        failed += over ? 1 : 0;
    }
    if (worst > -HUGE_VAL)
        std::printf("largest difference %.1f dB, limit %.1f dB\n", worst, limitDb);
    std::printf("%zu renders, %d failed\n", names.size(), failed);
    return failed == 0 ? 0 : 1;
}

// Status 2 tells a wrong command line from a failed render or comparison, which return 1.
int usage()
{
    std::fprintf(stderr, "usage: SoundCheck render FOLDER\n       SoundCheck compare BEFORE AFTER [LIMIT_DB]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps the decimal point a dot, both for strtod reading LIMIT_DB and for the printed figures.
    std::setlocale(LC_ALL, "C");
    if (argc == 3 && std::string(argv[1]) == "render")
        return render(argv[2]);
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "compare")
        return compare(argv[2], argv[3], argc == 5 ? std::strtod(argv[4], nullptr) : -80.0);
    return usage();
}
