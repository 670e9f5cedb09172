/*
 * Runs a sine operator one tick at a time and measures pitch, tone amplitudes and peak from the
 * collected samples. The helper returns an operator that is prepared, reset and tuned, and the
 * tests then set ratio, pitch or modulation before ticking. Modulation is a phase offset in
 * radians that applies to the ticks after it is set, so a moving modulator has to be set again
 * before every tick.
 */
#include "YarvLibrary/ModuleFMop.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

ModuleFMop makeOperator(float rate, float hz)
{
    ModuleFMop op;
    op.prepare(rate);
    op.reset();
    op.setFrequency(hz);
    return op;
}

} // namespace

TEST(ModuleFMop, UnmodulatedIsASineAtPitchTimesRatioTimesFrequency)
{
    struct Case { float rate, hz, ratio, pitch; };
    // The expected tone is the product of the three: 220 Hz x 2.5 is 550 Hz, and 1000 Hz x 0.5 is
    // 500 Hz.
    for (const Case c : {Case{44100, 440, 1, 1}, Case{4 * 48000.0f, 220, 2.5f, 1}, Case{96000, 1000, 1, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.hz << " " << c.ratio << " " << c.pitch);
        ModuleFMop op = makeOperator(c.rate, c.hz);
        op.setRatio(c.ratio);
        op.setPitch(c.pitch);
        std::vector<float> out(1 << 16);
        for (float& x : out)
            x = op.tick();
        const double expected = c.hz * c.ratio * c.pitch;
        EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::peakFrequency(out, c.rate), expected), 0.0, 1.0);
        EXPECT_NEAR(AudioMeasure::toneAmplitude(out, c.rate, expected), 1.0, 0.01);
        EXPECT_NEAR(AudioMeasure::peak(out), 1.0, 0.002);
    }
}

TEST(ModuleFMop, ResetPhaseStartsAtAZeroCrossing)
{
    ModuleFMop op = makeOperator(44100, 1000);
    op.setModulation(2.0f);
    op.tick();
    op.prepare(44100);
    op.reset();
    // One sample advances the phase by 0.1425 radians here. A sine is never steeper than 1, so one
    // step from a crossing stays within that. The modulation of 2 set earlier must be gone, or the
    // output would be near sin(pi + 2) = -0.91.
    const double step = 2.0 * M_PI * 1000.0 / 44100.0;
    const float first = op.tick();
    EXPECT_LE(std::fabs(first), step * 1.02);
    EXPECT_LT(first, 0.0f); // from the crossing at half a cycle the sine falls
}

TEST(ModuleFMop, ModulationOfPiInvertsTheSine)
{
    ModuleFMop plain = makeOperator(44100, 777), shifted = makeOperator(44100, 777);
    shifted.setModulation(float(M_PI));
    // Both operators tick once per pass, so their phases stay in step and only the offset of pi
    // separates them.
    for (int i = 0; i < 5000; ++i)
        ASSERT_NEAR(shifted.tick(), -plain.tick(), 2e-5) << i;
}

TEST(ModuleFMop, SinusoidalPhaseModulationGivesBesselSidebands)
{
    // Modulation I sin(wm t) in radians: the carrier carries J0(I), each
    // first sideband J1(I), each second J2(I).
    const float rate = 48000, carrier = 3000, modulator = 375;
    for (double index : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(index);
        ModuleFMop op = makeOperator(rate, carrier);
        // Over 65536 samples at 48 kHz the carrier makes exactly 4096 cycles and the modulator
        // 512, so the sidebands also fit whole cycles and hardly leak into each other.
        std::vector<float> out(1 << 16);
        for (size_t n = 0; n < out.size(); ++n) {
            op.setModulation(float(index * std::sin(2.0 * M_PI * modulator * double(n) / rate)));
            out[n] = op.tick();
        }
        EXPECT_NEAR(AudioMeasure::toneAmplitude(out, rate, carrier), std::fabs(std::cyl_bessel_j(0.0, index)), 0.02);
        EXPECT_NEAR(AudioMeasure::toneAmplitude(out, rate, carrier + modulator), std::cyl_bessel_j(1.0, index), 0.02);
        EXPECT_NEAR(AudioMeasure::toneAmplitude(out, rate, carrier - modulator), std::cyl_bessel_j(1.0, index), 0.02);
        EXPECT_NEAR(AudioMeasure::toneAmplitude(out, rate, carrier + 2 * modulator), std::cyl_bessel_j(2.0, index), 0.02);
    }
}

TEST(ModuleFMop, ExtremeSettingsStayFiniteAndBounded)
{
    for (float rate : {0.0f, 44100.0f, 4 * 192000.0f}) {
        // With the ratio of 6 below, 1e7 Hz at 44.1 kHz advances about 1360 cycles per sample, so
        // wrapping the phase by a single cycle would not be enough.
        for (float hz : {0.0f, 1.0f, 20000.0f, 1e7f}) {
            for (float modulation : {0.0f, 1.0f, -100.0f, 1e4f}) {
                SCOPED_TRACE(testing::Message() << rate << " " << hz << " " << modulation);
                ModuleFMop op = makeOperator(rate, hz);
                op.setModulation(modulation);
                op.setRatio(6.0f);
                std::vector<float> out(2000);
                for (float& x : out)
                    x = op.tick();
                ASSERT_TRUE(AudioMeasure::allFinite(out));
                ASSERT_LE(AudioMeasure::peak(out), 1.01);
            }
        }
    }
}
