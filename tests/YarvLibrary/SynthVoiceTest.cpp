#include "YarvLibrary/SynthVoice.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <complex>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A voice with only its main oscillator sounding: no sub, no bit reducer, no
// filter, no delay lines.
struct VoiceRig {
    std::unique_ptr<SynthVoice> voice = std::make_unique<SynthVoice>();
    RandomGenerator random;
    float harmonics = 0.0f;

    VoiceRig(double rate, float oversampling, float wave, float noteHz)
    {
        voice->prepare(float(rate));
        voice->setOversampling(oversampling);
        voice->setWave(wave);
        voice->setFm(1.0f, 0.3f);
        voice->setLineLevels(0.0f, 0.0f, 0.0f);
        voice->setGlideRate(101.0f);
        voice->setPitchFactor(1.0f);
        voice->setNoteFrequency(noteHz);
    }

    std::vector<float> render(double seconds, double skipSeconds = 0.05)
    {
        const int skip = int(skipSeconds * voice->sampleRate());
        const int count = int(seconds * voice->sampleRate());
        std::vector<float> out;
        out.reserve(size_t(count));
        float left = 0.0f, right = 0.0f;
        for (int i = 0; i < skip + count; ++i) {
            voice->setHarmonics(harmonics);
            voice->process(left, right, 1.0f, 0.0f, random);
            if (i >= skip)
                out.push_back(left);
        }
        return out;
    }
};

} // namespace

TEST(SynthVoice, SoundsAtItsNoteWithAndWithoutOversampling)
{
    struct Case { double rate; float oversampling; float wave; float noteHz; };
    const Case cases[] = {
        {44100.0, 0.0f, 1.0f, 220.0f}, {44100.0, 1.0f, 1.0f, 220.0f}, {44100.0, 0.0f, 2.0f, 1760.0f},
        {44100.0, 1.0f, 0.0f, 440.0f}, {48000.0, 1.0f, 2.0f, 110.0f}, {96000.0, 1.0f, 1.0f, 3520.0f},
        {192000.0, 0.0f, 0.0f, 55.0f}, {192000.0, 1.0f, 1.0f, 880.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, x" + (c.oversampling > 0.5f ? "4" : "1") + ", wave "
                     + std::to_string(c.wave) + ", " + std::to_string(c.noteHz) + " Hz");
        VoiceRig rig(c.rate, c.oversampling, c.wave, c.noteHz);
        const std::vector<float> out = rig.render(0.5);
        EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(out, c.rate), c.noteHz), 0.0, 0.5);
        EXPECT_TRUE(AudioMeasure::allFinite(out));
    }
}

// The reset that program changes, all-sound-off and suspend run must leave
// the FM operators at the oversampled rate and the sub's operator at the
// voice's own rate.
TEST(SynthVoice, FmWaveAndSineSubKeepTheirPitchAfterAReset)
{
    for (const float oversampling : {0.0f, 1.0f}) {
        SCOPED_TRACE(oversampling);
        VoiceRig fm(48000.0, oversampling, 0.0f, 330.0f);
        fm.voice->reset();
        EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(fm.render(0.5), 48000.0), 330.0), 0.0, 0.5);

        VoiceRig sub(48000.0, oversampling, 1.0f, 330.0f);
        sub.voice->setOscillatorLevel(0.0f);
        sub.voice->setSubLevel(1.0f);
        sub.voice->setSubWave(0.2f);
        sub.voice->reset();
        EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(sub.render(0.5), 48000.0), 330.0), 0.0, 0.5);
        sub.voice->setSubOctaveDown(true);
        EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(sub.render(0.5), 48000.0), 165.0), 0.0, 0.5);
    }
}

TEST(SynthVoice, GlideIsAOnePoleAtTheGlideRate)
{
    const double rate = 44100.0;
    VoiceRig rig(rate, 0.0f, 1.0f, 220.0f);
    rig.voice->setGlideRate(10.0f);
    rig.render(1.0, 0.0); // settles on 220 Hz
    rig.voice->setNoteFrequency(440.0f);
    const int steps = int(0.05 * rate);
    rig.render(double(steps) / rate, 0.0);
    const double remaining = std::pow(1.0 - 2.0 * kPi * 10.0 / rate, steps);
    EXPECT_NEAR(rig.voice->frequency(), 440.0 - 220.0 * remaining, 0.5);

    rig.voice->setGlideRate(100.0f);
    rig.voice->setNoteFrequency(110.0f);
    rig.render(0.001, 0.0);
    EXPECT_EQ(rig.voice->frequency(), 110.0f);
}

// Hard sync: with harmonics above 0 the sounding oscillator runs at a
// multiple of the note but restarts at every cycle of the master, so the wave
// repeats at the master's period (here a whole number of samples).
TEST(SynthVoice, HardSyncedWaveRepeatsAtTheMastersPeriod)
{
    struct Case { float oversampling; float wave; int periodSamples; float harmonics; };
    const Case cases[] = {{0.0f, 1.0f, 200, 0.2f}, {1.0f, 1.0f, 200, 0.2f}, {0.0f, 2.0f, 100, 0.45f}, {1.0f, 1.0f, 147, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.periodSamples) + ", x" + (c.oversampling > 0.5f ? "4" : "1"));
        const double rate = 44100.0;
        VoiceRig rig(rate, c.oversampling, c.wave, float(rate / c.periodSamples));
        rig.harmonics = c.harmonics;
        const std::vector<float> out = rig.render(0.2, 0.3);
        ASSERT_GT(rig.voice->harmonicFactor(), 1.0f);
        const double slavePeriod = c.periodSamples / rig.voice->harmonicFactor();
        double masterDifference = 0.0, slaveDifference = 0.0;
        for (size_t i = 0; i + size_t(c.periodSamples) < out.size(); ++i) {
            masterDifference = std::max(masterDifference, double(std::fabs(out[i + size_t(c.periodSamples)] - out[i])));
            slaveDifference = std::max(slaveDifference, double(std::fabs(out[i + size_t(std::lround(slavePeriod))] - out[i])));
        }
        EXPECT_LT(masterDifference, 0.01 * AudioMeasure::peak(out));
        EXPECT_GT(slaveDifference, 0.2 * AudioMeasure::peak(out));
    }
}

TEST(SynthVoice, NoSyncAtAHarmonicFactorOfOne)
{
    // The plain saw of a note whose period is not a whole number of samples.
    VoiceRig rig(44100.0, 0.0f, 1.0f, 261.63f);
    EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::zeroCrossingFrequency(rig.render(0.5), 44100.0), 261.63), 0.0, 0.5);
    EXPECT_EQ(rig.voice->harmonicFactor(), 1.0f);
}

namespace {

// Share of the energy outside the harmonics of `noteHz`, in dB. The Hann
// window's skirt around each harmonic counts as the harmonic: a few bins out
// it still lies near -55 dB, 20 Hz out below -90 dB, and the aliases of the
// notes measured here fall 100 Hz or more from any harmonic.
double aliasingDb(const std::vector<float>& samples, double rate, double noteHz)
{
    const std::vector<double> spectrum = AudioMeasure::magnitudeSpectrum(samples);
    const double binHz = rate / double(2 * (spectrum.size() - 1));
    double harmonic = 0.0, alias = 0.0;
    for (size_t i = 2; i < spectrum.size(); ++i) {
        const double hz = double(i) * binHz;
        const double k = std::round(hz / noteHz);
        (k >= 1.0 && std::fabs(hz - k * noteHz) < 20.0 ? harmonic : alias) += spectrum[i] * spectrum[i];
    }
    return 10.0 * std::log10(alias / harmonic);
}

} // namespace

// The band-limited waves keep their aliases around -25 to -32 dB at the base
// rate; at 4x the waves alias far less at the oversampled rate and the
// decimator lets nothing above the base Nyquist fold back (-70 dB and below).
TEST(SynthVoice, OversamplingLowersTheSawsAliasesByTwentyDecibels)
{
    const double rate = 44100.0;
    for (const float noteHz : {1000.0f, 2489.0f, 4186.0f}) {
        SCOPED_TRACE(noteHz);
        VoiceRig oversampled(rate, 1.0f, 1.0f, noteHz);
        VoiceRig plain(rate, 0.0f, 1.0f, noteHz);
        const double oversampledDb = aliasingDb(oversampled.render(1.5), rate, noteHz);
        const double plainDb = aliasingDb(plain.render(1.5), rate, noteHz);
        std::printf("saw %.0f Hz: aliasing %.1f dB plain, %.1f dB at 4x\n", noteHz, plainDb, oversampledDb);
        EXPECT_LT(plainDb, -24.0);
        EXPECT_LT(oversampledDb, plainDb - 20.0);
    }
}

TEST(SynthVoice, WaveNumberRoundsAndUnknownNumbersHoldTheLastValue)
{
    // 2.6 rounds to 3, the 25 % pulse.
    VoiceRig rig(44100.0, 0.0f, 2.6f, 441.0f);
    const std::vector<float> out = rig.render(0.5, 0.5);
    size_t high = 0;
    for (const float sample : out)
        high += sample > 0.0f;
    EXPECT_NEAR(double(high) / double(out.size()), 0.25, 0.02);
    // 4.6 rounds to 5, which holds the wave's last value: only the 20 Hz
    // high-pass moves, so the output dies away.
    rig.voice->setWave(4.6f);
    const std::vector<float> held = rig.render(0.5, 0.5);
    EXPECT_LT(AudioMeasure::peak(held), 1e-3);
}

TEST(SynthVoice, BitReducerQuantisesAtEightBitsAndBelow)
{
    // The output carries the settled amplitude smoothing (within 1e-5 of 1).
    const auto onSteps = [](float sample, float steps) {
        return std::fabs(sample * steps - std::round(sample * steps)) < 0.01f;
    };
    VoiceRig coarse(44100.0, 0.0f, 1.0f, 220.0f);
    coarse.voice->setBits(0.3f); // int(0.8) = 0: one step per unit
    // ... and the asymmetric limits -1.4 and 1.5.
    for (const float sample : coarse.render(0.1, 0.1))
        ASSERT_TRUE(onSteps(sample, 1.0f) || std::fabs(sample + 1.4f) < 1e-4f || std::fabs(sample - 1.5f) < 1e-4f) << sample;
    VoiceRig eight(44100.0, 0.0f, 1.0f, 220.0f);
    eight.voice->setBits(8.0f);
    for (const float sample : eight.render(0.1, 0.1))
        ASSERT_TRUE(onSteps(sample, 256.0f)) << sample;
    VoiceRig off(44100.0, 0.0f, 1.0f, 220.0f);
    off.voice->setBits(8.01f);
    size_t between = 0;
    for (const float sample : off.render(0.1, 0.1))
        between += !onSteps(sample, 256.0f);
    EXPECT_GT(between, 3000u);
}

TEST(SynthVoice, SubWaveChoosesSineSelfModulatedSineOrSquare)
{
    struct Case { float subWave; double secondHarmonicMin, secondHarmonicMax, thirdHarmonicMin, thirdHarmonicMax; };
    const Case cases[] = {
        {0.4f, 0.0, 0.02, 0.0, 0.02},   // the polynomial sine is nearly pure
        {0.5f, 0.1, 1.0, 0.02, 1.0},    // feedback phase modulation adds harmonics
        {0.6f, 0.0, 0.05, 0.28, 0.39},  // square: odd harmonics at 1/3
    };
    const double rate = 44100.0, hz = 220.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subWave);
        VoiceRig rig(rate, 0.0f, 1.0f, float(hz));
        rig.voice->setOscillatorLevel(0.0f);
        rig.voice->setSubLevel(1.0f);
        rig.voice->setSubWave(c.subWave);
        const std::vector<float> out = rig.render(1.0, 0.2);
        const double fundamental = AudioMeasure::toneAmplitude(out, rate, hz);
        const double second = AudioMeasure::toneAmplitude(out, rate, 2 * hz) / fundamental;
        const double third = AudioMeasure::toneAmplitude(out, rate, 3 * hz) / fundamental;
        EXPECT_GE(second, c.secondHarmonicMin);
        EXPECT_LE(second, c.secondHarmonicMax);
        EXPECT_GE(third, c.thirdHarmonicMin);
        EXPECT_LE(third, c.thirdHarmonicMax);
    }
}

TEST(SynthVoice, ResetSilencesTheDelayLinesAtOnce)
{
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        VoiceRig rig(44100.0, 0.0f, 1.0f, 220.0f);
        SynthVoice& voice = *rig.voice;
        voice.setLineLevels(1.0f, 1.0f, 1.0f);
        voice.setDelayLengths(4410.0, 8820.0, 13230.0);
        voice.matrix().setFeedbackAmount(0.0f);
        rig.render(0.5, 0.0);
        // The note ends; its last 0.1 .. 0.3 s still sit in the lines.
        float left = 0.0f, right = 0.0f;
        for (int i = 0; i < 2000; ++i)
            voice.process(left, right, 0.0f, 0.0f, rig.random);
        if (reset)
            voice.reset();
        std::vector<float> after;
        for (int i = 0; i < 15000; ++i) {
            voice.process(left, right, 0.0f, 0.0f, rig.random);
            after.push_back(left);
        }
        if (reset)
            EXPECT_LT(AudioMeasure::peak(after), 1e-4);
        else
            EXPECT_GT(AudioMeasure::peak(after), 0.1);
    }
}

TEST(SynthVoice, ResetForgetsTheOversampledWaveStillInTheDecimator)
{
    // The decimator's filters hold the last 1.5 ms of the wave; a reset voice
    // starts from silence, so nothing of the note cut off comes out after it.
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        VoiceRig rig(44100.0, 1.0f, 1.0f, 220.0f);
        SynthVoice& voice = *rig.voice;
        ASSERT_EQ(voice.oversampling(), 4);
        rig.render(0.1, 0.0);
        if (reset)
            voice.reset();
        const float silence[SynthVoice::MAX_OVERSAMPLING] = {};
        std::vector<float> after;
        for (int i = 0; i < 32; ++i)
            after.push_back(voice.decimateSubSteps(silence));
        if (reset)
            EXPECT_EQ(AudioMeasure::peak(after), 0.0);
        else
            EXPECT_GT(AudioMeasure::peak(after), 0.01);
    }
}

TEST(SynthVoice, StaysFiniteAndDenormalFreeWithEverySetterAtItsExtremes)
{
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
        for (const float x : {0.0f, 1.0f}) {
            for (const float wave : {0.0f, 1.0f, 4.0f}) {
                SCOPED_TRACE("rate " + std::to_string(rate) + " extreme " + std::to_string(x) + " wave " + std::to_string(wave));
                VoiceRig rig(rate, x, wave, x > 0.5f ? 12543.9f : 8.18f);
                SynthVoice& v = *rig.voice;
                rig.harmonics = x;
                v.setGlideRate(x > 0.5f ? 1.0f : 101.0f);
                v.setPitchFactor(x > 0.5f ? 2.0f : 0.5f);
                v.setFm(x > 0.5f ? 6.0f : 0.5f, x);
                v.setDuoRatio(x > 0.5f ? 4.0f : 0.0f);
                v.setAmMode(x);
                v.setKeyTrackedHighPass(x > 0.5f);
                v.setOscillatorLevel(x > 0.5f ? 1.0f : 0.5f);
                v.setNoiseInput(x);
                v.setBurstInput(x);
                v.setSubLevel(x);
                v.setSubWave(x > 0.5f ? 1.0f : 0.5f);
                v.setSubOctaveDown(x > 0.5f);
                v.setBits(x > 0.5f ? 0.0f : 8.01f);
                v.filter().setType(x > 0.5f ? 7 : 2);
                v.filter().setCutoff(x);
                v.filter().setResonance(x);
                v.filter().setGain(x);
                v.filter().setDryWet(x > 0.5f ? 1.0f : 0.01f);
                v.setLineLevels(x, x, 1.0f);
                v.setModulationRates(x, x, x);
                v.setModulationDepths(10.0f * x, 10.0f * x, 10.0f * x);
                v.setSpread(x);
                v.setDelayLengths(x > 0.5f ? 0.5 * rate : 1.0, 100.0, 0.25 * rate);
                v.matrix().setMode(x > 0.5f ? 2 : 1);
                v.matrix().setDamping(x);
                v.matrix().setFeedbackSign(x > 0.5f ? -1.0f : 1.0f);
                v.matrix().setFeedbackAmount(5.0f * x);
                std::vector<float> out;
                float left = 0.0f, right = 0.0f;
                const int count = int(rate * 0.3);
                for (int i = 0; i < count; ++i) {
                    v.setHarmonics(rig.harmonics);
                    // The note stops half-way: the tails must decay cleanly.
                    v.process(left, right, i < count / 2 ? 1.0f : 0.0f, 1.0f - x, rig.random);
                    if (i == count / 2) {
                        v.setNoiseInput(0.0f);
                        v.setBurstInput(0.0f);
                    }
                    out.push_back(left);
                    out.push_back(right);
                }
                EXPECT_TRUE(AudioMeasure::allFinite(out));
                EXPECT_FALSE(AudioMeasure::hasDenormal(out));
            }
        }
    }
}

// At 4x the high-pass, the bit reducer and the voice filter run at the
// oversampled rate before the decimator, so the resonant ladder's own
// distortion no longer folds back either.
TEST(SynthVoice, OversamplingLowersTheResonantLaddersAliasesByTwentyDecibels)
{
    const double rate = 44100.0;
    for (const float noteHz : {2489.0f, 4186.0f}) {
        SCOPED_TRACE(noteHz);
        double db[2];
        for (int x4 = 0; x4 < 2; ++x4) {
            VoiceRig rig(rate, float(x4), 1.0f, noteHz);
            VoiceFilterSection& filter = rig.voice->filter();
            filter.setType(VoiceFilterSection::ladder24);
            filter.setCutoff(0.8f);
            filter.setResonance(0.9f);
            filter.setGain(0.5f);
            filter.setDryWet(1.0f);
            db[x4] = aliasingDb(rig.render(1.5, 0.2), rate, noteHz);
        }
        std::printf("ladder, saw %.0f Hz: aliasing %.1f dB plain, %.1f dB at 4x\n", noteHz, db[0], db[1]);
        EXPECT_LT(db[1], db[0] - 20.0);
    }
}

namespace {

// The FM wave without modulation is a sine at the note.
std::vector<float> renderSine(float oversampling, float noteHz, const std::function<void(SynthVoice&)>& setUp = {})
{
    VoiceRig rig(44100.0, oversampling, 0.0f, noteHz);
    rig.voice->setFm(1.0f, 0.0f);
    if (setUp)
        setUp(*rig.voice);
    return rig.render(0.5, 0.3);
}

} // namespace

// The 4x chain (oscillator, high-pass, decimator) passes the band flat: a sine
// comes out at the level the plain oscillator gives it, up to 16 kHz.
TEST(SynthVoice, OversampledPassbandIsFlatToSixteenKilohertz)
{
    for (const float hz : {100.0f, 1000.0f, 4000.0f, 8000.0f, 12000.0f, 14000.0f, 16000.0f}) {
        SCOPED_TRACE(hz);
        const double plain = AudioMeasure::toneAmplitude(renderSine(0.0f, hz), 44100.0, hz);
        const double oversampled = AudioMeasure::toneAmplitude(renderSine(1.0f, hz), 44100.0, hz);
        EXPECT_NEAR(AudioMeasure::toDecibels(oversampled / plain), 0.0, 0.5);
    }
}

// The filters keep their voicing at 4x: a steady tone in each type's pass
// band (for the band-pass at its centre) comes out at the level it has at 1x.
// The cut-off sits at 1226 Hz.
TEST(SynthVoice, EachFilterTypeGivesASteadyToneTheSameLevelAtOneAndFourTimes)
{
    struct Case { int type; float toneHz; };
    const Case cases[] = {
        {VoiceFilterSection::lowPass12, 440.0f}, {VoiceFilterSection::lowPass24, 440.0f},
        {VoiceFilterSection::ladder24, 440.0f}, {VoiceFilterSection::ladder18, 440.0f},
        {VoiceFilterSection::bandHighLadder, 6000.0f}, {VoiceFilterSection::highPass12, 6000.0f},
        {VoiceFilterSection::bandPass12, 1226.0f}, {VoiceFilterSection::flanger, 440.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const auto setUp = [&c](SynthVoice& voice) {
            voice.setOscillatorLevel(0.25f);
            VoiceFilterSection& filter = voice.filter();
            filter.setType(c.type);
            filter.setCutoff(0.6f);
            filter.setResonance(0.3f);
            filter.setGain(0.3f);
            filter.setDryWet(1.0f);
        };
        const double plain = AudioMeasure::toneAmplitude(renderSine(0.0f, c.toneHz, setUp), 44100.0, c.toneHz);
        const double oversampled = AudioMeasure::toneAmplitude(renderSine(1.0f, c.toneHz, setUp), 44100.0, c.toneHz);
        EXPECT_NEAR(AudioMeasure::toDecibels(oversampled / plain), 0.0, 0.5);
    }
}
