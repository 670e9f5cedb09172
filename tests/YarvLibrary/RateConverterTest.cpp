/*
 * Sends sine tones through the converter in both directions and measures in decibels what
 * survives. Going down, a block of factor pushes comes before one decimate call; going up, one
 * push is followed by an interpolate call for each phase from 0 to factor - 1. The helpers feed
 * both channels the same tone and keep the left one. The parametrised tests repeat this for
 * several factors.
 */
#include "YarvLibrary/RateConverter.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::vector<float> tone(double hz, double rate, size_t count)
{
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = float(std::sin(2.0 * M_PI * hz * double(i) / rate));
    return samples;
}

// The lower rate's samples after the filter has filled.
std::vector<float> decimated(RateConverter& converter, const std::vector<float>& input, int factor)
{
    std::vector<float> out;
    for (size_t i = 0; i + size_t(factor) <= input.size(); i += size_t(factor)) {
        for (int k = 0; k < factor; ++k)
            converter.push(input[i + size_t(k)], input[i + size_t(k)]);
        float left = 0.0f, right = 0.0f;
        converter.decimate(left, right);
        out.push_back(left);
    }
    // The input must yield at least 1024 outputs or this range is invalid; two seconds at an 8 kHz
    // host rate give 16000.
    return std::vector<float>(out.begin() + 1024, out.end());
}

std::vector<float> interpolated(RateConverter& converter, const std::vector<float>& input, int factor)
{
    std::vector<float> out;
    for (float x : input) {
        converter.push(x, x);
        for (int phase = 0; phase < factor; ++phase) {
            float left = 0.0f, right = 0.0f;
            converter.interpolate(phase, left, right);
            out.push_back(left);
        }
    }
    return std::vector<float>(out.begin() + 4096, out.end());
}

} // namespace

class RateConversion : public ::testing::TestWithParam<int> {};

// Host rate 8 kHz x factor: the band up to 0.4 of the host rate passes, what
// lies above half of it (and would alias) is gone.
TEST_P(RateConversion, DecimationPassesTheBandAndRemovesWhatWouldAlias)
{
    const int factor = GetParam();
    const double host = 8000.0;
    const double engine = host * factor;
    auto converter = std::make_unique<RateConverter>();
    converter->setDecimation(factor);
    EXPECT_EQ(converter->decimation(), factor);
    const size_t count = size_t(engine * 2.0);
    for (const double share : { 0.05, 0.25, 0.4 }) {
        SCOPED_TRACE(share);
        // The converter is not reset between shares, so the dropped start also has to cover what
        // remains of the previous tone.
        const auto out = decimated(*converter, tone(share * host, engine, count), factor);
        EXPECT_NEAR(AudioMeasure::toDecibels(AudioMeasure::toneAmplitude(out, host, share * host)), 0.0, 0.1);
    }
    // 0.6 of the host rate folds back to 0.4.
    converter->reset();
    // 4800 Hz lies above the 4000 Hz Nyquist limit and would return as 8000 - 4800 = 3200 Hz.
    const auto folded = decimated(*converter, tone(0.6 * host, engine, count), factor);
    EXPECT_LT(AudioMeasure::toDecibels(AudioMeasure::rms(folded)), -80.0);
}

// Engine rate 48 kHz, host rate factor times that: the tone passes, its
// image around the engine rate is gone.
TEST_P(RateConversion, InterpolationPassesTheBandAndRemovesTheImages)
{
    const int factor = GetParam();
    const double engine = 48000.0;
    const double host = engine * factor;
    auto converter = std::make_unique<RateConverter>();
    converter->setInterpolation(factor);
    EXPECT_EQ(converter->interpolation(), factor);
    const double hz = 0.3 * engine;
    const auto out = interpolated(*converter, tone(hz, engine, size_t(engine)), factor);
    EXPECT_NEAR(AudioMeasure::toDecibels(AudioMeasure::toneAmplitude(out, host, hz)), 0.0, 0.1);
    // With hz at 14400 the image sits at 48000 - 14400 = 33600 Hz, still below the host's Nyquist
    // limit of 48000 Hz at the smallest factor, 2.
    EXPECT_LT(AudioMeasure::toDecibels(AudioMeasure::toneAmplitude(out, host, engine - hz)), -80.0);
}

INSTANTIATE_TEST_SUITE_P(Factors, RateConversion, ::testing::Values(2, 3, 6, 8));

TEST(RateConverter, FactorOnePassesSamplesUnchanged)
{
    RateConverter converter;
    converter.setDecimation(1);
    // One push must yield the exact values at once, without any filter delay, and the unequal
    // channels would reveal a swap.
    converter.push(0.25f, -0.5f);
    float left = 0.0f, right = 0.0f;
    converter.decimate(left, right);
    EXPECT_EQ(left, 0.25f);
    EXPECT_EQ(right, -0.5f);
}
