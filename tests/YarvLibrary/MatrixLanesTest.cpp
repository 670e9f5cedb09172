#include "YarvLibrary/MatrixLanes.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/SynthVoice.h"
#include "YarvLibrary/VectorTanh.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// Every slot of the lanes must sound, bit for bit, as its own matrix run
// alone through the voice's output stage, on every vector target this build
// has and the processor runs: whatever its lines, mode, lengths, modulation
// and feedback, while other slots start, stop and change.

namespace {

constexpr int kSlots = 10;

// One slot twice: `alone` runs the scalar matrix and output stage, `laned`
// only lends its matrix's rings and settings to the lanes.
struct SlotPair {
    std::unique_ptr<SynthVoice> alone = std::make_unique<SynthVoice>();
    std::unique_ptr<SynthVoice> laned = std::make_unique<SynthVoice>();
    bool sounding = false;
    float feedback = 0.0f;
    double phase = 0.0;
    double step = 0.01;

    template <typename Change>
    void both(Change change)
    {
        change(*alone);
        change(*laned);
    }
};

float unit(RandomGenerator& random) { return float(random.next()) / float(RandomGenerator::maxValue); }

// A setting of every kind the matrix takes, drawn at random; `slot` picks the
// combination of active lines so that all eight occur among the slots. Only
// a slot set anew may be in no mode (and silent).
void configure(SlotPair& pair, int slot, RandomGenerator& random, bool anew)
{
    const float levels[] = {0.0f, 0.0005f, 0.0011f, 0.4f, 1.0f};
    float level[3];
    for (int line = 0; line < 3; ++line) {
        const bool on = (slot + int(random.next() % 3)) >> line & 1;
        level[line] = on ? levels[2 + random.next() % 3] : levels[random.next() % 2];
    }
    const bool memory = random.next() % 3 == 0;
    const double rate = 44100.0;
    double lengths[3];
    for (double& length : lengths)
        length = memory ? (0.05 + 0.45 * double(unit(random))) * rate : 20.0 + 400.0 * double(unit(random));
    const float depth[3] = {10.0f * unit(random), random.next() % 2 ? 0.0f : 3.0f * unit(random), unit(random)};
    const float speed[3] = {unit(random), unit(random), unit(random)};
    const float spread = unit(random);
    const int mode = anew && random.next() % 7 == 0 ? 3 : int(random.next() % 3); // 3: no mode
    const float damping = unit(random);
    const float sign = random.next() % 2 ? -1.0f : 1.0f;
    const double smoothing = random.next() % 2 ? 0.12 : 0.0005 + 0.01 * double(unit(random));
    const double tuning = random.next() % 4 == 0 ? 0.5 + double(unit(random)) : 1.0;
    pair.feedback = random.next() % 5 == 0 ? 0.0005f : 5.0f * unit(random);
    pair.both([&](SynthVoice& voice) {
        voice.setLineLevels(level[0], level[1], level[2]);
        voice.setDelayLengths(lengths[0], lengths[1], lengths[2]);
        voice.setModulationDepths(depth[0], depth[1], depth[2]);
        voice.setModulationRates(speed[0], speed[1], speed[2]);
        voice.setSpread(spread);
        PolyDelayMatrix& matrix = voice.matrix();
        matrix.setMode(mode);
        matrix.setDamping(damping);
        matrix.setFeedbackSign(sign);
        for (int line = 0; line < 3; ++line) {
            matrix.setLengthSmoothing(line, smoothing);
            matrix.setTuningFactor(line, line == 1 ? tuning : 1.0);
        }
    });
    pair.step = 0.002 + 0.05 * double(unit(random));
}

float saturatedAlone(const PolyDelayMatrix& matrix)
{
    float drive[1 + kVectorTanhPadding] = {};
    if (!matrix.feedbackDrive(drive[0]))
        return 0.0f;
    vectorTanh(drive, 1);
    return drive[0];
}

// `lone`: one slot sounds at a time (mono), each in turn; else slots start
// and stop at random.
void expectEverySlotAsItsMatrixAlone(bool lone)
{
    RandomGenerator settings(7);
    std::vector<SlotPair> pairs(kSlots);
    MatrixLanes lanes;
    for (int slot = 0; slot < kSlots; ++slot) {
        SlotPair& pair = pairs[size_t(slot)];
        pair.both([](SynthVoice& voice) { voice.prepare(44100.0); });
        // Rings written all the way round (read plainly), and rings written
        // round and then cleared, whose old samples reads must not reach.
        if (slot % 4 != 3) {
            const uint32_t count = MatrixDelayLine::ringSize + 5 * uint32_t(slot);
            pair.both([&](SynthVoice& voice) {
                for (int line = 0; line < PolyDelayMatrix::lineCount; ++line)
                    for (uint32_t n = 0; n < count; ++n)
                        voice.matrix().line(line).write(0.5f + 0.001f * float(n % 1000));
                if (slot % 2 == 0)
                    voice.reset();
            });
        }
        configure(pair, slot, settings, false);
        pair.sounding = slot % 3 != 1;
        lanes.attach(slot, pairs[size_t(slot)].laned->matrix());
    }
    lanes.loadSettings();

    RandomGenerator aloneRandom(99), lanedRandom(99);
    bool sounding[kSlots];
    float filtered[kSlots], amplitude[kSlots], envelope[kSlots], left[kSlots], right[kSlots];
    std::vector<double> heard(size_t(kSlots), 0.0);
    const int samples = lone ? 24000 : 12000;
    for (int n = 0; n < samples; ++n) {
        // Between samples, as between the engine's chunks: slots start and
        // stop, are set anew or only get new lengths, and are reset.
        if (n > 0 && n % 97 == 0) {
            const int slot = int(settings.next() % kSlots);
            SlotPair& pair = pairs[size_t(slot)];
            switch (settings.next() % 5) {
            case 0:
                // A lone slot in no mode would be silent for its whole turn.
                configure(pair, slot, settings, !lone);
                lanes.loadSettings();
                break;
            case 1: {
                const double length = 20.0 + 2000.0 * double(unit(settings));
                pair.both([&](SynthVoice& voice) { voice.setDelayLengths(length, 2.0 * length, 0.5 * length); });
                lanes.loadLengths(slot);
                break;
            }
            case 2:
                pair.both([](SynthVoice& voice) { voice.reset(); });
                lanes.restart(slot);
                break;
            default: pair.sounding = !pair.sounding; break;
            }
        }
        if (lone)
            for (int slot = 0; slot < kSlots; ++slot)
                pairs[size_t(slot)].sounding = slot == n / (samples / kSlots) % kSlots;
        for (int slot = 0; slot < kSlots; ++slot) {
            SlotPair& pair = pairs[size_t(slot)];
            sounding[slot] = pair.sounding;
            pair.phase += pair.step;
            filtered[slot] = 0.8f * float(std::sin(pair.phase)) + (settings.next() % 2 ? 0.05f : -0.05f);
            amplitude[slot] = n % 3000 < 2000 ? 1.0f : 0.05f * float(slot);
            envelope[slot] = 0.5f + 0.5f * float(std::cos(0.001 * double(n + slot)));
        }

        lanes.read(sounding, kSlots, lanedRandom);
        for (int slot = 0; slot < kSlots; ++slot) {
            SlotPair& pair = pairs[size_t(slot)];
            if (!pair.sounding)
                continue;
            // Set every sample, as the engine's feedback envelope does.
            const float feedback = pair.feedback * envelope[slot];
            pair.both([&](SynthVoice& voice) { voice.matrix().setFeedbackAmount(feedback); });
            pair.alone->matrix().read(aloneRandom);
        }
        lanes.saturate();
        lanes.mix(filtered, amplitude, envelope, left, right);

        for (int slot = 0; slot < kSlots; ++slot) {
            SlotPair& pair = pairs[size_t(slot)];
            if (!pair.sounding)
                continue;
            float aloneLeft = 0.0f, aloneRight = 0.0f;
            SynthVoice& voice = *pair.alone;
            voice.outputStage(filtered[slot], amplitude[slot], envelope[slot], saturatedAlone(voice.matrix()),
                aloneLeft, aloneRight);
            ASSERT_EQ(left[slot], aloneLeft) << "slot " << slot << ", sample " << n;
            ASSERT_EQ(right[slot], aloneRight) << "slot " << slot << ", sample " << n;
            heard[size_t(slot)] += std::fabs(double(left[slot] - right[slot])) + std::fabs(double(left[slot]));
        }
    }
    // Not a silent comparison: every slot sounded, and both sides drew the
    // same random sequence in the same order.
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_GT(heard[size_t(slot)], 1.0) << "slot " << slot;
    EXPECT_EQ(lanedRandom.next(), aloneRandom.next());
}

} // namespace

TEST_P(OnEveryVectorTarget, EverySlotSoundsAsItsMatrixAlone) { expectEverySlotAsItsMatrixAlone(false); }

TEST_P(OnEveryVectorTarget, ALoneSlotSoundsAsItsMatrixAlone) { expectEverySlotAsItsMatrixAlone(true); }

INSTANTIATE_TEST_SUITE_P(MatrixLanes, OnEveryVectorTarget, VECTOR_TARGETS);
