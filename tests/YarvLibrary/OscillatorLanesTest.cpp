#include "YarvLibrary/OscillatorLanes.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/SynthVoice.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Voices whose oscillators step side by side in the lanes must give, lane by
// lane and bit for bit, what a voice's own oscillators give, on every vector
// target this build has and the processor runs.

namespace {

uint32_t bitsOf(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// One voice alone and its twin attached to a lane, always told the same.
struct VoicePair {
    std::unique_ptr<SynthVoice> alone = std::make_unique<SynthVoice>();
    std::unique_ptr<SynthVoice> laned = std::make_unique<SynthVoice>();

    template <typename Step>
    void both(Step step)
    {
        step(*alone);
        step(*laned);
    }
};

// Random settings and events from the project's generator.
struct Dice {
    RandomGenerator random;

    explicit Dice(uint32_t seed) : random(seed) {}
    float unit() { return float(random.next()) / float(RandomGenerator::maxValue); }
    bool chance(float p) { return unit() < p; }
    // Mostly notes of the keyboard, now and then far above it (wraps of
    // more than one cycle per step, the high-pass's top).
    float note() { return chance(0.15f) ? 5000.0f + 35000.0f * unit() : 30.0f + 6000.0f * unit() * unit(); }
    template <typename T, size_t N>
    T pick(const T (&values)[N])
    {
        return values[size_t(random.next()) % N];
    }
};

// The settings a program change or a controller could send one voice.
struct Settings {
    float wave, subWave, bits, duoRatio, level, glide, fmRatio, fmAmount, subLevel;
    bool subDown, am, keyTracked;
    float oversampling;

    static Settings random(Dice& dice)
    {
        // Waves 0..4 as the panel sends them (wave x 4), and one past them,
        // which holds the last value; the three sub waves; the bit reducer
        // off, at 0 bits and at 1..8; duo off, below 0 and at two ratios.
        const float waves[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 0.4f, 2.6f, 6.0f};
        const float subWaves[] = {0.0f, 0.3f, 0.5f, 0.8f, 1.0f};
        const float bitSettings[] = {9.0f, 8.01f, 0.0f, 0.4f, 1.0f, 3.2f, 5.0f, 8.0f};
        const float duoRatios[] = {0.0f, 0.0f, -1.0f, 0.5f, 1.5f, 2.01f};
        const float levels[] = {1.0f, 0.34f, 0.0f, 0.7f};
        const float glides[] = {101.0f, 100.0f, 2.0f, 20.0f, 60.0f};
        Settings s {};
        s.wave = dice.pick(waves);
        s.subWave = dice.pick(subWaves);
        s.bits = dice.pick(bitSettings);
        s.duoRatio = dice.pick(duoRatios);
        s.level = dice.pick(levels);
        s.glide = dice.pick(glides);
        s.fmRatio = float(1 + dice.random.next() % 12) * 0.5f;
        s.fmAmount = dice.unit() * 1.2f - 0.1f;
        s.subLevel = dice.chance(0.3f) ? 0.0f : dice.unit();
        s.subDown = dice.chance(0.5f);
        s.am = dice.chance(0.3f);
        s.keyTracked = dice.chance(0.5f);
        s.oversampling = dice.chance(0.4f) ? 1.0f : 0.0f;
        return s;
    }

    void apply(SynthVoice& voice) const
    {
        voice.setWave(wave);
        voice.setSubWave(subWave);
        voice.setBits(bits);
        voice.setDuoRatio(duoRatio);
        voice.setOscillatorLevel(level);
        voice.setGlideRate(glide);
        voice.setFm(fmRatio, fmAmount);
        voice.setSubLevel(subLevel);
        voice.setSubOctaveDown(subDown);
        voice.setAmMode(am ? 1.0f : 0.0f);
        voice.setKeyTrackedHighPass(keyTracked);
        voice.setOversampling(oversampling);
    }
};

} // namespace

TEST_P(OnEveryVectorTarget, LanesMatchEachVoiceAlone)
{
    // Ten voices at three rates, each with its own settings, notes, glides,
    // pitch moves and harmonics (sync on and off), and events on the way:
    // new notes and settings, factor switches, resets, operator restarts.
    // Some lanes are not stepped for a while and must pick up where they were.
    constexpr int kVoices = 10;
    const double rates[] = {44100.0, 48000.0, 96000.0};
    OscillatorLanes lanes;
    std::vector<VoicePair> voices(kVoices);
    Dice dice(7);
    float pitch[kVoices];
    float harmonics[kVoices];
    for (int v = 0; v < kVoices; ++v) {
        VoicePair& pair = voices[size_t(v)];
        pair.laned->attachOscillators(lanes, v);
        const double rate = rates[v % 3];
        const Settings settings = Settings::random(dice);
        const float note = dice.note();
        pair.both([&](SynthVoice& voice) {
            voice.prepare(rate);
            settings.apply(voice);
            voice.setPitchFactor(1.0f);
            voice.setNoteFrequency(note);
        });
        pitch[v] = 1.0f;
        harmonics[v] = v % 2 == 0 ? 0.0f : dice.unit();
    }

    constexpr int kSamples = 12000;
    bool stepped[OscillatorLanes::capacity] = {};
    float out[SynthVoice::MAX_OVERSAMPLING][OscillatorLanes::capacity] = {};
    int mismatches = 0;
    for (int i = 0; i < kSamples && mismatches == 0; ++i) {
        for (int v = 0; v < kVoices; ++v) {
            VoicePair& pair = voices[size_t(v)];
            // Lanes 7..9 sit out stretches; the others now and then.
            stepped[v] = v >= 7 ? (i / 700 + v) % 3 != 0 : !dice.chance(0.05f);
            if (dice.chance(0.0004f)) {
                const Settings settings = Settings::random(dice);
                pair.both([&](SynthVoice& voice) { settings.apply(voice); });
            }
            if (dice.chance(0.0005f)) {
                const float note = dice.note();
                pair.both([&](SynthVoice& voice) { voice.setNoteFrequency(note); });
            }
            if (dice.chance(0.0002f))
                pair.both([](SynthVoice& voice) { voice.reset(); });
            if (dice.chance(0.0002f))
                pair.both([](SynthVoice& voice) { voice.resetFmOperators(); });
            if (dice.chance(0.001f))
                harmonics[v] = dice.chance(0.4f) ? 0.0f : dice.unit();
            pitch[v] = std::min(std::max(pitch[v] * (0.998f + 0.004f * dice.unit()), 0.25f), 4.0f);
            const float noise = dice.unit() * 0.2f - 0.1f;
            const float burst = dice.chance(0.5f) ? 0.0f : dice.unit() * 0.5f;
            const float fmAmount = dice.unit();
            pair.both([&](SynthVoice& voice) {
                voice.setPitchFactor(pitch[v]);
                voice.setHarmonics(harmonics[v]);
                voice.setNoiseInput(noise);
                voice.setBurstInput(burst);
                if (i % 64 == 0)
                    voice.setFm(1.5f, fmAmount);
            });
        }

        lanes.process(stepped, kVoices, &out[0][0], OscillatorLanes::capacity);
        for (int v = 0; v < kVoices; ++v) {
            if (!stepped[v])
                continue;
            SynthVoice& alone = *voices[size_t(v)].alone;
            SynthVoice& laned = *voices[size_t(v)].laned;
            float expected[SynthVoice::MAX_OVERSAMPLING];
            alone.oscillatorStage(expected);
            ASSERT_EQ(lanes.oversampling(v), alone.oversampling());
            for (int step = 0; step < alone.oversampling(); ++step) {
                if (bitsOf(out[step][v]) != bitsOf(expected[step])
                    || bitsOf(laned.frequency()) != bitsOf(alone.frequency())) {
                    ADD_FAILURE() << "voice " << v << " at sample " << i << ", sub-step " << step << ": "
                                  << out[step][v] << " instead of " << expected[step] << ", frequency "
                                  << laned.frequency() << " instead of " << alone.frequency();
                    ++mismatches;
                }
            }
        }
    }
}

TEST_P(OnEveryVectorTarget, AVoiceAttachedLaterKeepsItsSettingsAndStepsAlone)
{
    // Settings made before the voice joins its lane come along; the voice's
    // own oscillatorStage() then steps its lane only, and the lane beside it
    // stays as it was.
    struct Case { float wave; float subWave; float oversampling; float harmonics; float duo; };
    const Case cases[] = {
        {0.0f, 0.5f, 0.0f, 0.3f, 1.5f}, {1.0f, 0.8f, 1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.6f, 0.5f},
        {3.0f, 0.5f, 1.0f, 0.2f, 2.0f}, {4.0f, 1.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave) + ", sub " + std::to_string(c.subWave) + ", x"
                     + (c.oversampling > 0.5f ? "4" : "1"));
        OscillatorLanes lanes;
        VoicePair pair;
        // Gliding: had its lane been stepped, its frequency would move.
        const auto neighbour = std::make_unique<SynthVoice>();
        neighbour->attachOscillators(lanes, 3);
        neighbour->setGlideRate(5.0f);
        neighbour->setNoteFrequency(300.0f);
        neighbour->setNoteFrequency(600.0f);
        pair.both([&](SynthVoice& voice) {
            voice.prepare(48000.0);
            voice.setOversampling(c.oversampling);
            voice.setWave(c.wave);
            voice.setSubWave(c.subWave);
            voice.setSubLevel(0.4f);
            voice.setDuoRatio(c.duo);
            voice.setFm(2.5f, 0.6f);
            voice.setBits(6.0f);
            voice.setAmMode(1.0f);
            voice.setKeyTrackedHighPass(true);
            voice.setOscillatorLevel(0.8f);
            voice.setGlideRate(30.0f);
            voice.setPitchFactor(1.1f);
            voice.setNoteFrequency(220.0f);
        });
        pair.laned->attachOscillators(lanes, 2);
        const float neighbourFrequency = lanes.frequency(3);
        float heard = 0.0f;
        for (int i = 0; i < 3000; ++i) {
            pair.both([&](SynthVoice& voice) { voice.setHarmonics(c.harmonics); });
            float expected[SynthVoice::MAX_OVERSAMPLING];
            float got[SynthVoice::MAX_OVERSAMPLING];
            pair.alone->oscillatorStage(expected);
            pair.laned->oscillatorStage(got);
            for (int step = 0; step < pair.alone->oversampling(); ++step) {
                ASSERT_EQ(bitsOf(got[step]), bitsOf(expected[step])) << "sample " << i << ", sub-step " << step;
                heard = std::max(heard, std::fabs(got[step]));
            }
        }
        EXPECT_GT(heard, 0.1f);
        EXPECT_EQ(bitsOf(lanes.frequency(3)), bitsOf(neighbourFrequency));
    }
}

INSTANTIATE_TEST_SUITE_P(OscillatorLanes, OnEveryVectorTarget, VECTOR_TARGETS);
