#include "YarvLibrary/VoiceFilterSection.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 44100.0;

// The 0..1 cut-off value whose 40 Hz .. 12 kHz mapping gives `hz`.
float cutoffFor(double hz)
{
    return float(std::log(hz / 40.0) / std::log(300.0));
}

struct Settings {
    int type;
    float cutoff;
    float resonance;
    float gain;
};

VoiceFilterSection makeSection(const Settings& settings, double rate = kRate, int oversampling = 1)
{
    VoiceFilterSection section;
    section.prepare(rate, oversampling);
    section.setType(settings.type);
    section.setCutoff(settings.cutoff);
    section.setResonance(settings.resonance);
    section.setGain(settings.gain);
    section.setGlideRate(101.0f);
    section.setDryWet(1.0f);
    return section;
}

// Gain in dB of a quiet sine through the fully wet section, after the
// cut-off, mix and filter states have settled.
double measuredGainDb(const Settings& settings, double hz, double amplitude = 0.001)
{
    VoiceFilterSection section = makeSection(settings);
    const int settle = int(0.4 * kRate);
    std::vector<float> out(32768);
    for (int i = 0; i < settle + int(out.size()); ++i) {
        const float y = section.process(float(amplitude * std::sin(2.0 * kPi * hz * i / kRate)));
        if (i >= settle)
            out[size_t(i - settle)] = y;
    }
    return AudioMeasure::toDecibels(AudioMeasure::toneAmplitude(out, kRate, hz) / amplitude);
}

double db(Complex h)
{
    return 20.0 * std::log10(std::abs(h));
}

// Small-signal theory of each model: z1 is e^(-j omega), one sample of delay.
Complex onePole(double g, Complex z1)
{
    return g / (1.0 - (1.0 - g) * z1);
}

double svfCoefficient(double cutoffHz)
{
    return std::min(std::max(cutoffHz, 120.0) * 2.046 * kPi / kRate, 0.9);
}

// Slope of tanh at the -0.11 bias of the resonance shaper.
const double kBiasSlope = 1.0 - std::tanh(0.11) * std::tanh(0.11);

struct TheoryCase {
    const char* name;
    Settings settings;
    std::function<Complex(Complex)> response;
    std::vector<double> frequencies;
    double toleranceDb;
};

std::vector<TheoryCase> theoryCases()
{
    std::vector<TheoryCase> cases;
    {
        // Without resonance, LP12 is two cascaded one-poles at 1.023 x the cut-off.
        const double g = svfCoefficient(1000.0);
        cases.push_back({"LP12 two one-poles", {0, cutoffFor(1000.0), 0.0f, 0.0f},
            [g](Complex z1) { return onePole(g, z1) * onePole(g, z1); },
            {125.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0}, 0.3});
        // HP12's output is the input minus the first state: a first-order high-pass.
        cases.push_back({"HP12 first order", {5, cutoffFor(1000.0), 0.0f, 0.0f},
            [g](Complex z1) { return 1.0 - z1 * onePole(g, z1); },
            {62.5, 250.0, 1000.0, 4000.0}, 0.3});
        // BP12: the shaped difference of the two states, scaled by 0.89.
        const double beta = 1.4 * kBiasSlope * 2.9 * 0.25 + 1.0;
        cases.push_back({"BP12 difference of states", {6, cutoffFor(1000.0), 0.0f, 0.0f},
            [g, beta](Complex z1) { return 0.89 * beta * z1 * onePole(g, z1) * (1.0 - onePole(g, z1)); },
            {125.0, 500.0, 1000.0, 2000.0, 8000.0}, 0.3});
    }
    {
        // LP24: a damped two-pole (half feedback of the state difference) and an
        // inverting one-pole section whose DC gain is -(1 - g').
        const double g = 1.05 * svfCoefficient(1000.0);
        cases.push_back({"LP24 three poles", {1, cutoffFor(1000.0), 0.0f, 0.0f},
            [g](Complex z1) {
                const Complex d = 1.0 - (1.0 - g) * z1;
                const Complex s0 = g / ((1.0 - (1.0 - 0.5 * g) * z1) + 0.5 * g * g * z1 / d);
                return 1.0 * (-g * (1.0 - g) / d) * (g / d) * s0;
            },
            {125.0, 500.0, 1000.0, 2000.0, 4000.0}, 0.3});
    }
    for (const float resonance : {0.0f, 0.5f}) {
        // LP18: three one-poles at half the cut-off, negative feedback of the
        // second and third (tanh is linear at small signals).
        const double n = 0.5 * 1000.0 / kRate;
        const double a = std::exp(-2.0 * kPi * n);
        const double compensation = ((10.963 - 2.7079 * n) * n - 14.934) * n + 8.4974;
        const double k = std::clamp(resonance * compensation, 1.0, 11.0);
        cases.push_back({resonance == 0.0f ? "LP18 least feedback" : "LP18 resonant", {3, cutoffFor(1000.0), resonance, 0.0f},
            [a, k](Complex z1) {
                const Complex p = (1.0 - a) / (1.0 - a * z1);
                return 0.9 * 1.2 * (9.0 - 0.3 * k) * p * p * p / (1.0 + k * z1 * (0.1 * p * p + p * p * p));
            },
            {125.0, 500.0, 1000.0, 1414.0, 2000.0, 4000.0}, 0.3});
    }
    {
        // BPHP ladder, without feedback: input minus the four-pole ladder's
        // previous output; the last stage's shaper has slope 1.2.
        const double f = 1.1 * 0.28 * svfCoefficient(4000.0);
        const double q = 1.0 - f;
        const double p = f + 0.8 * f * q;
        const double a = 2.0 * p - 1.0;
        cases.push_back({"BPHP ladder", {4, cutoffFor(4000.0), 0.0f, 0.0f},
            [p, a](Complex z1) {
                const Complex stage = p * (1.0 + z1) / (1.0 + a * z1);
                const Complex last = 1.2 * p * (1.0 + z1) / (1.0 + 1.2 * a * z1);
                return 2.1 * (1.0 - z1 * stage * stage * stage * last);
            },
            {125.0, 1000.0, 4000.0, 8000.0, 16000.0}, 0.3});
    }
    {
        // Flanger: the difference of two feedback combs, 0.125 ms and one
        // cut-off period + 0.125 ms long, times 0.8 (4G + 1).
        const double offset = kRate * 0.000125;
        const double longDelay = kRate / 500.0 + offset;
        const double feedback = 0.5;
        const double gain = 0.8 * (4.0 * 0.25 + 1.0);
        cases.push_back({"flanger", {7, cutoffFor(500.0), float(feedback), 0.25f},
            [=](Complex z1) {
                const double omega = -std::arg(z1);
                const Complex shortComb = 1.0 / (1.0 - feedback * std::polar(1.0, -omega * offset));
                const Complex longComb = 1.0 / (1.0 - feedback * std::polar(1.0, -omega * longDelay));
                return gain * (shortComb - longComb);
            },
            {125.0, 250.0, 375.0, 625.0, 875.0, 1250.0}, 0.5});
    }
    return cases;
}

} // namespace

TEST(VoiceFilterSection, GainsFollowTheSmallSignalTheoryOfEachType)
{
    for (const TheoryCase& c : theoryCases()) {
        for (const double hz : c.frequencies) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(hz) + " Hz");
            const double omega = 2.0 * kPi * hz / kRate;
            EXPECT_NEAR(measuredGainDb(c.settings, hz), db(c.response(std::polar(1.0, -omega))), c.toleranceDb);
        }
    }
}

TEST(VoiceFilterSection, Ladder24HasItsGainAndTwelveDecibelsPerOctavePerStage)
{
    // Cut-off 0..1 covers 120 semitones from 16.35 Hz; choose 1 kHz.
    const float cutoff = float(std::log2(1000.0 / 16.3516) / 10.0);
    const Settings settings{2, cutoff, 0.0f, 0.0f};
    // Each stage's two sub-steps add up: DC gain 2 x 2 / 3.
    EXPECT_NEAR(measuredGainDb(settings, 30.0), 20.0 * std::log10(4.0 / 3.0), 0.2);
    // At the cut-off the first stage (damping 2) gives 1/2 and the second
    // (damping 1) 1.
    EXPECT_NEAR(measuredGainDb(settings, 1000.0), 20.0 * std::log10(4.0 / 3.0 * 0.5), 1.0);
    // Four poles: 24 dB per octave well above the cut-off.
    EXPECT_NEAR(measuredGainDb(settings, 4000.0) - measuredGainDb(settings, 8000.0), 24.0, 1.5);
}

TEST(VoiceFilterSection, ResonanceRaisesAPeakNearTheCutoff)
{
    struct Case { Settings settings; double cutoffHz; double minimumPeakDb; };
    const float ladderCutoff = float(std::log2(1000.0 / 16.3516) / 10.0);
    const Case cases[] = {
        {{0, cutoffFor(1000.0), 0.9f, 0.0f}, 1000.0, 10.0},
        {{1, cutoffFor(1000.0), 0.9f, 0.0f}, 1000.0, 10.0},
        {{2, ladderCutoff, 0.9f, 0.0f}, 1000.0, 10.0},
        {{3, cutoffFor(1000.0), 0.9f, 0.0f}, 1000.0, 8.0},
        {{5, cutoffFor(1000.0), 0.9f, 0.0f}, 1000.0, 10.0},
        {{6, cutoffFor(1000.0), 0.9f, 0.0f}, 1000.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.settings.type));
        double peakDb = -1000.0, peakHz = 0.0;
        for (double hz = c.cutoffHz / 4.0; hz <= c.cutoffHz * 4.0; hz *= std::pow(2.0, 1.0 / 12.0)) {
            const double gain = measuredGainDb(c.settings, hz);
            if (gain > peakDb) {
                peakDb = gain;
                peakHz = hz;
            }
        }
        const double referenceHz = c.settings.type == 5 ? c.cutoffHz * 4.0 : c.cutoffHz / 4.0;
        EXPECT_GT(peakDb - measuredGainDb(c.settings, referenceHz), c.minimumPeakDb);
        EXPECT_NEAR(std::log2(peakHz / c.cutoffHz), 0.0, 0.5);
    }
}

TEST(VoiceFilterSection, CutoffCapsByType)
{
    // LP12, LP24 and HP12 stop at 4 kHz; the BPHP ladder and BP12 reach g = 0.9.
    for (const int type : {0, 1, 5}) {
        VoiceFilterSection section = makeSection({type, 1.0f, 0.0f, 0.0f});
        for (int i = 0; i < 1000; ++i)
            section.process(0.0f);
        EXPECT_NEAR(section.svf().coefficient(), 4000.0 * 2.046 * kPi / kRate, 1e-9) << "type " << type;
    }
    for (const int type : {4, 6}) {
        VoiceFilterSection section = makeSection({type, 1.0f, 0.0f, 0.0f});
        for (int i = 0; i < 1000; ++i)
            section.process(0.0f);
        EXPECT_DOUBLE_EQ(section.svf().coefficient(), 0.9) << "type " << type;
    }
}

// Oversampled, the coefficients belong to the higher rate, but the cut-off
// caps and the glide keep their values in Hz and seconds.
TEST(VoiceFilterSection, OversampledSectionKeepsTheCutoffCapsAndTheGlideTime)
{
    struct Case { int type; float glideRate; int samples; };
    const Case cases[] = {{0, 101.0f, 1000}, {1, 101.0f, 1000}, {5, 101.0f, 1000}, {4, 101.0f, 1000},
        {6, 101.0f, 1000}, {0, 10.0f, 300}, {6, 3.0f, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " glide " + std::to_string(c.glideRate));
        VoiceFilterSection plain = makeSection({c.type, 1.0f, 0.0f, 0.0f});
        VoiceFilterSection oversampled = makeSection({c.type, 1.0f, 0.0f, 0.0f}, kRate, 4);
        plain.setGlideRate(c.glideRate);
        oversampled.setGlideRate(c.glideRate);
        float subSteps[VoiceFilterSection::MAX_OVERSAMPLING] = {};
        for (int i = 0; i < c.samples; ++i) {
            plain.process(0.0f);
            oversampled.processSubSteps(subSteps, 1);
        }
        EXPECT_NEAR(4.0 * oversampled.svf().coefficient(), plain.svf().coefficient(), 1e-5 * plain.svf().coefficient());
    }
}

// The flanger's delays glide over the same time at 4x: a cut-off jump moves
// the long comb's delay (in seconds) alike at both rates.
TEST(VoiceFilterSection, OversampledFlangerGlidesItsDelayOverTheSameTime)
{
    VoiceFilterSection plain = makeSection({7, cutoffFor(500.0), 0.3f, 0.0f});
    VoiceFilterSection oversampled = makeSection({7, cutoffFor(500.0), 0.3f, 0.0f}, kRate, 4);
    float subSteps[VoiceFilterSection::MAX_OVERSAMPLING] = {};
    const auto run = [&](int samples) {
        for (int i = 0; i < samples; ++i) {
            plain.process(0.0f);
            oversampled.processSubSteps(subSteps, 1);
        }
    };
    run(20000);
    plain.setCutoff(cutoffFor(2000.0));
    oversampled.setCutoff(cutoffFor(2000.0));
    for (const int samples : {100, 300, 1000}) {
        SCOPED_TRACE(samples);
        run(samples);
        EXPECT_NEAR(oversampled.comb().smoothedDelayA() / (4.0 * kRate), plain.comb().smoothedDelayA() / kRate, 2e-6);
    }
}

TEST(VoiceFilterSection, OffOrUnknownTypePassesTheSignalUntouched)
{
    VoiceFilterSection unknown = makeSection({8, 0.3f, 0.5f, 0.5f});
    VoiceFilterSection off = makeSection({0, 0.3f, 0.5f, 0.5f});
    off.setDryWet(0.0099f);
    EXPECT_FALSE(off.isOn());
    for (int i = 0; i < 2000; ++i) {
        const float x = float(std::sin(0.05 * i));
        ASSERT_EQ(unknown.process(x), x);
        ASSERT_EQ(off.process(x), x);
    }
    // Off means no state change either: the filter was never stepped.
    EXPECT_EQ(off.svf().lowPass12(), 0.0);
}

TEST(VoiceFilterSection, Ladder24DriveAndCubicTermFollowGainAndResonance)
{
    VoiceFilterSection full = makeSection({2, 0.5f, 0.5f, 1.0f});
    VoiceFilterSection resonant = makeSection({2, 0.5f, 0.9f, 0.5f});
    for (int i = 0; i < 1024; ++i) {
        full.process(0.0f);
        resonant.process(0.0f);
    }
    EXPECT_NEAR(full.lowPass24Ladder().drive(), 198.0, 1e-6);
    EXPECT_EQ(full.lowPass24Ladder().cubic(), 0.0f);
    EXPECT_NEAR(resonant.lowPass24Ladder().cubic(), 0.001f, 1e-6f);
}

TEST(VoiceFilterSection, Ladder18FeedbackStaysBetweenOneAndEleven)
{
    for (const float sum : {0.0f, 0.5f, 1.0f, 2.0f}) {
        VoiceFilterSection section = makeSection({3, 0.1f, sum / 2.0f, sum / 2.0f});
        section.process(0.0f);
        EXPECT_GE(section.lowPass18().feedback(), 1.0);
        EXPECT_LE(section.lowPass18().feedback(), 11.0);
    }
}

TEST(VoiceFilterSection, StaysFiniteAndDenormalFreeAtExtremeSettings)
{
    for (const double rate : {44100.0, 96000.0, 192000.0}) {
        for (int type = 0; type < 8; ++type) {
            for (const float value : {0.0f, 1.0f}) {
                for (const float cutoff : {0.0f, 1.0f}) {
                    SCOPED_TRACE("rate " + std::to_string(rate) + " type " + std::to_string(type) + " value "
                                 + std::to_string(value) + " cutoff " + std::to_string(cutoff));
                    VoiceFilterSection section = makeSection({type, cutoff, value, value}, rate);
                    std::vector<float> out;
                    out.reserve(size_t(rate));
                    // A loud burst, then silence long enough for every state to decay.
                    for (int i = 0; i < int(rate); ++i) {
                        const float x = i < int(rate / 10) ? float(std::sin(0.07 * i) > 0 ? 1.0 : -1.0) : 0.0f;
                        out.push_back(section.process(x));
                    }
                    EXPECT_TRUE(AudioMeasure::allFinite(out));
                    EXPECT_FALSE(AudioMeasure::hasDenormal(out));
                    EXPECT_LT(AudioMeasure::peak(out), 100.0);
                }
            }
        }
    }
}
