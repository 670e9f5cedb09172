#include "YarvLibrary/BurstBank.h"
#include "YarvLibrary/BurstResonator.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Every voice of a slot, advanced side by side, must sound bit for bit as its
// own burst read through its own resonator alone, on every vector target this
// build has and the processor runs: in every resonator mode, at every rate,
// with tunings at the length limits and past them, while voices start, stop,
// fall silent and the played slot changes.

namespace {

const std::string kDataFolder = std::string(QUORIN_SOURCE_ROOT) + "data";
constexpr int kVoices = 10; // the engine's slots: the last two never play a burst
constexpr int kPlayable = BurstSlot::playableVoices;

// The slot's burst read for one voice, then a resonator of its own.
struct ReferenceVoice {
    BurstResonator resonator;
    bool playing = false;
};

struct Case {
    int mode;
    double sampleRate;
    int copies;
};

class BurstLanesTest : public OnEveryVectorTarget {
protected:
    RandomGenerator m_random{7};
    double uniform() { return double(m_random.next()) / double(RandomGenerator::maxValue); }
};

TEST_P(BurstLanesTest, EveryVoiceSoundsAsItsBurstThroughItsResonatorAlone)
{
    constexpr int kSlots[2] = {4, 8};
    const Case cases[] = {
        {0, 44100.0, 8}, {1, 48000.0, 8}, {2, 96000.0, 5}, {3, 44100.0, 8}, {4, 48000.0, 8}, {3, 192000.0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.sampleRate));
        // The lanes run in `laned`; `alone` lends its scalar burst reads to the reference voices.
        auto laned = std::make_unique<BurstBank>();
        auto alone = std::make_unique<BurstBank>();
        auto reference = std::make_unique<ReferenceVoice[]>(2 * kPlayable);
        for (BurstBank* bank : {laned.get(), alone.get()}) {
            ASSERT_EQ(bank->loadFiles(kDataFolder, c.copies), BurstBank::slotCount);
            bank->prepare(c.sampleRate);
            bank->setResonatorMode(c.mode);
        }
        for (int i = 0; i < 2 * kPlayable; ++i) {
            reference[i].resonator.prepare(c.sampleRate);
            reference[i].resonator.setMode(c.mode);
        }

        bool sounding[kVoices] = {};
        float rate[kVoices];
        for (float& r : rate)
            r = 1.0f;
        int played = 0;
        double tuning = 1.0;
        // Past a ring's length, so the reads after a reset and the plain ones both run.
        for (int n = 0; n < 26000; ++n) {
            if (n % 5000 == 4999)
                played = 1 - played; // the played slot changes; the other holds its voices
            if (n == 19000) {
                // A program change: the rings forget what they hold, the voices play on.
                laned->prepare(c.sampleRate);
                alone->prepare(c.sampleRate);
                for (int i = 0; i < 2 * kPlayable; ++i)
                    reference[i].resonator.prepare(c.sampleRate);
            }
            const int slotNumber = kSlots[played];
            BurstSlot& slot = laned->slot(slotNumber);
            BurstSlot& scalar = alone->slot(slotNumber);
            ReferenceVoice* voices = reference.get() + played * kPlayable;

            if (m_random.next() % 64 == 0) {
                const int v = m_random.next() % kVoices;
                const int event = m_random.next() % 4;
                if (event == 0)
                    sounding[v] = !sounding[v];
                // Tunings from below the shortest length to beyond the longest.
                const double choices[] = {0.01, 0.09, 1000.0 / 440.0, 1000.0 / 27.5, 370.0, 5000.0, 1.0 + 20.0 * uniform()};
                const double milliseconds = choices[m_random.next() % 7];
                if (event == 1 || event == 2) {
                    sounding[v] = true;
                    slot.tuneResonator(milliseconds, v);
                    slot.trigger(v);
                    scalar.trigger(v);
                    if (v < kPlayable) {
                        voices[v].resonator.tune(milliseconds);
                        voices[v].playing = true;
                    }
                    rate[v] = float(0.5 + 1.5 * uniform());
                }
                if (event == 3) {
                    slot.stop(v);
                    scalar.stop(v);
                    if (v < kPlayable)
                        voices[v].playing = false;
                }
            }
            // Vibrato, now and then far out.
            tuning = m_random.next() % 500 == 0 ? 1.0e6 * uniform() : 0.97 + 0.06 * uniform();

            slot.renderVoices(sounding, rate, kVoices, tuning);
            for (int v = 0; v < kVoices; ++v) {
                float expected = 0.0f;
                if (v < kPlayable && sounding[v] && voices[v].playing)
                    expected = voices[v].resonator.process(scalar.readSample(v, double(rate[v])));
                if (sounding[v]) {
                    ASSERT_EQ(slot.heard(v), expected) << "voice " << v << " at sample " << n;
                }
                if (v < kPlayable && sounding[v])
                    voices[v].resonator.setTuningFactor(tuning);
            }
        }
        for (int v = 0; v < kVoices; ++v)
            EXPECT_EQ(laned->slot(kSlots[played]).isPlaying(v), v < kPlayable && reference[played * kPlayable + v].playing);
    }
}

// One voice rendered on its own goes the same way as with all the others.
TEST_P(BurstLanesTest, AVoiceAloneSoundsAsAmongTheOthers)
{
    auto together = std::make_unique<BurstBank>();
    auto alone = std::make_unique<BurstBank>();
    for (BurstBank* bank : {together.get(), alone.get()}) {
        bank->loadFiles(kDataFolder, kPlayable);
        bank->prepare(44100.0);
        bank->setResonatorMode(1);
        for (int v = 0; v < kPlayable; ++v) {
            bank->current().tuneResonator(1000.0 / (110.0 * (v + 1)), v);
            bank->current().trigger(v);
        }
    }
    bool sounding[kPlayable];
    float rate[kPlayable];
    for (int v = 0; v < kPlayable; ++v) {
        sounding[v] = true;
        rate[v] = 1.0f + 0.1f * float(v);
    }
    for (int n = 0; n < 4000; ++n) {
        together->current().renderVoices(sounding, rate, kPlayable, 1.0);
        for (int v = 0; v < kPlayable; ++v) {
            ASSERT_EQ(alone->current().render(v, double(rate[v])), together->current().heard(v))
                << "voice " << v << " at sample " << n;
            alone->current().setResonatorTuningFactor(v, 1.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BurstLanes, BurstLanesTest, VECTOR_TARGETS);

} // namespace
