// Done through the host: the plug-in and its data in a scratch folder, every
// value set by host automation, MIDI through effProcessEvents.

#include "source/ParameterIds.h"
#include "source/VstSynth.h"
#include "tests/Host/HostTestSupport.h"
#include "tests/support/AudioMeasure.h"
#include "tests/support/BlockEvents.h"
#include "tools/OfflineRenderer.h"
#include "tools/VstHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Host;

namespace {

using Midi = TimedMidi;

// The baseline patch for the tests: the defaults, with modulation, effects and attack taken out
// and full sustain, so that a held note is steady enough for its pitch to be read from zero
// crossings.
std::vector<float> plainSine()
{
    std::vector<float> values(VstSynth::NUM_PARAMETERS);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = VstSynth::defaultValue(i);
    values[ParameterId::WAVE] = 0.0f;      // FM wave
    values[ParameterId::FB_WAVE1] = 0.0f;  // no FM
    values[ParameterId::FM_ENV] = 0.5f;
    values[ParameterId::ON1] = values[ParameterId::ON2] = values[ParameterId::ON3] = 0.0f;
    values[ParameterId::REVERB_ON] = 0.0f;
    values[ParameterId::SUSTAIN1] = 1.0f;
    values[ParameterId::ATTACK1] = 0.0f;
    values[ParameterId::POLY_MONO] = 0.0f; // poly
    return values;
}

// Copies the samples from start onwards. A start past the end is clamped and gives an empty
// vector.
std::vector<float> from(const std::vector<float>& samples, size_t start)
{
    const size_t offset = std::min(start, samples.size());
    return std::vector<float>(samples.data() + offset, samples.data() + samples.size());
}

// One instance in its own copy of the plug-in folder.
class Instance {
public:
    // With a library path, the instance is one more of that loaded library.
    explicit Instance(double sampleRate, const std::vector<float>& values = plainSine(), int32_t blockSize = 512,
        const std::string& library = std::string())
        : m_rate(sampleRate), m_blockSize(blockSize)
    {
        namespace fs = std::filesystem;
        // Without a library path the plug-in folder is copied first, since the library is then
        // loaded from that copy.
        if (library.empty())
            fs::copy(QUORIN_PLUGIN_FOLDER, m_folder.path(), fs::copy_options::recursive);
        m_library = library.empty() ? m_folder.path() + "/" + fs::path(QUORIN_PLUGIN).filename().string() : library;
        m_loaded = host.load(m_library);
        // After a failed load nothing more may be asked of the host, so a test has to assert
        // loaded() before it uses the instance.
        if (!m_loaded)
            return;
        // The host is prepared before the values are set, and the settling render comes last, so
        // that it runs with the whole patch in place.
        prepareForProcessing(host, sampleRate, blockSize);
        for (size_t i = 0; i < values.size(); ++i)
            host.setParameter(VstInt32(i), values[i]);
        // The program fades in after it is applied; let it settle.
        render(4096);
    }
    ~Instance()
    {
        // Members are destroyed in reverse order of declaration, m_folder before host. Closing
        // here, in the body, therefore happens while the folder still exists.
        if (m_loaded) {
            finishProcessing(host);
            host.close();
        }
    }
    bool loaded() const { return m_loaded; }
    const std::string& library() const { return m_library; }

    // Renders in blocks of at most m_blockSize; 1000 frames at 512 become blocks of 512 and 488.
    // Event frames count from the start of this call and must be in ascending order. Notes, pedal
    // and bend carry over into the next call.
    std::pair<std::vector<float>, std::vector<float>> render(int32_t frames, const std::vector<Midi>& events = {})
    {
        std::vector<float> left(static_cast<size_t>(frames));
        std::vector<float> right(static_cast<size_t>(frames));
        // The position in the event list is kept across blocks, so that each block goes on where
        // the last one stopped.
        size_t next = 0;
        BlockEvents blockEvents;
        for (int32_t start = 0; start < frames; start += m_blockSize) {
            const int32_t length = std::min(m_blockSize, frames - start);
            // A block's events have to reach the plug-in before the block is rendered.
            host.processEvents(blockEvents.forBlock(events, next, start, length));
            float* outputs[2] = { left.data() + start, right.data() + start };
            host.processReplacing(nullptr, outputs, length);
        }
        return { std::move(left), std::move(right) };
    }

    // Adds the channels without halving, so a signal equal on both sides comes out at twice its
    // level. Thresholds on the result are to be read that way.
    static std::vector<float> sum(const std::pair<std::vector<float>, std::vector<float>>& stereo)
    {
        std::vector<float> mono(stereo.first.size());
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = stereo.first[i] + stereo.second[i];
        return mono;
    }
    // Strikes the key and measures only after the settling frames, which keeps the attack out of
    // the reading. The default length is about 1.5 s at 44.1 kHz. The key stays down, so call
    // releaseAll before measuring another note in poly mode.
    double pitchOf(int key, int32_t settle = 8192, int32_t length = 65536)
    {
        const auto stereo = render(settle + length, { { 0, 0x90, uint8_t(key), 100 } });
        return AudioMeasure::zeroCrossingFrequency(from(sum(stereo), size_t(settle)), m_rate);
    }
    // Sends controller 120 (all sound off), then renders 44100 frames so that nothing of the old
    // note is left in the next measurement.
    void releaseAll() { render(44100, { { 0, 0xB0, 120, 0 } }); }

    VstHost host;

private:
    TemporaryFolder m_folder;
    std::string m_library;
    // Holds the constructor's rate, which pitchOf measures with. After a rate switch made directly
    // on the host, pitchOf would still use the old one.
    double m_rate;
    int32_t m_blockSize;
    bool m_loaded = false;
};

} // namespace

class EngineHostAtRate : public ::testing::TestWithParam<double> {};

TEST_P(EngineHostAtRate, Note69SoundsAt440HzWithTheMasterTuningCentred)
{
    Instance instance(GetParam());
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    const double hz = instance.pitchOf(69);
    // Half a cent at 440 Hz is about 0.13 Hz.
    EXPECT_NEAR(AudioMeasure::cents(hz, 440.0), 0.0, 0.5) << hz;
}

INSTANTIATE_TEST_SUITE_P(Rates, EngineHostAtRate, ::testing::Values(44100.0, 48000.0, 96000.0));

TEST(EngineHost, MasterTuningAndMicrotuningMoveThePitch)
{
    Instance instance(44100.0);
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    instance.host.setParameter(ParameterId::MASTER_TUNING, 1.0f); // +2.5 semitones
    // 2.5 semitones above 440 Hz is about 508.4 Hz.
    EXPECT_NEAR(AudioMeasure::cents(instance.pitchOf(69), 440.0 * std::pow(2.0, 2.5 / 12.0)), 0.0, 0.5);
    instance.releaseAll();
    // The master tuning goes back to its centre first, so that the next readings show the
    // microtuning alone.
    instance.host.setParameter(ParameterId::MASTER_TUNING, 0.5f);
    instance.host.setParameter(ParameterId::TUNE_A, 0.75f); // "A" +50 cents
    EXPECT_NEAR(AudioMeasure::cents(instance.pitchOf(69), 440.0 * std::pow(2.0, 0.5 / 12.0)), 0.0, 0.5);
    instance.releaseAll();
    // Note 81 is the A an octave higher: the microtuning belongs to the note name, so it shifts by
    // the same 50 cents, to about 905.8 Hz.
    EXPECT_NEAR(AudioMeasure::cents(instance.pitchOf(81), 880.0 * std::pow(2.0, 0.5 / 12.0)), 0.0, 0.5);
    // "50 cents" has eight characters. With the terminating zero only seven fit, so the last
    // letter is cut.
    EXPECT_EQ(instance.host.parameterDisplay(119), "50 cent"); // the host's eight bytes
}

TEST(EngineHost, OctaveAndBendRange)
{
    Instance instance(44100.0);
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    instance.host.setParameter(ParameterId::OCTAVE, 1.0f);
    EXPECT_NEAR(AudioMeasure::cents(instance.pitchOf(69), 880.0), 0.0, 0.5);
    instance.releaseAll();
    instance.host.setParameter(ParameterId::OCTAVE, 0.5f);
    // The extra 0.01 puts the value at 2.24 of 24 steps, clear of the step's edge, so that float
    // rounding cannot drop it to one semitone.
    instance.host.setParameter(ParameterId::PB_RANGE, 2.0f / 24.0f + 0.01f); // two semitones
    // The bend is sent before any note and has to be remembered for the one pitchOf strikes in a
    // later render.
    instance.render(64, { { 0, 0xE0, 0x7F, 0x7F } });     // full up
    EXPECT_NEAR(AudioMeasure::cents(instance.pitchOf(69), 440.0 * std::pow(2.0, 2.0 / 12.0)), 0.0, 0.5);
}

TEST(EngineHost, EightNotesSoundAndANinthStealsTheOldest)
{
    Instance instance(44100.0);
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    const int keys[9] = { 48, 52, 55, 59, 62, 65, 69, 72, 79 };
    std::vector<Midi> chord;
    // The keys go down one frame apart, which makes keys[0] clearly the oldest when the ninth
    // arrives.
    for (int i = 0; i < 8; ++i)
        chord.push_back({ i, 0x90, uint8_t(keys[i]), 100 });
    const auto eight = Instance::sum(instance.render(32768, chord));
    const auto sound = from(eight, 8192);
    auto hz = [](int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); };
    for (int i = 0; i < 8; ++i)
        EXPECT_GT(AudioMeasure::toneAmplitude(sound, 44100.0, hz(keys[i])), 0.005) << keys[i];
    // No key has been released, so the ninth must take a held voice. Skipping 8192 frames leaves
    // the changeover out of the measurement.
    const auto nine = from(Instance::sum(instance.render(32768, { { 0, 0x90, uint8_t(keys[8]), 100 } })), 8192);
    EXPECT_GT(AudioMeasure::toneAmplitude(nine, 44100.0, hz(keys[8])), 0.005);
    // The stolen key must fall to a tenth of the level asked of a sounding one.
    EXPECT_LT(AudioMeasure::toneAmplitude(nine, 44100.0, hz(keys[0])), 0.0005);
    for (int i = 1; i < 8; ++i)
        EXPECT_GT(AudioMeasure::toneAmplitude(nine, 44100.0, hz(keys[i])), 0.005) << keys[i];
}

TEST(EngineHost, MonoLegatoGlides)
{
    std::vector<float> values = plainSine();
    values[ParameterId::POLY_MONO] = 1.0f;
    values[ParameterId::GLIDE] = 0.5f;
    Instance instance(44100.0, values);
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    instance.render(22050, { { 0, 0x90, 60, 100 } });
    // Key 60 is still down when 72 is struck, which is what makes this legato.
    const auto glide = Instance::sum(instance.render(44100, { { 0, 0x90, 72, 100 } }));
    // The early window is 1200 samples, about 27 ms, taken while the pitch is still moving. The
    // bounds keep it between about 275 and 497 Hz, clear of both keys; the late reading starts
    // half a second in.
    const double early = AudioMeasure::zeroCrossingFrequency(std::vector<float>(glide.begin() + 1000, glide.begin() + 2200), 44100.0);
    const double late = AudioMeasure::zeroCrossingFrequency(from(glide, 22050), 44100.0);
    EXPECT_GT(early, 261.63 * 1.05);
    EXPECT_LT(early, 523.25 * 0.95);
    EXPECT_NEAR(AudioMeasure::cents(late, 523.2511), 0.0, 1.0);
    // No new attack: the level runs on through the glide.
    EXPECT_GT(AudioMeasure::rms(std::vector<float>(glide.begin(), glide.begin() + 200)), 0.01);
}

TEST(EngineHost, HoldPedalAllNotesOffAndAllSoundOff)
{
    Instance instance(44100.0);
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    // The pedal goes down one frame before the note. The level is read from frame 40000, long
    // after the note-off at 2000, so only the pedal can be holding the sound.
    const auto held = Instance::sum(instance.render(44100, { { 0, 0xB0, 64, 127 }, { 1, 0x90, 69, 100 }, { 2000, 0x80, 69, 0 } }));
    EXPECT_GT(AudioMeasure::rms(from(held, 40000)), 0.01);
    const auto released = Instance::sum(instance.render(44100, { { 0, 0xB0, 64, 0 } }));
    EXPECT_LT(AudioMeasure::peak(from(released, 30000)), 1e-4);

    instance.render(8192, { { 0, 0x90, 69, 100 } });
    const auto notesOff = Instance::sum(instance.render(44100, { { 0, 0xB0, 123, 0 } }));
    // Controller 123 releases the note instead of cutting it: the first 500 frames must still
    // sound, and the tail must be gone by frame 30000.
    EXPECT_GT(AudioMeasure::rms(std::vector<float>(notesOff.begin(), notesOff.begin() + 500)), 0.005);
    EXPECT_LT(AudioMeasure::peak(from(notesOff, 30000)), 1e-4);

    instance.render(8192, { { 0, 0x90, 69, 100 } });
    const auto soundOff = Instance::sum(instance.render(8192, { { 0, 0xB0, 120, 0 } }));
    // Controller 120 cuts the sound and gets far less time than a release: silence is required
    // from frame 2048, about 46 ms in.
    EXPECT_LT(AudioMeasure::peak(from(soundOff, 2048)), 1e-4);
}

TEST(EngineHost, AfterTheLastNoteTheOutputIsExactlyZero)
{
    Instance instance(48000.0);
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    instance.render(48000, { { 0, 0x90, 60, 100 }, { 4800, 0x80, 60, 0 } });
    // The release ends well within this second; one detector window later the output is 0.
    const auto quiet = instance.render(48000);
    // The comparison is with exactly 0.0, so even an inaudibly small tail fails.
    EXPECT_EQ(AudioMeasure::peak(quiet.first), 0.0);
    EXPECT_EQ(AudioMeasure::peak(quiet.second), 0.0);
}

TEST(EngineHost, DisplayTextsAsTheHostShowsThem)
{
    Instance instance(44100.0);
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    struct Case {
        VstInt32 index;
        float value;
        const char* text;
    };
    // Parameter index, value set and text expected. Some rows take the same index at both ends of
    // its range and in between, and no text is longer than the host's seven characters.
    const Case cases[] = {
        { 0, 0.5f, "3" }, { 0, 1.0f, "5" }, { 40, 0.0f, "-\xE2\x88\x9E" }, { 40, 0.5f, "0.0" }, { 40, 1.0f, "+12.0" },
        { 49, 0.55f, "E4" }, { 49, 0.0f, "G#0" }, { 49, 1.0f, "E7" }, { 110, 0.5f, "0 cents" },
        { 124, 1.0f / 11.0f, "1.00" }, { 3, 0.5f, "0 440.0" }, { 65, 4.0f / 7.0f, "BPHP la" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        instance.host.setParameter(c.index, c.value);
        EXPECT_EQ(instance.host.parameterDisplay(c.index), c.text);
    }
    // The sync switch changes how the same delay time reads: as a fraction up to 32/32 when on, in
    // milliseconds when off. It is therefore set before the value whose text is checked.
    instance.host.setParameter(ParameterId::SYNC1, 1.0f);
    instance.host.setParameter(ParameterId::DELAY_TIME1, 0.0f);
    EXPECT_EQ(instance.host.parameterDisplay(97), "1/32");
    instance.host.setParameter(ParameterId::DELAY_TIME1, 1.0f);
    EXPECT_EQ(instance.host.parameterDisplay(97), "32/32");
    instance.host.setParameter(ParameterId::SYNC1, 0.0f);
    instance.host.setParameter(ParameterId::DELAY_TIME1, 0.4f);
    EXPECT_EQ(instance.host.parameterDisplay(97), "800 ms");
}

// A host's GUI thread sets values while its audio thread renders: the text it
// asks for right after each value answers for that value, though the sound
// takes it only at the next block.
TEST(EngineHost, TextsAnswerForAValueSetWhileBlocksRun)
{
    Instance instance(44100.0);
    ASSERT_TRUE(instance.loaded()) << instance.host.error();
    instance.render(512, { { 0, 0x90, 60, 100 } });
    std::vector<std::string> texts;
    std::thread gui([&] {
        for (int step = 0; step <= 20; ++step) {
            instance.host.setParameter(ParameterId::GAIN_OUT, float(step) / 20.0f);
            texts.push_back(instance.host.parameterDisplay(40));
        }
    });
    // Joining before the texts are read means the vector is never used by two threads at once, so
    // it needs no lock.
    gui.join();
    for (int step = 0; step <= 20; ++step) {
        SCOPED_TRACE(step);
        // The gain in decibels is that of four times the squared value: 0.05 gives -40, 0.5 gives
        // 0 and 1.0 gives 12.04. Step 0 has no finite logarithm and is compared as text instead.
        const double g = 20.0 * std::log10(4.0 * std::pow(step / 20.0, 2.0));
        if (step == 0)
            EXPECT_EQ(texts[size_t(step)], "-\xE2\x88\x9E");
        else
            EXPECT_NEAR(std::strtod(texts[size_t(step)].c_str(), nullptr), g, 0.051) << texts[size_t(step)];
    }
    instance.render(512);
    EXPECT_EQ(instance.host.parameterDisplay(40), "+12.0");
}

TEST(EngineHost, OutputStaysFiniteUnderWildValuesMidiBlockSizesAndRates)
{
    // The fixed seed repeats the same run, so a failure can be reproduced with the same build.
    std::mt19937 random(7);
    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), -1.0f, 2.0f, 1e30f, -1e30f,
        std::numeric_limits<float>::infinity(), 0.0f, 1.0f };
    for (const double rate : { 44100.0, 192000.0 }) {
        SCOPED_TRACE(rate);
        // The sizes cover single-sample blocks, two even halves of the 8192 frames, and 333, which
        // leaves a last block of 200.
        for (const int32_t blockSize : { 1, 4096, 333 }) {
            SCOPED_TRACE(blockSize);
            Instance instance(rate, plainSine(), blockSize);
            ASSERT_TRUE(instance.loaded()) << instance.host.error();
            for (int round = 0; round < 4; ++round) {
                for (int i = 0; i < 40; ++i) {
                    const VstInt32 index = std::uniform_int_distribution<VstInt32>(0, 132)(random);
                    // About one value in four is drawn from the special ones, the rest from the
                    // normal range.
                    const bool special = std::uniform_int_distribution<int>(0, 3)(random) == 0;
                    instance.host.setParameter(index, special
                            ? specials[std::uniform_int_distribution<size_t>(0, std::size(specials) - 1)(random)]
                            : std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
                }
                std::vector<Midi> events;
                for (int i = 0; i < 20; ++i) {
                    const uint8_t kinds[] = { 0x90, 0x80, 0xE0, 0xB0, 0xD0, 0xA0 };
                    events.push_back({ std::uniform_int_distribution<int32_t>(0, 8191)(random),
                        uint8_t(kinds[std::uniform_int_distribution<size_t>(0, 5)(random)]),
                        uint8_t(std::uniform_int_distribution<int>(0, 127)(random)),
                        uint8_t(std::uniform_int_distribution<int>(0, 127)(random)) });
                }
                // The frames are drawn at random, but render needs its events in ascending order.
                std::sort(events.begin(), events.end(), [](const Midi& a, const Midi& b) { return a.frame < b.frame; });
                const auto stereo = instance.render(8192, events);
                ASSERT_TRUE(AudioMeasure::allFinite(stereo.first));
                ASSERT_TRUE(AudioMeasure::allFinite(stereo.second));
                EXPECT_FALSE(AudioMeasure::hasDenormal(stereo.first));
            }
        }
    }
}

namespace {

// Random MIDI of every kind the plug-in reads, on all sixteen channels.
std::vector<Midi> wildMidi(std::mt19937& random, int32_t frames)
{
    const uint8_t kinds[] = { 0x90, 0x80, 0xE0, 0xB0, 0xD0, 0xA0 };
    const uint8_t controllers[] = { 1, 11, 64, 66, 120, 123, 7 };
    std::vector<Midi> events;
    for (int i = 0; i < 24; ++i) {
        const uint8_t kind = kinds[std::uniform_int_distribution<size_t>(0, std::size(kinds) - 1)(random)];
        const uint8_t channel = uint8_t(std::uniform_int_distribution<int>(0, 15)(random));
        uint8_t data1 = uint8_t(std::uniform_int_distribution<int>(0, 127)(random));
        // A random controller number would seldom hit one of interest, so control changes draw
        // theirs from the short list.
        if (kind == 0xB0)
            data1 = controllers[std::uniform_int_distribution<size_t>(0, std::size(controllers) - 1)(random)];
        // The low four bits of the status byte carry the channel: 0x90 with channel 3 gives 0x93.
        // Frames run to frames - 1, so frames must be at least 1.
        events.push_back({ std::uniform_int_distribution<int32_t>(0, frames - 1)(random), uint8_t(kind | channel), data1,
            uint8_t(std::uniform_int_distribution<int>(0, 127)(random)) });
    }
    std::sort(events.begin(), events.end(), [](const Midi& a, const Midi& b) { return a.frame < b.frame; });
    return events;
}

// A failed ASSERT leaves only this helper, not the calling test, which goes on with its next step.
void expectClean(const std::pair<std::vector<float>, std::vector<float>>& stereo)
{
    for (const std::vector<float>* channel : { &stereo.first, &stereo.second }) {
        ASSERT_TRUE(AudioMeasure::allFinite(*channel));
        EXPECT_FALSE(AudioMeasure::hasDenormal(*channel));
    }
}

} // namespace

// What a plug-in validator does to an instance: host rates from 8 to 384 kHz
// and switches between them with notes sounding, odd block sizes, values at
// 0, 1, random and out of range, MIDI on every channel, chunk round trips and
// garbage chunks.
TEST(EngineHost, AValidatorsSweepFindsNothing)
{
    std::mt19937 random(11);
    const float specials[] = { 0.0f, 1.0f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity() };
    const double rates[] = { 8000.0, 22050.0, 32000.0, 48000.0, 96000.0, 384000.0 };
    for (const int32_t blockSize : { 1, 64, 1000, 4096 }) {
        SCOPED_TRACE(blockSize);
        Instance instance(rates[0], plainSine(), blockSize);
        ASSERT_TRUE(instance.loaded()) << instance.host.error();
        // Kept from before the sweep, so that the instance can be put back to a known state after
        // all the rates and wild values.
        const std::vector<std::uint8_t> original = instance.host.getChunk(true);
        for (const double rate : rates) {
            SCOPED_TRACE(rate);
            // Notes still sound when the host switches its rate.
            instance.host.suspend();
            // The rate is changed only between suspend and resume.
            instance.host.setSampleRate(rate);
            instance.host.resume();
            for (int i = 0; i < 30; ++i) {
                const VstInt32 index = std::uniform_int_distribution<VstInt32>(0, 132)(random);
                const bool special = std::uniform_int_distribution<int>(0, 2)(random) == 0;
                instance.host.setParameter(index, special
                        ? specials[std::uniform_int_distribution<size_t>(0, std::size(specials) - 1)(random)]
                        : std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
            }
            expectClean(instance.render(6000, wildMidi(random, 6000)));

            // A chunk comes back as it went, and garbage leaves the instance as it was.
            const std::vector<std::uint8_t> chunk = instance.host.getChunk(true);
            ASSERT_EQ(instance.host.setChunk(chunk, true), 1);
            EXPECT_EQ(instance.host.getChunk(true), chunk);
            std::vector<std::uint8_t> garbage(size_t(std::uniform_int_distribution<int>(0, 3000)(random)));
            for (std::uint8_t& byte : garbage)
                byte = std::uint8_t(random());
            // In about half the cases the first half of the garbage is the start of a real chunk.
            // Such data looks valid at first and may get further into the reading than pure noise.
            // The smaller of the two sizes keeps the copy inside both buffers.
            if (!garbage.empty() && std::uniform_int_distribution<int>(0, 1)(random))
                std::copy(chunk.begin(), chunk.begin() + std::min(chunk.size(), garbage.size() / 2), garbage.begin());
            instance.host.setChunk(garbage, true);
            // The test asks for an unchanged state, whatever setChunk returned.
            EXPECT_EQ(instance.host.getChunk(true), chunk);
            expectClean(instance.render(2000, wildMidi(random, 2000)));
        }
        // Restoring the first chunk must also bring back finite sound after the values the sweep
        // has set.
        ASSERT_EQ(instance.host.setChunk(original, true), 1);
        expectClean(instance.render(2000));
    }
}

// Two instances in one process never touch each other: the same notes give
// the same sound whatever the other instance is put through meanwhile.
TEST(EngineHost, TwoInstancesSideBySideDoNotTouchEachOther)
{
    const std::vector<Midi> chord = { { 0, 0x90, 60, 100 }, { 0, 0x90, 64, 100 }, { 30000, 0x80, 60, 0 } };
    std::pair<std::vector<float>, std::vector<float>> alone;
    {
        // The reference is recorded in a scope of its own, so this instance is closed before the
        // pair is created.
        Instance first(44100.0);
        ASSERT_TRUE(first.loaded()) << first.host.error();
        alone = first.render(44100, chord);
    }
    Instance first(44100.0);
    // The second instance loads the same library file, so that state shared inside the library
    // would show. The file lies in the first one's folder, so the first must outlive it; being
    // declared earlier, it is destroyed later.
    Instance second(96000.0, plainSine(), 100, first.library());
    ASSERT_TRUE(first.loaded()) << first.host.error();
    ASSERT_TRUE(second.loaded()) << second.host.error();
    std::mt19937 random(5);
    std::vector<float> left, right;
    size_t next = 0;
    BlockEvents blockEvents;
    // The first instance is driven by hand, so that the second can work between its blocks. Blocks
    // of 512 match the default size used for the reference, which splits the events in the same
    // way.
    for (int32_t start = 0; start < 44100; start += 512) {
        const int32_t length = std::min(512, 44100 - start);
        for (int i = 0; i < 5; ++i)
            second.host.setParameter(std::uniform_int_distribution<VstInt32>(0, 132)(random),
                std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
        // The second instance gets new values and notes before each block of the first, at another
        // rate and block size.
        second.render(length, wildMidi(random, length));
        std::vector<float> blockLeft(static_cast<size_t>(length)), blockRight(static_cast<size_t>(length));
        float* outputs[2] = { blockLeft.data(), blockRight.data() };
        first.host.processEvents(blockEvents.forBlock(chord, next, start, length));
        first.host.processReplacing(nullptr, outputs, length);
        left.insert(left.end(), blockLeft.begin(), blockLeft.end());
        right.insert(right.end(), blockRight.begin(), blockRight.end());
    }
    // The samples must be equal to the last bit; no tolerance is allowed.
    EXPECT_EQ(left, alone.first);
    EXPECT_EQ(right, alone.second);
    // Two silent recordings would also be equal, so this makes sure that the chord was heard.
    EXPECT_GT(AudioMeasure::peak(left), 0.01);
}
