// The measuring tools are checked on signals whose answers are known in closed form.
#include "tests/support/AudioMeasure.h"
#include "tests/support/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// Phase is worked out from the index in double and only the result is rounded to float, so no
// phase error builds up over a long signal.
std::vector<float> sine(double frequencyHz, double sampleRate, size_t count, double amplitude = 1.0)
{
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = float(amplitude * std::sin(2.0 * M_PI * frequencyHz * double(i) / sampleRate));
    return out;
}

} // namespace

TEST(AudioMeasure, MeasuresAKnownSine)
{
    // 48000 samples at 48 kHz are exactly one second, so 440 Hz fits whole cycles and the mean
    // square is 0.5 * 0.5 / 2 with no partial cycle to bias it.
    const auto tone = sine(440.0, 48000.0, 48000, 0.5);
    EXPECT_NEAR(AudioMeasure::rms(tone), 0.5 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(AudioMeasure::peak(tone), 0.5, 1e-3);
    EXPECT_NEAR(AudioMeasure::zeroCrossingFrequency(tone, 48000.0), 440.0, 0.01);
    EXPECT_NEAR(AudioMeasure::peakFrequency(tone, 48000.0), 440.0, 0.5);
    EXPECT_NEAR(AudioMeasure::toneAmplitude(tone, 48000.0, 440.0), 0.5, 0.01);
    // 1000 Hz also fits whole cycles in that second, so the 440 Hz tone should cancel out there.
    EXPECT_LT(AudioMeasure::toneAmplitude(tone, 48000.0, 1000.0), 1e-3);
    EXPECT_NEAR(AudioMeasure::cents(440.0 * std::pow(2.0, 1.0 / 1200.0), 440.0), 1.0, 1e-9);
}

TEST(AudioMeasure, FlagsNonFiniteAndDenormalSamples)
{
    std::vector<float> samples{0.0f, 0.5f, -0.25f};
    EXPECT_TRUE(AudioMeasure::allFinite(samples));
    EXPECT_FALSE(AudioMeasure::hasDenormal(samples));
    // The smallest normal float is about 1.18e-38, so 1e-40 is stored as a denormal, which still
    // counts as finite.
    samples.push_back(1e-40f);
    EXPECT_TRUE(AudioMeasure::hasDenormal(samples));
    samples.push_back(std::nanf(""));
    EXPECT_FALSE(AudioMeasure::allFinite(samples));
}

TEST(WavFile, FloatFileReadsBackAsWritten)
{
    const auto tone = sine(1000.0, 44100.0, 441);
    const std::string path = ::testing::TempDir() + "quorin_wav_roundtrip.wav";
    ASSERT_TRUE(WavFile::writeFloat(path, tone, 1, 44100));
    WavFile::Audio audio;
    ASSERT_TRUE(WavFile::read(path, audio));
    EXPECT_EQ(audio.channels, 1);
    EXPECT_EQ(audio.sampleRate, 44100);
    // Exact equality, in length and in each sample, because float samples need no rounding on the
    // way through the file.
    EXPECT_EQ(audio.interleaved, tone);
    std::remove(path.c_str());
}
