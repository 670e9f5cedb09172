/*
 * Sends impulses, sines and square waves through a three-line delay matrix and checks arrival
 * time, ringing pitch, stereo placement and silence. The rig prepares the matrix with modulation
 * and spread at zero, and the tests then choose levels, lengths and feedback. A sample is one read
 * of the lines followed by one mix with the dry input. The dry signal reaches the output at full
 * gain, so the tests subtract it, skip it or feed zeros wherever they judge the lines alone.
 */
#include "YarvLibrary/PolyDelayMatrix.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Holds one matrix and its own random generator, so runs don't influence each other. Line levels,
// lengths and feedback are not set here; a test has to choose them before stepping.
struct MatrixRig {
    std::unique_ptr<PolyDelayMatrix> matrix = std::make_unique<PolyDelayMatrix>();
    RandomGenerator random;

    explicit MatrixRig(double rate)
    {
        matrix->prepare(rate);
        matrix->setModulationDepths(0.0f, 0.0f, 0.0f);
        matrix->setModulationRates(0.0f, 0.0f, 0.0f);
        matrix->setDamping(1.0f);
        matrix->setFeedbackSign(1.0f);
        matrix->setSpread(0.0f);
    }

    // Reading comes first because the mix works with this sample's line outputs. Left and right
    // are overwritten, not added to, so callers can pass the same variables again without clearing
    // them.
    void step(float dry, float envelope, float& left, float& right)
    {
        matrix->read(random);
        matrix->mix(dry, envelope, left, right);
    }

    // Left output for an impulse of `height` at sample `at`.
    std::vector<float> impulseResponse(int length, int at, float height = 0.5f)
    {
        std::vector<float> out(static_cast<size_t>(length));
        float left = 0.0f, right = 0.0f;
        for (int i = 0; i < length; ++i) {
            step(i == at ? height : 0.0f, 1.0f, left, right);
            out[size_t(i)] = left;
        }
        return out;
    }
};

} // namespace

TEST(PolyDelayMatrix, AnImpulseArrivesAfterTheLineLength)
{
    // Memory mode without feedback: what is written is the voice signal
    // through the half-sum averager (first value 0.5 x the impulse).
    struct Case { double rate; double lengthSamples; };
    // The lengths are whole numbers of samples, so the impulse is not spread by interpolation: a
    // length of 102 arrives 100 samples after the input.
    const Case cases[] = {{44100.0, 102.0}, {44100.0, 0.5 * 44100.0}, {96000.0, 0.25 * 96000.0}, {192000.0, 0.5 * 192000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " / " + std::to_string(c.lengthSamples));
        MatrixRig rig(c.rate);
        rig.matrix->setLineLevels(1.0f, 0.0f, 0.0f);
        rig.matrix->setFeedbackAmount(0.0f);
        rig.matrix->setDelayLengths(c.lengthSamples, c.lengthSamples, c.lengthSamples);
        const int at = 2000; // the length smoother settles first
        const std::vector<float> out = rig.impulseResponse(at + int(c.lengthSamples) + 10, at);
        // Starts one sample after the impulse to leave out its dry copy. Index 0 is therefore a
        // delay of 1, which is why 1 is added to the index found below.
        std::vector<float> wet(out.begin() + at + 1, out.end());
        // The two samples of the loop that sit elsewhere are taken off the length.
        EXPECT_EQ(AudioMeasure::firstAbove(wet, 1e-6f) + 1, size_t(c.lengthSamples - 2.0));
        // The impulse of 0.5 is halved to 0.25 by the averager and then scaled by the wet gain of
        // 0.9, giving 0.225.
        EXPECT_NEAR(out[size_t(at + int(c.lengthSamples) - 2)], 0.9f * 0.25f, 1e-6f);
    }
}

TEST(PolyDelayMatrix, FractionalLengthSplitsTheImpulseByTheHermiteWeights)
{
    MatrixRig rig(44100.0);
    rig.matrix->setLineLevels(1.0f, 0.0f, 0.0f);
    rig.matrix->setFeedbackAmount(0.0f);
    // Less the 2 samples, the read falls 98.5 after the write, halfway between two samples. The
    // four-point weights there are -1/16, 9/16, 9/16 and -1/16, at delays 97 to 100.
    rig.matrix->setDelayLengths(100.5, 100.5, 100.5);
    const int at = 2000;
    // A written impulse of 1 needs a dry impulse of 2 (the averager halves it);
    // cancel the averager's tail with -1 so the line holds a single 1.
    std::vector<float> out;
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < at + 200; ++i) {
        // The averager gives half the input plus half its last value: 2 becomes 1, then -1 gives
        // -0.5 + 0.5 = 0, and it stays at 0.
        rig.step(i == at ? 2.0f : (i == at + 1 ? -1.0f : 0.0f), 1.0f, left, right);
        out.push_back(left - (i == at ? 2.0f : (i == at + 1 ? -1.0f : 0.0f)));
    }
    const float scale = 0.9f; // the standard mix's wet gain
    EXPECT_NEAR(out[size_t(at + 97)], scale * -1.0f / 16.0f, 1e-6f);
    EXPECT_NEAR(out[size_t(at + 98)], scale * 9.0f / 16.0f, 1e-6f);
    EXPECT_NEAR(out[size_t(at + 99)], scale * 9.0f / 16.0f, 1e-6f);
    EXPECT_NEAR(out[size_t(at + 100)], scale * -1.0f / 16.0f, 1e-6f);
}

// Tuned to a note, the standard configuration rings where its loop phase
// comes round: the line plus the averager, the 0.93 damping low-pass and the
// feedback high-pass. At 44.1 kHz the 2 samples taken off the length
// compensate the first two, so mid notes sit within a few tens of cents.
TEST(PolyDelayMatrix, ResonatorRingsAtThePitchItsLoopPhaseGives)
{
    for (const double rate : {44100.0, 96000.0, 192000.0}) {
        for (const double noteHz : {220.0, 440.0, 880.0}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz rate, note " + std::to_string(noteHz));
            MatrixRig rig(rate);
            const double length = rate / noteHz;
            rig.matrix->setLineLevels(1.0f, 0.0f, 0.0f);
            rig.matrix->setDelayLengths(length, length, length);
            const float amount = 3.4f;
            rig.matrix->setFeedbackAmount(amount);
            const int at = 4000;
            // The impulse is small so that the tanh in the feedback path stays close to a straight
            // line; the prediction below is a linear model and would not hold for a loud signal.
            std::vector<float> out = rig.impulseResponse(at + (1 << 17), at, 0.01f);
            out.erase(out.begin(), out.begin() + at);

            const double twoPiOverRate = 2.0 * kPi / rate;
            // One-pole coefficients of the damping low-pass and the feedback high-pass, about
            // 0.541 and 0.0031 at 44.1 kHz.
            const double c1 = twoPiOverRate * 3800.001, c2 = twoPiOverRate * 22.0;
            const double lineDelay = length - 2.0;
            double predictedHz = 0.0, best = 1e9;
            // Scans about a semitone to either side in steps of about 0.017 cents, much finer than
            // the 2 cents allowed below.
            for (double hz = noteHz / 1.06; hz < noteHz * 1.06; hz += noteHz * 1e-5) {
                const std::complex<double> z1 = std::polar(1.0, -twoPiOverRate * hz);
                // Gain of one trip round the loop: averager, feedback gain, damping low-pass,
                // high-pass and line delay. The plain gains come to 0.3 x 3.4 x 0.93 = 0.949,
                // below 1, so the ringing dies away.
                const std::complex<double> loop = 0.5 / (1.0 - 0.5 * z1) * 0.3 * double(amount) * 0.93 * c1
                    / (1.0 - (1.0 - c1) * z1) * (1.0 - c2 / (1.0 - (1.0 - c2) * z1))
                    * std::polar(1.0, -twoPiOverRate * hz * lineDelay);
                // The closed loop responds as 1 / (1 - loop), so it rings loudest where the loop
                // gain comes nearest to 1.
                if (std::abs(1.0 - loop) < best) {
                    best = std::abs(1.0 - loop);
                    predictedHz = hz;
                }
            }
            // The search keeps to the scanned band because a delay loop also rings near multiples
            // of its note, and one of those could be the stronger peak.
            const double measuredHz = AudioMeasure::peakFrequencyInBand(out, rate, noteHz / 1.06, noteHz * 1.06);
            EXPECT_NEAR(AudioMeasure::cents(measuredHz, predictedHz), 0.0, 2.0);
            if (rate == 44100.0) {
                EXPECT_NEAR(AudioMeasure::cents(measuredHz, noteHz), 0.0, 30.0);
            }
        }
    }
}

TEST(PolyDelayMatrix, SilentLinesLeaveTheDrySignalOnBothSides)
{
    MatrixRig rig(44100.0);
    // A level of 0.001 must count as silent, not just zero. The strong feedback would make a line
    // that still ran easy to notice.
    rig.matrix->setLineLevels(0.001f, 0.0f, 0.001f);
    rig.matrix->setFeedbackAmount(5.0f);
    rig.matrix->setDelayLengths(100.0, 200.0, 300.0);
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        const float dry = float(std::sin(0.1 * i));
        rig.step(dry, 1.0f, left, right);
        ASSERT_EQ(left, dry);
        ASSERT_EQ(right, dry);
    }
    EXPECT_FALSE(rig.matrix->anyLineActive());
    // Nothing was written: opening a line now reads silence.
    rig.matrix->setLineLevels(1.0f, 0.0f, 0.0f);
    rig.matrix->setFeedbackAmount(0.0f);
    rig.step(0.0f, 1.0f, left, right);
    EXPECT_EQ(left, 0.0f);
}

TEST(PolyDelayMatrix, SpreadLeansLineTwoLeftAndLineThreeRight)
{
    MatrixRig rig(44100.0);
    rig.matrix->setSpread(1.0f);
    rig.matrix->setLineLevels(0.0f, 1.0f, 0.0f);
    rig.matrix->setFeedbackAmount(0.0f);
    rig.matrix->setDelayLengths(50.0, 50.0, 50.0);
    float left = 0.0f, right = 0.0f, leftSum = 0.0f, rightSum = 0.0f;
    for (int i = 0; i < 200; ++i) {
        rig.step(i == 10 ? 1.0f : 0.0f, 1.0f, left, right);
        // Skips the sample that carries the dry impulse, since dry goes to both sides. What
        // remains is line output alone, so the right side can be required to be exactly zero.
        if (i > 10) {
            leftSum += std::fabs(left);
            rightSum += std::fabs(right);
        }
    }
    EXPECT_GT(leftSum, 0.4f);
    EXPECT_EQ(rightSum, 0.0f);
}

TEST(PolyDelayMatrix, LowFeedbackSilencesTheDampingPath)
{
    for (const int mode : {0, 2}) {
        MatrixRig rig(44100.0);
        rig.matrix->setMode(mode);
        rig.matrix->setLineLevels(1.0f, 1.0f, 1.0f);
        rig.matrix->setDelayLengths(80.0, 90.0, 100.0);
        rig.matrix->setFeedbackAmount(0.001f);
        float left = 0.0f, right = 0.0f;
        // With no feedback, the lines only carry delayed copies of the input:
        // after the input stops and the longest line has passed, all is quiet.
        for (int i = 0; i < 400; ++i)
            rig.step(i < 50 ? 1.0f : 0.0f, 1.0f, left, right);
        // Another 2000 samples are twenty passes of the longest line, and the dry input is zero,
        // so whatever is left in the output comes from the lines.
        for (int i = 0; i < 2000; ++i)
            rig.step(0.0f, 1.0f, left, right);
        EXPECT_LT(std::fabs(left), 1e-6f) << "mode " << mode;
    }
}

TEST(PolyDelayMatrix, StaysFiniteAndDenormalFreeAtExtremeSettings)
{
    for (const double rate : {44100.0, 192000.0}) {
        for (int mode = 0; mode <= 3; ++mode) {
            for (const float value : {0.0f, 1.0f}) {
                // Bit 0 opens the first line, bit 1 the second and bit 2 the third: 1 and 2 run a
                // single line, 7 runs all three.
                for (const int activeMask : {1, 2, 7}) {
                    SCOPED_TRACE("rate " + std::to_string(rate) + " mode " + std::to_string(mode) + " value "
                                 + std::to_string(value) + " lines " + std::to_string(activeMask));
                    MatrixRig rig(rate);
                    PolyDelayMatrix& m = *rig.matrix;
                    m.setMode(mode);
                    m.setDamping(value);
                    m.setFeedbackSign(value > 0.5f ? -1.0f : 1.0f);
                    m.setSpread(value);
                    m.setFeedbackAmount(5.0f * value);
                    m.setModulationDepths(10.0f * value, 10.0f * value, 10.0f * value);
                    m.setModulationRates(value, value, value);
                    m.setLineLevels(float(activeMask & 1), float((activeMask >> 1) & 1), float((activeMask >> 2) & 1));
                    // The low end asks for lengths of 1, 0.7 and 0.3 samples, less than the 2
                    // samples taken off, so the read position must be kept in range. The high end
                    // is half a second, 96000 samples at 192 kHz.
                    const double length = value > 0.5f ? 0.5 * rate : 1.0;
                    m.setDelayLengths(length, length * 0.7, length * 0.3);
                    for (int line = 0; line < 3; ++line) {
                        m.setLengthSmoothing(line, 1.0);
                        m.setTuningFactor(line, value > 0.5f ? 1.0594631 : 0.25);
                    }
                    std::vector<float> out;
                    float left = 0.0f, right = 0.0f;
                    // 0.6 seconds outlasts the longest line even when stretched by the tuning
                    // factor (0.53 seconds), so the input comes back out at least once.
                    for (int i = 0; i < int(rate * 0.6); ++i) {
                        // A full-scale square wave loads the loop first. The silence after it lets
                        // the filters and feedback decay, which is when denormal values would
                        // appear.
                        const float dry = i < 2000 ? (i % 100 < 50 ? 1.0f : -1.0f) : 0.0f;
                        rig.step(dry, value, left, right);
                        out.push_back(left);
                        out.push_back(right);
                    }
                    EXPECT_TRUE(AudioMeasure::allFinite(out));
                    EXPECT_FALSE(AudioMeasure::hasDenormal(out));
                }
            }
        }
    }
}
