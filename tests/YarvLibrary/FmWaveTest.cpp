/*
 * Plays a carrier oscillator and two FM operators through FmWave and measures what comes out:
 * pitch, brightness, peak level and finite values. FmVoice tunes all three sources to one note and
 * renders a stretch, which the AudioMeasure helpers then judge. The smoothing coefficient comes
 * from the note and the rate, and is also tested alone against worked corner frequencies.
 */
#include "YarvLibrary/BlepOscillator.h"
#include "YarvLibrary/FmWave.h"
#include "YarvLibrary/ModuleFMop.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct FmVoice {
    BlepOscillator main;
    ModuleFMop op1, op2;
    FmWave fm;

    FmVoice(double rate, float hz, float ratio)
    {
        main.sampleRate = rate;
        main.increment = hz / rate;
        op1.prepare(float(rate));
        op1.reset();
        op2.prepare(float(rate));
        op2.reset();
        op1.setFrequency(hz);
        op2.setFrequency(hz);
        op2.setRatio(ratio);
    }

    // The rate and note given here set only the smoothing; the pitch was fixed in the constructor,
    // so callers pass the same values to both.
    std::vector<float> render(float amount, size_t count, double baseRate, float hz)
    {
        const float k = FmWave::smoothingCoefficient(hz, baseRate);
        std::vector<float> out(count);
        for (float& x : out)
            x = fm.process(main, op1, op2, amount, k);
        return out;
    }
};

// Amplitude-weighted mean frequency: how bright the spectrum is.
double spectralCentroid(const std::vector<float>& x, double rate)
{
    const auto spectrum = AudioMeasure::magnitudeSpectrum(x);
    // N samples give N/2 + 1 bins, so 32769 bins mean 65536 samples and, at 44100 Hz, about 0.67
    // Hz per bin.
    const double binHz = rate / double((spectrum.size() - 1) * 2);
    double sum = 0.0, weighted = 0.0;
    for (size_t k = 1; k < spectrum.size(); ++k) {
        sum += spectrum[k];
        weighted += spectrum[k] * double(k) * binHz;
    }
    return weighted / sum;
}

} // namespace

TEST(FmWave, AmountZeroIsThePlainCarrierSine)
{
    FmVoice voice(44100, 440, 2.0f);
    const auto out = voice.render(0.0f, 1 << 15, 44100, 440);
    EXPECT_NEAR(AudioMeasure::toneAmplitude(out, 44100, 440), 1.0, 0.01);
    // Ratio 2 puts the second operator at 880 Hz, where it would show if it leaked in.
    EXPECT_LT(AudioMeasure::toneAmplitude(out, 44100, 880), 0.015);
    EXPECT_EQ(voice.fm.m1, 0.0);
}

TEST(FmWave, MoreAmountGivesMoreOvertonesAtTheSamePitch)
{
    for (float ratio : {1.0f, 2.0f}) {
        SCOPED_TRACE(ratio);
        double lastCentroid = 0.0;
        for (float amount : {0.0f, 0.3f, 0.6f, 1.0f}) {
            SCOPED_TRACE(amount);
            FmVoice voice(44100, 220, ratio);
            const auto out = voice.render(amount, 1 << 16, 44100, 220);
            // Every partial is a harmonic of 220 Hz: the ratio is a whole number.
            EXPECT_LT(AudioMeasure::inharmonicFraction(out, 44100, 220), 1e-3);
            const double centroid = spectralCentroid(out, 44100);
            EXPECT_GT(centroid, lastCentroid);
            lastCentroid = centroid;
            EXPECT_LE(AudioMeasure::peak(out), 1.001);
        }
    }
}

TEST(FmWave, SmoothingCornerFollowsTheVoiceFrequency)
{
    // 10175 - 5.625 f Hz, at least 2300 Hz, at most an eighth of the base rate.
    struct Case { float hz; double rate; double cornerHz; };
    // In turn: 9612.5 Hz is cut to 5512.5, 4550 stands, 1737.5 is raised to 2300, a negative
    // result is raised to 2300, and 10175 stands below its limit of 24000.
    for (const Case c : {Case{100, 44100, 44100 / 8.0}, Case{1000, 96000, 4550}, Case{1500, 44100, 2300},
             Case{10000, 192000, 2300}, Case{0, 192000, 10175}}) {
        SCOPED_TRACE(c.hz);
        EXPECT_NEAR(FmWave::smoothingCoefficient(c.hz, c.rate), c.cornerHz * 2.0 * M_PI / c.rate, 1e-6);
    }
    EXPECT_EQ(FmWave::smoothingCoefficient(440, 0.0), 0.0f);
}

TEST(FmWave, FullAmountAtExtremePitchesStaysFinite)
{
    for (double rate : {44100.0, 4 * 192000.0}) {
        for (float hz : {1.0f, 8000.0f, 20000.0f}) {
            SCOPED_TRACE(testing::Message() << rate << " " << hz);
            // Ratio 6 on 20000 Hz asks for 120 kHz, far above half of the 44100 Hz rate.
            FmVoice voice(rate, hz, 6.0f);
            const auto out = voice.render(1.0f, 20000, rate, hz);
            ASSERT_TRUE(AudioMeasure::allFinite(out));
            ASSERT_FALSE(AudioMeasure::hasDenormal(out));
            ASSERT_LE(AudioMeasure::peak(out), 1.001);
        }
    }
}
