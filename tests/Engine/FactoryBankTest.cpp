// The factory bank as shipped: every preset read by the program, written back
// byte for byte, and measured as a four-note chord at velocity 100: no
// clipping, no DC, heard within 50 ms (a slow pad may take longer), no two
// alike; pads and keys play chords.

#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace EngineTest;

namespace {

// The category is the name of the preset's folder, and values are in parameter index order.
// playChord needs the values and fills left and right.
struct Preset {
    std::string category;
    std::string name;
    std::string path;
    Values values;
    // The chord as played (see chord below), left and right.
    std::vector<float> left, right;
};

// Binary mode keeps line endings untouched, which the byte-for-byte comparison relies on. A file
// that cannot be opened gives an empty string.
std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A four-note chord at velocity 100, held one and a half seconds, then released.
void playChord(Preset& preset)
{
    Rig rig(44100.0, preset.values);
    // This audio is dropped, and the next render counts its frames from 0 again, so the kept
    // channels begin at the chord's note-on.
    rig.render(2048); // the program's fade-in
    std::vector<MidiEvent> events;
    for (int key : { 60, 64, 67, 71 }) {
        events.push_back(noteOn(0, key, 100));
        events.push_back(noteOff(66150, key));
    }
    // 2.5 s in all: the note-offs at frame 66150 leave one second for release and effects.
    auto stereo = rig.render(110250, events);
    preset.left = std::move(stereo.first);
    preset.right = std::move(stereo.second);
}

class FactoryBank : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, so the costly rendering happens
    // once and the tests share the results, which they only read.
    static void SetUpTestSuite()
    {
        // The engine is large: never on the stack.
        auto engine = std::make_unique<VstSynth>(nullptr, nullptr, nullptr);
        // The factory is built on these parameters, so they are defined first. This engine serves
        // only for that; playChord makes a new one for each preset.
        engine->defineParameters(s_parameters);
        ProgramFactory factory(s_parameters, "Quorin", "1.0.2", s_messages);
        const std::filesystem::path root(QUORIN_SOURCE_ROOT "data/Presets/Factory");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".yaml")
                continue;
            Preset preset;
            preset.path = entry.path().string();
            preset.category = entry.path().parent_path().filename().string();
            // A file that yields no program adds to neither list, so s_presets and s_written stay
            // in step: the first test pairs them by index. The loss shows in the preset count.
            std::unique_ptr<Program> program = factory.programFromFile(preset.path);
            if (!program)
                continue;
            preset.name = program->getName();
            for (size_t i = 0; i < program->getNumValues(); ++i)
                preset.values.push_back(program->getValue(i));
            s_written.push_back(factory.programToYaml(program.get()));
            playChord(preset);
            s_presets.push_back(std::move(preset));
        }
    }

    static Parameters s_parameters;
    static MessageList s_messages;
    static std::vector<Preset> s_presets;
    static std::vector<std::string> s_written;
};

Parameters FactoryBank::s_parameters;
MessageList FactoryBank::s_messages;
std::vector<Preset> FactoryBank::s_presets;
std::vector<std::string> FactoryBank::s_written;

bool isSlowPad(const Preset& preset)
{
    // The amplitude envelope's attack, heard in a third of its set time.
    const double n = preset.values[ParameterId::ATTACK1];
    // The limit falls at a setting of about 0.27: 0.25 gives 0.042 s and is not slow, 0.3 gives
    // 0.060 s and is. Outside the Pads folder no attack counts as slow.
    return preset.category == "Pads" && (n * n * 2.0 + 0.001) / 3.0 > 0.05;
}

} // namespace

TEST_F(FactoryBank, HoldsThirtyTwoPresetsInSixCategoriesWrittenAsTheProgramWritesThem)
{
    // The streamed text is evaluated only when the check fails, so getLine(0) is not called on an
    // empty list.
    EXPECT_TRUE(s_messages.empty()) << s_messages.getLine(0);
    EXPECT_GE(s_presets.size(), 32u);
    std::set<std::string> categories;
    for (size_t i = 0; i < s_presets.size(); ++i) {
        const Preset& preset = s_presets[i];
        SCOPED_TRACE(preset.path);
        categories.insert(preset.category);
        EXPECT_EQ(std::filesystem::path(preset.path).stem().string(), preset.name);
        // Reading a preset and writing it again must give the same bytes, so a hand edit that
        // changes only layout or number format fails here.
        EXPECT_EQ(s_written[i], fileText(preset.path));
        if (preset.category == "Pads" || preset.category == "Keys") {
            EXPECT_LT(preset.values[ParameterId::POLY_MONO], 0.5f);
        }
    }
    EXPECT_GE(categories.size(), 6u);
}

TEST_F(FactoryBank, EveryPresetPlaysAChordWithoutClippingOrDcAndIsHeardAtOnce)
{
    for (const Preset& preset : s_presets) {
        SCOPED_TRACE(preset.path);
        const std::vector<float>& left = preset.left;
        const std::vector<float>* channels[2] = { &preset.left, &preset.right };
        for (const std::vector<float>* channel : channels) {
            ASSERT_TRUE(AudioMeasure::allFinite(*channel));
            EXPECT_LT(AudioMeasure::peak(*channel), 1.0);
            double sum = 0.0;
            for (float x : *channel)
                sum += x;
            const double mean = sum / double(channel->size());
            // The offset may reach 5% of the channel's RMS: at an RMS of 0.1 the limit is 0.0051.
            // The added 1e-4 keeps the limit above zero for a silent channel, which could not pass
            // a strict comparison with zero.
            EXPECT_LT(std::fabs(mean), 0.05 * AudioMeasure::rms(*channel) + 1e-4) << mean;
        }
        // 2205 frames are 50 ms at 44.1 kHz. Only the left channel is examined, so a preset that
        // starts on the right alone would fail.
        const std::vector<float> first50ms(left.begin(), left.begin() + 2205);
        if (!isSlowPad(preset)) {
            EXPECT_GT(AudioMeasure::peak(first50ms), 0.01);
        }
    }
}

TEST_F(FactoryBank, NoTwoPresetsAreAlike)
{
    // Each chord's spectrum, normalised to unit power: two presets that
    // sound alike lie close together.
    std::vector<std::vector<double>> spectra;
    for (const Preset& preset : s_presets) {
        // 65536 frames end just before the note-offs at 66150, so only the held chord is compared,
        // not its release.
        std::vector<double> spectrum
            = AudioMeasure::magnitudeSpectrum(std::vector<float>(preset.left.begin(), preset.left.begin() + 65536));
        double power = 0.0;
        for (double m : spectrum)
            power += m * m;
        // Takes loudness out of the comparison: magnitudes 3 and 4 have power 25 and become 0.6
        // and 0.8. A silent chord divides zero by zero, and the resulting NaN fails the distance
        // check below.
        for (double& m : spectrum)
            m /= std::sqrt(power);
        spectra.push_back(std::move(spectrum));
    }
    for (size_t a = 0; a < s_presets.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a preset with itself; 32
        // presets make 496 pairs.
        for (size_t b = a + 1; b < s_presets.size(); ++b) {
            SCOPED_TRACE(s_presets[a].name + " / " + s_presets[b].name);
            EXPECT_NE(s_presets[a].name, s_presets[b].name);
            double distance = 0.0;
            for (size_t k = 0; k < spectra[a].size(); ++k)
                distance += (spectra[a][k] - spectra[b][k]) * (spectra[a][k] - spectra[b][k]);
            // Between unit spectra the distance runs from 0 for identical ones to about 1.41 for
            // ones with no bin in common. A distance of 0.1 corresponds to a cosine similarity of
            // 0.995.
            EXPECT_GT(std::sqrt(distance), 0.1);
        }
    }
}
