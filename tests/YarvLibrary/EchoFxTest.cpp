#include "YarvLibrary/EchoFx.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Stereo {
    std::vector<float> left, right;
};

// An echo set up the way the engine drives it after switching it on: filters
// wide open, full wet gains, no exchange, compressor at its working settings.
std::unique_ptr<EchoFx> makeEcho(double rate)
{
    auto echo = std::make_unique<EchoFx>();
    echo->prepare(rate);
    echo->clear();
    echo->reset();
    echo->setLowpass(std::min(20000.0f, float(rate) * 0.45f));
    echo->setHighpass(20.0f);
    echo->setWetGains(1.0f, 1.0f);
    echo->setExchange(0.0f, 1.0f);
    echo->setPitchLeft(0.5f, rate);
    echo->setPitchRight(0.5f, rate);
    echo->setFlutter(0.0f);
    echo->setCrossfeed(0.0f);
    echo->setEnabled(true);
    return echo;
}

struct Settings {
    float share = 0.0f;
    float feedback = 0.0f;
    float dry = 0.0f;
};

// Mono input into both channels.
Stereo run(EchoFx& echo, const std::vector<float>& input, Settings s = {})
{
    Stereo out;
    out.left.reserve(input.size());
    out.right.reserve(input.size());
    echo.setMix(s.share, s.feedback, s.dry);
    for (float x : input) {
        float l = x, r = x;
        echo.process(l, r);
        out.left.push_back(l);
        out.right.push_back(r);
    }
    return out;
}

std::vector<float> noise(size_t count, float amplitude, uint32_t seed = 7)
{
    RandomGenerator random(seed);
    std::vector<float> samples(count);
    for (float& x : samples)
        x = amplitude * (float(random.next()) / 16384.0f - 1.0f);
    return samples;
}

// Low-level noise long enough for the line's glide (0.0001 per sample) to
// reach the requested time within a fraction of a sample.
void settleGlide(EchoFx& echo, Settings s)
{
    run(echo, noise(200000, 1e-4f), s);
}

// Position of the largest |sample| in [from, to), refined by a parabola.
double peakPosition(const std::vector<float>& samples, size_t from, size_t to)
{
    size_t best = from;
    for (size_t i = from; i < to; ++i)
        if (std::fabs(samples[i]) > std::fabs(samples[best]))
            best = i;
    const double a = std::fabs(samples[best - 1]), b = std::fabs(samples[best]),
                 c = std::fabs(samples[best + 1]);
    const double denominator = a - 2.0 * b + c;
    return double(best) + (denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0);
}

// n 32nd notes at the tempo, in samples.
double thirtySecondNotes(int n, double tempo, double rate) { return n * (60.0 / tempo) / 8.0 * rate; }

} // namespace

struct DelayCase {
    double rate;
    double tempo;
    float time;
    float sync;
    double expectedSamples;
};

class EchoDelayTime : public testing::TestWithParam<DelayCase> {
protected:
    const Settings settings{0.5f, 0.5f, 0.0f};

    // The case's times set and the line's glide settled on them.
    std::unique_ptr<EchoFx> settledEcho()
    {
        const DelayCase c = GetParam();
        auto echo = makeEcho(c.rate);
        echo->setDelayTimes(c.tempo, c.rate, c.time, c.time, c.sync, c.sync);
        settleGlide(*echo, settings);
        return echo;
    }
};

TEST_P(EchoDelayTime, ImpulseRepeatsArriveAtTheTheoreticalTimes)
{
    const DelayCase c = GetParam();
    auto echo = settledEcho();

    const size_t length = size_t(c.expectedSamples * 2.0 + 400.0);
    std::vector<float> impulse(length, 0.0f);
    impulse[0] = 1.0f;
    const auto out = run(*echo, impulse, settings);

    const double d = c.expectedSamples;
    const double first = peakPosition(out.left, size_t(d - 100.0), size_t(d + 100.0));
    const double second = peakPosition(out.left, size_t(2.0 * d - 100.0), size_t(2.0 * d + 100.0));
    // Each pass through the feedback filters adds their latency (the 20 kHz
    // low-pass: about 10 us) on top of the line's delay.
    EXPECT_NEAR(first, d, 1.5 + 10e-6 * c.rate);
    EXPECT_NEAR(second, 2.0 * d, 1.5 + 20e-6 * c.rate);
    EXPECT_GT(std::fabs(out.left[size_t(std::lround(first))]), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(TempoSyncAndFreeTimes, EchoDelayTime, testing::Values(
    // One 32nd note at 120 BPM, 44.1 kHz: 2756.25 samples.
    DelayCase{44100.0, 120.0, 0.0f, 1.0f, thirtySecondNotes(1, 120.0, 44100.0)},
    DelayCase{44100.0, 120.0, 1.0f, 1.0f, thirtySecondNotes(32, 120.0, 44100.0)},
    // time 0.5: int(32.5 - 15.5) = 17 32nd notes.
    DelayCase{48000.0, 93.0, 0.5f, 0.75f, thirtySecondNotes(17, 93.0, 48000.0)},
    // time 0.25: int(32.5 - 23.25) = 9.
    DelayCase{96000.0, 140.0, 0.25f, 0.5f, thirtySecondNotes(9, 140.0, 96000.0)},
    DelayCase{192000.0, 120.0, 0.3f, 1.0f, thirtySecondNotes(10, 120.0, 192000.0)},
    // Free time: 4 samples plus time x (2 s - 4 samples).
    DelayCase{44100.0, 120.0, 0.5f, 0.0f, 4.0 + 0.5 * (88200.0 - 4.0)},
    DelayCase{192000.0, 60.0, 1.0f, 0.49f, 384000.0}));

// The repeats pass the feedback path's low-pass and high-pass once per trip:
// with that latency measured on the same two filters alone, each repeat lands
// within a quarter of a sample of whole multiples of the line's time. A smooth
// pulse rather than an impulse, so neither the line's fractional read nor the
// peak's refinement blurs where it is.
TEST_P(EchoDelayTime, RepeatsLandWithinAQuarterSampleOnceTheFiltersLatencyIsCounted)
{
    const DelayCase c = GetParam();
    auto echo = settledEcho();

    // Small enough for the saturation and the compressor to stay linear.
    const double centre = 40.0;
    auto pulse = [&](size_t length) {
        std::vector<float> samples(length, 0.0f);
        for (size_t i = 0; i < 80; ++i)
            samples[i] = float(0.01 * std::exp(-0.5 * std::pow((double(i) - centre) / 4.0, 2.0)));
        return samples;
    };
    const double d = c.expectedSamples;
    const auto out = run(*echo, pulse(size_t(d * 2.0 + 400.0)), settings);

    BiquadFilter lowpass, highpass;
    lowpass.prepare(float(c.rate));
    highpass.prepare(float(c.rate));
    lowpass.setLowpass(std::min(20000.0f, float(c.rate) * 0.45f));
    highpass.setHighpass(20.0f);
    std::vector<float> once = pulse(400), twice(400, 0.0f);
    for (float& x : once)
        x = highpass.process(lowpass.process(x));
    lowpass.reset();
    highpass.reset();
    for (size_t i = 0; i < twice.size(); ++i)
        twice[i] = highpass.process(lowpass.process(once[i]));
    const double latencyOnce = peakPosition(once, 5, 200) - centre;
    const double latencyTwice = peakPosition(twice, 5, 200) - centre;

    EXPECT_NEAR(peakPosition(out.left, size_t(d - 100.0), size_t(d + 200.0)), centre + d + latencyOnce, 0.25);
    EXPECT_NEAR(peakPosition(out.left, size_t(2.0 * d - 100.0), size_t(2.0 * d + 200.0)),
        centre + 2.0 * d + latencyTwice, 0.25);
}

TEST(EchoFx, TempoOfZeroDoesNotDivideByZero)
{
    auto echo = makeEcho(44100.0);
    echo->setDelayTimes(0.0, 44100.0, 1.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_DOUBLE_EQ(echo->delaySamples(0), thirtySecondNotes(32, 120.0, 44100.0));
    EXPECT_DOUBLE_EQ(echo->delaySamples(1), thirtySecondNotes(1, 120.0, 44100.0));
    echo->setDelayTimes(120.0, 0.0, 1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(echo->delaySamples(0)));
}

// A short note, then silence longer than one instant: the repeat one second
// later must still be played, and only then may the echo stop.
TEST(EchoFx, RepeatAfterAShortNoteWithALongDelayIsPlayed)
{
    const double rate = 44100.0;
    auto echo = makeEcho(rate);
    const float oneSecond = float((rate - 4.0) / (2.0 * rate - 4.0));
    echo->setDelayTimes(120.0, rate, oneSecond, oneSecond, 0.0f, 0.0f);
    const Settings settings{0.5f, 0.0f, 0.0f};
    settleGlide(*echo, settings);
    // Let the priming noise die away completely first.
    run(*echo, std::vector<float>(size_t(3.0 * rate), 0.0f), settings);
    ASSERT_FALSE(echo->tailActive());

    std::vector<float> note(size_t(0.01 * rate));
    for (size_t i = 0; i < note.size(); ++i)
        note[i] = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(i) / rate));
    run(*echo, note, settings);

    std::vector<float> out;
    bool tailThroughTheGap = true;
    size_t tailEnd = 0;
    for (size_t i = 0; i < size_t(4.0 * rate); ++i) {
        float l = 0.0f, r = 0.0f;
        echo->process(l, r);
        out.push_back(l);
        if (i < size_t(rate) && !echo->tailActive())
            tailThroughTheGap = false;
        if (tailEnd == 0 && !echo->tailActive())
            tailEnd = i;
    }
    EXPECT_TRUE(tailThroughTheGap);

    // The repeat: the note's 10 ms, one second after it began.
    const size_t repeatStart = size_t(rate - 0.01 * rate);
    const std::vector<float> repeat(out.begin() + std::ptrdiff_t(repeatStart),
        out.begin() + std::ptrdiff_t(repeatStart + size_t(0.01 * rate)));
    EXPECT_GT(AudioMeasure::rms(repeat), 0.1);

    // It stops once the line has been quiet for its length, and not before.
    ASSERT_GT(tailEnd, 0u);
    EXPECT_GT(double(tailEnd), 2.0 * rate - 0.01 * rate);
    EXPECT_LT(double(tailEnd), 2.0 * rate + 0.5 * rate);
    // Frozen: exact silence from then on.
    EXPECT_EQ(AudioMeasure::peak({out.begin() + std::ptrdiff_t(tailEnd), out.end()}), 0.0);

    // Sound coming back wakes the lines up again.
    run(*echo, note, settings);
    EXPECT_TRUE(echo->tailActive());
}

TEST(EchoFx, SilentInputWithSilentLinesStaysOff)
{
    auto echo = makeEcho(48000.0);
    echo->setDelayTimes(120.0, 48000.0, 0.1f, 0.2f, 0.0f, 0.0f);
    const auto out = run(*echo, std::vector<float>(48000, 0.0f), {0.5f, 0.9f, 0.4f});
    EXPECT_FALSE(echo->tailActive());
    EXPECT_EQ(AudioMeasure::peak(out.left), 0.0);
    EXPECT_EQ(AudioMeasure::peak(out.right), 0.0);
}

// Switching on/off, rate changes and resume forget the old tail at once,
// however much was written, including a ring written all the way round.
TEST(EchoFx, ClearingForgetsEverythingPlayedBefore)
{
    const double rate = 44100.0;
    for (const size_t played : {size_t(rate / 2.0), size_t(EchoLine::ringSize) + 12345}) {
        for (const bool resumeOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << played << " samples played, "
                                            << (resumeOnly ? "resume" : "switch"));
            auto echo = makeEcho(rate);
            echo->setDelayTimes(120.0, rate, 0.2f, 0.35f, 0.0f, 0.0f);
            const Settings settings{0.5f, 0.9f, 0.0f};
            run(*echo, noise(played, 0.5f), settings);
            if (resumeOnly) {
                echo->clearLines();
            } else {
                echo->clear();
                echo->reset();
            }
            // A fresh echo with the same settings hears the same new sound.
            auto fresh = makeEcho(rate);
            fresh->setDelayTimes(120.0, rate, 0.2f, 0.35f, 0.0f, 0.0f);
            run(*fresh, noise(played, 1e-7f), settings);  // same glide, nothing audible

            // The glide is still moving up, so the repeat comes after this.
            const size_t firstRepeat = size_t(echo->smoothedDelaySamples(0)) - 8;
            std::vector<float> impulse(size_t(rate), 0.0f);
            impulse[0] = 0.8f;
            const auto cleared = run(*echo, impulse, settings);
            const auto reference = run(*fresh, impulse, settings);
            EXPECT_LT(AudioMeasure::peak({cleared.left.begin(),
                          cleared.left.begin() + std::ptrdiff_t(firstRepeat)}), 1e-6);
            double difference = 0.0;
            for (size_t i = 0; i < cleared.left.size(); ++i)
                difference = std::max(difference, double(std::fabs(cleared.left[i] - reference.left[i])));
            EXPECT_LT(difference, 1e-3);
            EXPECT_GT(AudioMeasure::peak(cleared.left), 0.1);
        }
    }
}

TEST(EchoFx, ExchangeAtHalfGivesBothSidesTheSameMonoWet)
{
    auto echo = makeEcho(44100.0);
    echo->setDelayTimes(120.0, 44100.0, 0.05f, 0.11f, 0.0f, 0.0f);
    echo->setExchange(0.5f, 0.5f);
    const auto out = run(*echo, noise(30000, 0.3f), {0.3f, 0.6f, 0.0f});
    EXPECT_GT(AudioMeasure::rms(out.left), 0.01);
    for (size_t i = 0; i < out.left.size(); ++i)
        ASSERT_EQ(out.left[i], out.right[i]) << "sample " << i;
}

struct PitchCase {
    double rate;
    float semitones;
};

class EchoPitchShift : public testing::TestWithParam<PitchCase> {};

// The repeats of a steady tone come back at the shifted pitch. Each shifter's
// taps jump back at its window rate (14 and 16 Hz), which pulls the pitch onto
// a grid of the input frequency minus multiples of those rates: up to about
// 15 Hz off, so a high tone keeps that error within a few cents. At 192 kHz
// the taps reach 21,700 samples behind the input for -7 semitones.
TEST_P(EchoPitchShift, RepeatsSoundAtTheShiftedPitch)
{
    const auto [rate, semitones] = GetParam();
    auto echo = makeEcho(rate);
    echo->setPitchLeft((semitones + 7.0f) / 14.0f, rate);
    echo->setPitchRight((semitones + 7.0f) / 14.0f, rate);
    echo->setDelayTimes(120.0, rate, 0.25f, 0.25f, 0.0f, 0.0f);
    // A gliding delay would add a Doppler shift of its own.
    settleGlide(*echo, {});
    const double hz = 3000.0;
    std::vector<float> tone(size_t(1.5 * rate));
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * float(std::sin(2.0 * M_PI * hz * double(i) / rate));
    const auto out = run(*echo, tone, {0.0f, 0.0f, 0.0f});
    const std::vector<float> late(out.left.begin() + std::ptrdiff_t(0.9 * rate), out.left.end());
    const double expected = hz * std::pow(2.0, semitones / 12.0);
    EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::peakFrequency(late, rate), expected), 0.0, 8.0);
    // Nearly all the energy sits within 5 % of the shifted pitch.
    const auto spectrum = AudioMeasure::magnitudeSpectrum(late);
    const double binHz = rate / double(2 * (spectrum.size() - 1));
    double inBand = 0.0, total = 0.0;
    for (size_t k = 0; k < spectrum.size(); ++k) {
        const double power = spectrum[k] * spectrum[k];
        total += power;
        if (std::fabs(double(k) * binHz - expected) < 0.05 * expected)
            inBand += power;
    }
    EXPECT_GT(inBand / total, 0.95);
}

INSTANTIATE_TEST_SUITE_P(RatesAndShifts, EchoPitchShift, testing::Values(
    PitchCase{44100.0, -7.0f}, PitchCase{44100.0, 7.0f}, PitchCase{96000.0, -5.0f},
    PitchCase{192000.0, -7.0f}, PitchCase{192000.0, 3.0f}));

// Every combination of the extremes, at the lowest and highest rates, with a
// loud burst and then a long silence for the tails to decay through.
TEST(EchoFx, ExtremeSettingsGiveFiniteNormalOutput)
{
    for (const double rate : {44100.0, 192000.0}) {
        for (const float feedback : {0.0f, 1.0f}) {
            for (const float crossfeed : {0.0f, 1.0f}) {
                for (const float pitch : {0.0f, 0.5f, 1.0f}) {
                    for (const float flutter : {0.0f, 1.0f}) {
                        SCOPED_TRACE(testing::Message() << rate << " Hz, feedback " << feedback
                            << ", crossfeed " << crossfeed << ", pitch " << pitch
                            << ", flutter " << flutter);
                        auto echo = makeEcho(rate);
                        echo->setDelayTimes(30.0, rate, 0.0f, 1.0f, 0.0f, 1.0f);
                        echo->setPitchLeft(pitch, rate);
                        echo->setPitchRight(1.0f - pitch, rate);
                        echo->setFlutter(flutter);
                        echo->setCrossfeed(crossfeed);
                        echo->setLowpass(500.0f);
                        echo->setHighpass(6000.0f);
                        std::vector<float> input = noise(size_t(0.05 * rate), 20.0f);
                        input.resize(size_t(0.4 * rate), 0.0f);
                        input.push_back(1e-30f);
                        input.resize(size_t(0.6 * rate), 0.0f);
                        const auto out = run(*echo, input, {0.3f, feedback, 0.2f});
                        EXPECT_TRUE(AudioMeasure::allFinite(out.left));
                        EXPECT_TRUE(AudioMeasure::allFinite(out.right));
                        EXPECT_FALSE(AudioMeasure::hasDenormal(out.left));
                        EXPECT_FALSE(AudioMeasure::hasDenormal(out.right));
                    }
                }
            }
        }
    }
}
