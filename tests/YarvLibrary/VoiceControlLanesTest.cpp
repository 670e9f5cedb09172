/*
 * Feeds identical random settings, modulation and envelopes to a block that computes many voices
 * in lanes and to a scalar model of each voice, then compares the bit patterns of outputs and
 * filter states. Noise filters are prepared, reset and tuned per slot before the first sample.
 * Each sample then begins a round, enters the sounding voices, and runs the lanes once over the
 * slots in use. A voice that is not entered must keep its noise state, because its scalar model is
 * not stepped either. A separate test reads back the limited and default noise settings.
 */
#include "YarvLibrary/VoiceControlLanes.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/Smoother.h"
#include "YarvLibrary/VoiceNoiseFilter.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// Voices steered side by side must give, lane by lane and bit for bit, what
// each voice's own arithmetic gives, on every vector target this build has
// and the processor runs, with voices starting and stopping on the way.

namespace {

// Comparing bits is stricter than comparing floats: it tells -0.0 from 0.0, and it can match two
// NaNs that hold the same pattern.
uint32_t bitsOf(float x)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The argument order shows in the bits: std::max returns x when it equals low, so -0.0 limited at
// 0.0 stays -0.0, and a NaN passes through both calls.
float limit(float x, float low, float high) { return std::min(std::max(x, low), high); }

// One voice alone: its noise colour and harmonics smoothing as the scalar
// blocks, its controls as the engine wrote them one voice at a time.
struct AloneVoice {
    VoiceNoiseFilter noiseFilter;
    Smoother harmonicSmoother;
    float cutoffBase = 0.0f;
    float harmonicsKeyTrack = 1.0f;

    // Results of the latest steer call. They go stale while the voice is silent, so the test reads
    // them only for sounding voices.
    float pitch = 0.0f, fmAmount = 0.0f, cutoff = 0.0f, harmonics = 0.0f, feedbackAmount = 0.0f, noise = 0.0f,
          amplitude = 0.0f;

    // Advances the noise filter and the harmonics smoother by one sample, so it must run exactly
    // once for each sample the voice sounds. The order of the float operations is part of the
    // reference, since regrouping them could change the last bit.
    void steer(const VoiceControlLanes::Settings& s, const VoiceControlLanes::Moves& m, float e1, float e2, float e3,
        float pitchEnvelope)
    {
        pitch = s.pitch * m.lfoPitch * pitchEnvelope * s.touchPitch * m.vibrato;
        const float source = s.fmFromFilterEnvelope ? e2 * 1.2f : e1;
        fmAmount = limit(s.fmBase + s.fmEnvelope * source, 0.0f, 1.0f);

        // A positive LFO moves the base towards 1 and a negative one towards 0: a base of 0.4
        // becomes 0.7 at +0.5 and 0.2 at -0.5. At zero the base is left alone bit for bit. The
        // base itself may lie outside 0..1, as only the final sum is limited.
        float c = cutoffBase;
        if (m.lfoFilter > 0.0f)
            c = (1.0f - c) * m.lfoFilter + c;
        else if (m.lfoFilter < 0.0f)
            c = (m.lfoFilter + 1.0f) * c;
        // The wobble scales only the base, so at -1 just the envelope's share remains.
        cutoff = limit((m.wobble + 1.0f) * c + s.cutoffEnvelope * e2, 0.0f, 1.0f);

        // The envelope scales the base and LFO but not the wheel and touch added later, while the
        // key track scales the whole sum. With harmonics 0.5, LFO 0.1 and an envelope of 0.5 this
        // gives 0.3; a wheel of 0.2 makes it 0.5, and a key track of 2 makes it 1. Envelope choice
        // 0 skips the scaling.
        float h = s.harmonics + m.lfoHarmonics;
        if (s.harmonicEnvelope == 1)
            h *= s.harmonicEnvelopeInverted ? 1.0f - e1 : e1;
        else if (s.harmonicEnvelope == 2)
            h *= s.harmonicEnvelopeInverted ? 1.0f - e2 : e2;
        if (s.wheelOnHarmonics)
            h += s.wheelHarmonics;
        if (s.touchOnHarmonics)
            h += s.touchHarmonics;
        h *= harmonicsKeyTrack;
        // Limiting comes before smoothing, so a sum of 1.7 enters the smoother as 1 and its state
        // never chases a value out of range.
        harmonics = harmonicSmoother.process(limit(h, 0.0f, 1.0f));

        // The limit applies before the factor of 5, so the result spans 0..5: feedback 0.5 with e3
        // and the LFO at 1 gives 0.8, then 4.
        feedbackAmount = 5.0f * limit(s.feedback * e3 * 1.6f * m.lfoFeedback, 0.0f, 1.0f);
        // The dither goes through the filter only, while 14 % of the raw noise bypasses it. The
        // LFO scales the output afterwards, so the filter's state moves on even when the LFO is at
        // zero.
        noise = (noiseFilter.process(m.noise + m.dither) + m.noise * 0.14f) * m.lfoNoise;
        amplitude = e1 * (1.0f - m.tremolo);
    }
};

// Seeded draws, so a failing case repeats with the same values. Each call consumes one number,
// which makes the order of calls part of the sequence.
class Draws {
public:
    explicit Draws(uint32_t seed) : m_random(seed) {}
    // Uniform in low..high.
    float in(float low, float high)
    {
        return low + (high - low) * float(m_random.next()) / float(RandomGenerator::maxValue);
    }
    bool chance(int percent) { return m_random.next() % 100 < percent; }

private:
    RandomGenerator m_random;
};

} // namespace

TEST_P(OnEveryVectorTarget, VoicesSteeredSideBySideMatchTheirOwnArithmetic)
{
    // Each case: the FM source, the harmonics' envelope and its direction,
    // the controllers on the harmonics, and how many slots run.
    struct Case { bool fmFromFilterEnvelope; int harmonicEnvelope; bool inverted; bool wheel; bool touch; int voices; };
    const Case cases[] = {
        { false, 0, false, false, false, 10 }, { true, 1, false, true, false, 10 }, { false, 1, true, false, true, 8 },
        { true, 2, false, true, true, 1 },     { false, 2, true, false, false, 10 }, { true, 0, true, true, true, 3 },
    };
    uint32_t seed = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "FM from filter envelope " << c.fmFromFilterEnvelope << ", harmonics envelope "
                                        << c.harmonicEnvelope << ", inverted " << c.inverted << ", voices " << c.voices);
        Draws draw(seed++);
        VoiceControlLanes lanes;
        AloneVoice alone[VoiceControlLanes::slots];
        for (int v = 0; v < VoiceControlLanes::slots; ++v) {
            // Neighbouring slots get different rates, so a coefficient taken from the wrong lane
            // shows up in the comparison.
            const double rate = v % 3 == 0 ? 44100.0 : v % 3 == 1 ? 96000.0 : 192000.0;
            // Past both limits; the first voice bright, so its state falls fast in a silence.
            const float hz = v == 0 ? 7200.0f : draw.in(0.0f, 9000.0f);
            alone[v].noiseFilter.prepare(rate);
            alone[v].noiseFilter.setCutoff(hz);
            alone[v].harmonicSmoother.setTimeMs(57.0f);
            alone[v].harmonicSmoother.prepare(rate);
            lanes.prepareNoise(v, rate);
            lanes.resetNoise(v);
            lanes.setNoiseCutoff(v, hz);
        }

        VoiceControlLanes::Settings settings;
        settings.fmFromFilterEnvelope = c.fmFromFilterEnvelope;
        settings.harmonicEnvelope = c.harmonicEnvelope;
        settings.harmonicEnvelopeInverted = c.inverted;
        settings.wheelOnHarmonics = c.wheel;
        settings.touchOnHarmonics = c.touch;
        bool sounding[VoiceControlLanes::slots] = {};
        // Remembers whether each slot's second low state was nonzero after the previous sample, so
        // that falls to exact zero can be counted.
        bool stirred[VoiceControlLanes::slots] = {};
        int flushed = 0;
        for (int n = 0; n < 3000; ++n) {
            // New settings now and then, as an event would bring them.
            if (n % 500 == 0) {
                settings.pitch = draw.in(0.25f, 4.0f);
                settings.touchPitch = draw.in(0.94f, 1.0f);
                settings.fmBase = draw.in(0.0f, 1.0f);
                settings.fmEnvelope = draw.in(-1.0f, 1.0f);
                settings.cutoffEnvelope = draw.in(-1.0f, 1.0f);
                settings.harmonics = draw.in(0.0f, 1.0f);
                settings.wheelHarmonics = draw.in(-0.5f, 1.0f);
                settings.touchHarmonics = draw.in(-0.5f, 1.0f);
                settings.feedback = draw.in(0.0f, 2.5f);
                for (int v = 0; v < VoiceControlLanes::slots; ++v) {
                    alone[v].cutoffBase = draw.in(-0.6f, 1.8f);
                    alone[v].harmonicsKeyTrack = draw.in(0.0f, 2.0f);
                    // The lanes get the same base, key track and smoothing coefficient as the
                    // scalar voice; the pass at n = 0 supplies them before the first run.
                    lanes.setVoice(v, alone[v].cutoffBase, alone[v].harmonicsKeyTrack,
                        alone[v].harmonicSmoother.coefficient());
                }
            }
            // The first voice holds; the others start and stop, some of them
            // staying silent for long stretches.
            sounding[0] = true;
            // Slots 1 and 2 toggle with a chance of 1 in 100 per sample, so their stretches
            // average 100 samples; the later slots toggle about every 25.
            for (int v = 1; v < c.voices; ++v)
                if (draw.chance(v < 3 ? 1 : 4))
                    sounding[v] = !sounding[v];

            VoiceControlLanes::Moves moves;
            moves.lfoPitch = draw.in(0.5f, 2.0f);
            const int lfoOnFilter = n % 3; // above, below and at zero
            moves.lfoFilter = lfoOnFilter == 0 ? draw.in(0.0f, 1.0f) : lfoOnFilter == 1 ? draw.in(-1.0f, 0.0f) : 0.0f;
            moves.lfoHarmonics = draw.in(-0.5f, 0.5f);
            moves.lfoFeedback = draw.in(0.0f, 2.0f);
            moves.lfoNoise = draw.in(0.0f, 1.0f);
            moves.vibrato = draw.in(0.75f, 1.3f);
            moves.tremolo = draw.in(0.0f, 1.0f);
            moves.wobble = draw.in(-1.0f, 1.0f);
            // Now and then a long silence, so the noise filters' states fall through their flush.
            moves.noise = (n / 700) % 2 == 1 ? 0.0f : draw.in(-1.0f, 1.0f);
            // The dither pauses with the noise, in samples 700 to 1399 and 2100 to 2799, because
            // even so faint an input would keep the states from settling at zero.
            moves.dither = (n / 700) % 2 == 1 ? 0.0f : draw.in(-0.5e-12f, 0.5e-12f);

            lanes.begin();
            for (int v = 0; v < c.voices; ++v) {
                if (!sounding[v])
                    continue;
                // The envelopes overshoot 0..1 on purpose, so the limits on FM, cutoff, harmonics
                // and feedback are exercised.
                const float e1 = draw.in(-0.2f, 1.2f);
                const float e2 = draw.in(-0.2f, 1.2f);
                const float e3 = draw.in(0.0f, 1.2f);
                const float pitchEnvelope = draw.in(0.5f, 2.0f);
                // The smoother's state is passed before steer advances it, so both sides start the
                // sample from the same value.
                lanes.enter(v, e1, e2, e3, pitchEnvelope, alone[v].harmonicSmoother.state());
                alone[v].steer(settings, moves, e1, e2, e3, pitchEnvelope);
            }
            lanes.run(settings, moves, c.voices);

            // Filter states are compared in every slot, including silent ones and those beyond the
            // case's voice count, which shows that a run leaves them untouched.
            for (int v = 0; v < VoiceControlLanes::slots; ++v) {
                SCOPED_TRACE(testing::Message() << "sample " << n << ", voice " << v);
                const VoiceNoiseFilter noise = lanes.noiseFilter(v);
                for (int stage = 0; stage < 2; ++stage) {
                    ASSERT_EQ(bitsOf(noise.stages[stage].band), bitsOf(alone[v].noiseFilter.stages[stage].band));
                    ASSERT_EQ(bitsOf(noise.stages[stage].low), bitsOf(alone[v].noiseFilter.stages[stage].low));
                }
                const bool still = noise.stages[1].low == 0.0f;
                // Counts a change from nonzero to exactly zero; a slot that was at zero from the
                // start adds nothing.
                flushed += stirred[v] && still ? 1 : 0;
                stirred[v] = !still;
                if (v >= c.voices || !sounding[v])
                    continue;
                const AloneVoice& a = alone[v];
                ASSERT_EQ(bitsOf(lanes.pitch(v)), bitsOf(a.pitch));
                ASSERT_EQ(bitsOf(lanes.fmAmount(v)), bitsOf(a.fmAmount));
                ASSERT_EQ(bitsOf(lanes.cutoff(v)), bitsOf(a.cutoff));
                ASSERT_EQ(bitsOf(lanes.harmonics(v)), bitsOf(a.harmonics));
                ASSERT_EQ(bitsOf(lanes.feedbackAmount(v)), bitsOf(a.feedbackAmount));
                ASSERT_EQ(bitsOf(lanes.noise(v)), bitsOf(a.noise));
                ASSERT_EQ(bitsOf(lanes.amplitude(v)), bitsOf(a.amplitude));
            }
        }
        // The silences brought noise states down to exact zeros through the flush.
        EXPECT_GT(flushed, 0);
    }
}

TEST(VoiceControlLanes, NoiseColourKeepsItsFilterSettings)
{
    VoiceControlLanes lanes;
    lanes.prepareNoise(3, 96000.0);
    // The request for 20000 Hz is held at 7200, and the coefficient follows the limited value: 2
    // pi x 7200 / 96000 is about 0.471.
    lanes.setNoiseCutoff(3, 20000.0f);
    const VoiceNoiseFilter limited = lanes.noiseFilter(3);
    EXPECT_EQ(limited.cutoffHz, 7200.0f);
    EXPECT_EQ(limited.sampleRate, 96000.0f);
    EXPECT_NEAR(limited.g, 2.0 * M_PI * 7200.0 / 96000.0, 1e-6);
    // A slot the others' settings do not touch.
    EXPECT_EQ(lanes.noiseFilter(4).cutoffHz, 6500.0f);
    // An unprepared slot starts at 6500 Hz and a rate of 44100, which gives about 0.926.
    EXPECT_NEAR(lanes.noiseFilter(4).g, 2.0 * M_PI * 6500.0 / 44100.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(VoiceControlLanes, OnEveryVectorTarget, VECTOR_TARGETS);
