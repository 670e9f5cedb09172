#include "YarvLibrary/MatrixReadBank.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/SynthVoice.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Lines read side by side must give, lane by lane and bit for bit, what each
// line's own read gives, on every vector target this build has and the
// processor runs.

namespace {

// One line set up twice: `alone` reads itself, `banked` through the bank;
// every other one moved by a modulator (each side its own, alike).
struct LinePair {
    std::unique_ptr<MatrixDelayLine> alone = std::make_unique<MatrixDelayLine>();
    std::unique_ptr<MatrixDelayLine> banked = std::make_unique<MatrixDelayLine>();
    DelayModulator aloneModulator, bankedModulator;
    bool modulated = false;
    float level = 1.0f;

    template <typename Step>
    void both(Step step)
    {
        step(*alone);
        step(*banked);
    }
};

} // namespace

TEST_P(OnEveryVectorTarget, LinesReadSideBySideMatchTheirOwnReads)
{
    // Lengths across the ring (the last two clamp at its end), tunings that
    // glide down, stay and push past the longest delay, fast and slow length
    // smoothing, rings written all the way round (the plain read) and rings
    // cleared while running (reads reaching back before the clear are silence).
    struct Case { double length; double tuning; double smoothing; double depth; bool filled; int clearAt; };
    const Case cases[] = {
        {3.0, 1.0, 1.0, 0.0, true, -1},          {102.5, 1.0, 0.12, 40.0, true, -1},
        {441.0, 0.5, 0.01, 200.0, false, -1},    {2205.0, 0.25, 0.12, 0.0, false, 700},
        {22050.0, 1.0, 1e-4, 441.0, true, 1500}, {50000.0, 1.9, 0.12, 3000.0, true, -1},
        {131071.0, 1.0, 1.0, 10.0, true, -1},    {200000.0, 2.0, 0.3, 0.0, false, 2500},
        {64.0, 1.0, 0.12, 63.0, false, 40},      {1000.0, 0.999, 0.05, 500.0, true, 3000},
        {10.0, 1.0, 0.5, 9.5, false, -1},
    };
    constexpr int kLanes = 3 * int(sizeof(cases) / sizeof(cases[0])); // more than one bank's worth
    static_assert(kLanes > MatrixReadBank::capacity, "the bank must also run while full");
    std::vector<LinePair> lines(kLanes);
    RandomGenerator random, aloneRandom, bankedRandom;
    for (int k = 0; k < kLanes; ++k) {
        const Case& c = cases[k % (kLanes / 3)];
        LinePair& pair = lines[size_t(k)];
        pair.level = 0.25f + 0.25f * float(k % 4);
        pair.modulated = k % 2 == 1;
        for (DelayModulator* modulator : {&pair.aloneModulator, &pair.bankedModulator}) {
            modulator->setRate(0.5f + float(k));
            modulator->setDepthMs(float(c.depth / 44.1));
        }
        pair.both([&](MatrixDelayLine& line) {
            line.setLength(c.length + double(k));
            line.setTuningFactor(c.tuning);
            line.setSmoothing(c.smoothing);
        });
        if (c.filled)
            for (uint32_t n = 0; n < MatrixDelayLine::ringSize + 77; ++n) {
                const float x = std::sin(0.001f * float(n) * float(k + 1));
                pair.both([&](MatrixDelayLine& line) { line.write(x); });
            }
    }

    MatrixReadBank bank;
    std::vector<float> expected(size_t(kLanes), 0.0f), banked(size_t(kLanes), 0.0f);
    for (int n = 0; n < 4000; ++n) {
        bank.clear();
        for (int k = 0; k < kLanes; ++k) {
            const Case& c = cases[k % (kLanes / 3)];
            double offset = c.depth * (double(random.next()) / 32768.0);
            // Now and then a runaway or broken modulation: the read must still
            // land on some sample of the ring.
            if (n % 997 == 13 && k % 5 == 0)
                offset = k % 2 ? std::numeric_limits<double>::quiet_NaN() : -1e9;
            LinePair& pair = lines[size_t(k)];
            if (pair.modulated) {
                expected[size_t(k)] = pair.alone->read(pair.aloneModulator.tick(aloneRandom)) * pair.level;
                const float lfo = pair.bankedModulator.stepLfo(bankedRandom);
                bank.add(*pair.banked, pair.bankedModulator, lfo, pair.level, &banked[size_t(k)]);
            } else {
                expected[size_t(k)] = pair.alone->read(offset) * pair.level;
                bank.add(*pair.banked, offset, pair.level, &banked[size_t(k)]);
            }
        }
        bank.run();
        for (int k = 0; k < kLanes; ++k) {
            LinePair& pair = lines[size_t(k)];
            ASSERT_EQ(banked[size_t(k)], expected[size_t(k)]) << "line " << k << ", sample " << n;
            ASSERT_EQ(pair.banked->smoothedLength(), pair.alone->smoothedLength()) << "line " << k << ", sample " << n;
            ASSERT_EQ(pair.bankedModulator.smoothed(), pair.aloneModulator.smoothed()) << "line " << k << ", sample " << n;
            if (n == cases[k % (kLanes / 3)].clearAt)
                pair.both([](MatrixDelayLine& line) { line.reset(); });
            const float x = 0.5f * std::sin(0.01f * float(n) + float(k)) + (random.next() & 1 ? 0.1f : -0.1f);
            pair.both([&](MatrixDelayLine& line) { line.write(x); });
        }
    }
}

TEST_P(OnEveryVectorTarget, EightVoicesWithTheirReadsBankedSoundAsEachAlone)
{
    // Voices of every matrix mode, as resonators and as delays, some lines
    // silent, modulated and not, with feedback: each banked voice must give
    // the samples it gives alone, and both sets draw the same random sequence.
    constexpr int kVoices = 8;
    std::vector<std::unique_ptr<SynthVoice>> alone, banked;
    for (int v = 0; v < kVoices; ++v) {
        for (auto* set : {&alone, &banked}) {
            set->push_back(std::make_unique<SynthVoice>());
            SynthVoice& voice = *set->back();
            voice.prepare(44100.0);
            voice.setWave(float(v % 5));
            voice.setGlideRate(101.0f);
            voice.setPitchFactor(1.0f);
            voice.setNoteFrequency(110.0f * float(v + 1));
            voice.setLineLevels(v % 3 == 0 ? 0.0f : 1.0f, 0.8f, v == 5 ? 0.0005f : 0.6f);
            voice.setModulationRates(0.1f * float(v), 0.3f, 0.7f);
            voice.setModulationDepths(v % 2 ? 2.0f : 0.0f, 1.0f, 10.0f);
            voice.setSpread(0.5f);
            const double period = 44100.0 / (110.0 * double(v + 1));
            if (v < 4)
                voice.setDelayLengths(period, period * 1.5, period * 2.0);
            else
                voice.setDelayLengths(0.25 * 44100.0 * 0.1 * v, 0.01 * 44100.0 * v, 300.0);
            PolyDelayMatrix& matrix = voice.matrix();
            matrix.setMode(v % 3);
            matrix.setDamping(0.2f + 0.1f * float(v));
            matrix.setFeedbackSign(v % 2 ? -1.0f : 1.0f);
            matrix.setFeedbackAmount(0.7f * float(v));
            for (int line = 0; line < PolyDelayMatrix::lineCount; ++line)
                matrix.setLengthSmoothing(line, 0.001 * (line + 1));
        }
    }
    RandomGenerator aloneRandom, bankedRandom;
    MatrixReadBank bank;
    std::vector<double> wet(size_t(kVoices), 0.0);
    for (int n = 0; n < 22050; ++n) {
        const float amplitude = n < 11025 ? 1.0f : 0.2f;
        bank.clear();
        for (int v = 0; v < kVoices; ++v)
            banked[size_t(v)]->queueMatrixReads(bankedRandom, bank);
        bank.run();
        for (int v = 0; v < kVoices; ++v) {
            float aloneLeft = 0.0f, aloneRight = 0.0f, bankedLeft = 0.0f, bankedRight = 0.0f;
            alone[size_t(v)]->process(aloneLeft, aloneRight, amplitude, 0.9f, aloneRandom);
            SynthVoice& voice = *banked[size_t(v)];
            float drive = 0.0f;
            const float saturated = voice.matrix().feedbackDrive(drive) ? std::tanh(drive) : 0.0f;
            voice.processAfterReads(bankedLeft, bankedRight, amplitude, 0.9f, saturated);
            ASSERT_EQ(bankedLeft, aloneLeft) << "voice " << v << ", sample " << n;
            ASSERT_EQ(bankedRight, aloneRight) << "voice " << v << ", sample " << n;
            wet[size_t(v)] += std::fabs(double(bankedLeft - bankedRight));
        }
    }
    // Not a silent comparison: the lines sound, and differently on each side.
    for (int v = 0; v < kVoices; ++v)
        EXPECT_GT(wet[size_t(v)], 1.0) << "voice " << v;
    EXPECT_EQ(bankedRandom.next(), aloneRandom.next());
}

INSTANTIATE_TEST_SUITE_P(MatrixReadBank, OnEveryVectorTarget, VECTOR_TARGETS);
