/*
 * Drives one engine per sample rate with random parameter values, MIDI, block lengths and tempos,
 * and checks the audio that comes out. A single generator feeds the helpers and the loop, so
 * adding or reordering one draw changes everything drawn after it. Parameter values and sounding
 * notes carry over between blocks, so a failure can stem from blocks before the reported one.
 */
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace EngineTest;

namespace {

// Three calls in ten give one of the thirteen specials; the rest spread over -0.2 to 1.2, so about
// two in seven of those fall outside 0 to 1.
float wildValue(std::mt19937& random)
{
    static constexpr float specials[] = { 0.0f, 1.0f, 0.5f, -1.0f, 2.0f, -1e30f, 1e30f,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(), 0.33333334f, 0.6666667f, 1e-30f };
    std::uniform_int_distribution<int> pick(0, 9);
    if (pick(random) < 3)
        return specials[std::uniform_int_distribution<size_t>(0, std::size(specials) - 1)(random)];
    return std::uniform_real_distribution<float>(-0.2f, 1.2f)(random);
}

MidiEvent wildEvent(std::mt19937& random, int32_t frame)
{
    std::uniform_int_distribution<int> byte(0, 127);
    static constexpr uint8_t kinds[] = { 0x90, 0x90, 0x90, 0x80, 0x80, 0xE0, 0xD0, 0xA0, 0xB0, 0xC0, 0xF0 };
    const uint8_t status = uint8_t(kinds[std::uniform_int_distribution<size_t>(0, std::size(kinds) - 1)(random)]
        | std::uniform_int_distribution<int>(0, 15)(random));
    uint8_t data1 = uint8_t(byte(random));
    // The mask drops the channel, so a control change on any channel takes its number from the
    // list. Sustain (64) and all notes off (123) then come once in seven, not once in 128.
    if ((status & 0xF0) == 0xB0) {
        static constexpr uint8_t controllers[] = { 1, 11, 64, 66, 120, 123, 7 };
        data1 = controllers[std::uniform_int_distribution<size_t>(0, std::size(controllers) - 1)(random)];
    }
    return { frame, status, data1, uint8_t(byte(random)) };
}

} // namespace

class EngineRobustness : public ::testing::TestWithParam<double> {};

TEST_P(EngineRobustness, OutputStaysFiniteUnderWildValuesAndMidi)
{
    const double rate = GetParam();
    std::mt19937 random(static_cast<uint32_t>(rate));
    Rig rig(rate);
    std::uniform_int_distribution<int32_t> blockSize(1, 4096);
    int32_t rendered = 0;
    const int32_t total = 120000;
    int block = 0;
    int32_t audible = 0;
    while (rendered < total) {
        // Blocks 3, 10, 17 and so on are a single frame long, which puts all their events at frame
        // 0.
        const int32_t frames = (block % 7 == 3) ? 1 : blockSize(random);
        if (block % 5 == 0) {
            Values values = defaults();
            for (float& value : values)
                if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
                    value = wildValue(random);
            // Keep some notes audible: often poly, now and then mono.
            rig.applyProgram(values);
        } else {
            // Rig::set indexes its vector unchecked, so the upper bound, which is inclusive, must
            // stay below NUM_PARAMETERS.
            for (int i = 0; i < 6; ++i)
                rig.set(size_t(std::uniform_int_distribution<int>(0, 132)(random)), wildValue(random));
        }
        std::vector<MidiEvent> events;
        const int count = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < count; ++i)
            events.push_back(wildEvent(random, std::uniform_int_distribution<int32_t>(0, frames - 1)(random)));
        std::sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) { return a.frame < b.frame; });
        rig.tempo = std::uniform_int_distribution<int>(0, 9)(random) == 0 ? std::nan("") : 120.0;
        const auto stereo = rig.render(frames, events, frames);
        ASSERT_TRUE(AudioMeasure::allFinite(stereo.first)) << "block " << block;
        ASSERT_TRUE(AudioMeasure::allFinite(stereo.second)) << "block " << block;
        EXPECT_FALSE(AudioMeasure::hasDenormal(stereo.first)) << "block " << block;
        EXPECT_FALSE(AudioMeasure::hasDenormal(stereo.second)) << "block " << block;
        // Counts left-channel samples only. The last block is not trimmed, so up to 4095 frames
        // beyond total may be counted too.
        for (float sample : stereo.first)
            audible += std::fabs(sample) > 1e-4f;
        rendered += frames;
        ++block;
    }
    // The test means something only while notes sound much of the time.
    EXPECT_GT(audible, total / 4);
    EXPECT_EQ(rig.engine->faultCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, EngineRobustness, ::testing::Values(44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0));
