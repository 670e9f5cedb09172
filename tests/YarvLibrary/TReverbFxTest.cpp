#include "YarvLibrary/TReverbFx.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/TDcBlocker.h"
#include "YarvLibrary/TOnePoleLpFilter.h"

#include "tests/support/AudioMeasure.h"
#include "tests/support/ReverbDecay.h"
#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

std::vector<float> impulseResponse(TReverbFx& reverb, size_t length)
{
    std::vector<float> out;
    out.reserve(length);
    for (size_t n = 0; n < length; ++n) {
        const float in[2] = {n == 0 ? 1.0f : 0.0f, n == 0 ? 1.0f : 0.0f};
        float o[2] = {in[0], in[1]};
        reverb.process(o[0], o[1]);
        out.push_back(o[0]);
    }
    return out;
}

std::unique_ptr<TReverbFx> makeReverb(float size, float mix)
{
    auto reverb = std::make_unique<TReverbFx>();
    reverb->setSize(size);
    reverb->setMix(mix);
    return reverb;
}

// The reverb as its sound is defined: each input is added into a ring at the
// tap offsets ahead, the slot a length ahead is cleared, the present slot is read.
class WriteAheadReverb {
public:
    WriteAheadReverb(float size, float mix) : m_ring(65536)
    {
        const float y = size * size;
        m_length = int(55535.0f * y + 10000.0f);
        m_self = 0.3f - y / 10.0f;
        m_cross = 0.2f - y / 10.0f;
        m_mix = mix * mix;
        m_lowpass[0].setPole(std::exp(-(0.02f - 0.01f * y) * 6.2831853f));
        m_lowpass[1].setPole(std::exp(-(0.02f - 0.01f * y) * 6.2831853f));
        for (int i = 137; i < m_length; i += (i * 5684) % 397)
            m_taps.push_back(i);
    }
    void process(const float in[2], float out[2])
    {
        m_ring[(m_q + uint32_t(m_length)) & 65535] = {0.0f, 0.0f};
        const float pl = m_ring[m_q][0], pr = m_ring[m_q][1];
        const float wl = m_dc[0].process(m_lowpass[0].process(pl * m_self + in[0] + pr * m_cross));
        const float wr = m_dc[1].process(m_lowpass[1].process(pr * m_self + in[1] + pl * m_cross));
        for (int i : m_taps) {
            const float fall = 1.0f - float(i) / float(m_length);
            m_ring[(m_q + uint32_t(i)) & 65535][0] += float((i * 4711) % 1337) * fall / 6000.0f * wl;
            m_ring[(m_q + uint32_t(i)) & 65535][1] += float((i * 6347) % 1337) * fall / 6000.0f * wr;
        }
        out[0] = 2.5f * m_mix * pl + (1.0f - m_mix) * in[0];
        out[1] = 2.5f * m_mix * pr + (1.0f - m_mix) * in[1];
        m_q = (m_q + 1) & 65535;
    }

private:
    std::vector<std::array<float, 2>> m_ring;
    std::vector<int> m_taps;
    TDcBlocker m_dc[2];
    TOnePoleLpFilter m_lowpass[2];
    int m_length;
    float m_self, m_cross, m_mix;
    uint32_t m_q = 0;
};

} // namespace

// Noise with pauses (so the silent stretches are met too), in and after a
// clear: the reverb sums the very products of the write-ahead, only in
// another order.
TEST(TReverbFx, SoundsAsTheWriteAheadItComputesTheOtherWayRound)
{
    for (const float size : {0.0f, 0.45f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        auto reverb = makeReverb(size, 0.9f);
        RandomGenerator random;
        for (int round = 0; round < 2; ++round) {
            WriteAheadReverb reference(size, 0.9f);
            const int samples = 2 * reverb->length();
            double worst = 0.0, peak = 0.0;
            for (int n = 0; n < samples; ++n) {
                const bool sounding = (n / 3000) % 4 != 3 && n < reverb->length() + 5000;
                const float x = sounding ? float(random.next()) / 32768.0f - 0.5f : 0.0f;
                const float in[2] = {x, 0.5f * x};
                float a[2] = {in[0], in[1]}, b[2];
                reverb->process(a[0], a[1]);
                reference.process(in, b);
                for (int c = 0; c < 2; ++c) {
                    worst = std::max(worst, std::fabs(double(a[c]) - double(b[c])));
                    peak = std::max(peak, std::fabs(double(b[c])));
                }
            }
            EXPECT_GT(peak, 0.1);
            EXPECT_LT(worst, peak * 1e-5) << "round " << round;
            reverb->clear();
        }
    }
}

TEST(TReverbFx, SizeSetsLengthFeedbackAndDamping)
{
    auto reverb = makeReverb(0.0f, 1.0f);
    EXPECT_EQ(reverb->length(), 10000);
    EXPECT_FLOAT_EQ(reverb->selfFeedback(), 0.3f);
    EXPECT_FLOAT_EQ(reverb->crossFeedback(), 0.2f);
    EXPECT_FLOAT_EQ(reverb->dampingPole(), std::exp(-0.04f * float(M_PI)));
    reverb->setSize(1.0f);
    EXPECT_EQ(reverb->length(), 65535);
    EXPECT_FLOAT_EQ(reverb->selfFeedback(), 0.2f);
    EXPECT_FLOAT_EQ(reverb->crossFeedback(), 0.1f);
    EXPECT_FLOAT_EQ(reverb->dampingPole(), std::exp(-0.02f * float(M_PI)));
    // Outside 0..1 the write-ahead would wrap onto the present.
    reverb->setSize(3.0f);
    EXPECT_EQ(reverb->length(), 65535);
    reverb->setSize(std::nanf(""));
    EXPECT_EQ(reverb->length(), 10000);
}

// The tap walk starts 137 samples ahead and steps by (i x 5684) mod 397: an
// impulse is first heard 137 samples later, and the next taps set in at 328,
// 368 and 684 (each a jump on top of the damped decay of the earlier ones).
TEST(TReverbFx, ImpulseArrivesAtTheFirstTaps)
{
    auto reverb = makeReverb(0.3f, 1.0f);
    const auto out = impulseResponse(*reverb, 720);
    EXPECT_EQ(AudioMeasure::firstAbove(out, 0.0f), 137u);
    std::vector<std::pair<float, size_t>> jumps;
    for (size_t n = 139; n < 715; ++n)
        jumps.push_back({out[n] - out[n - 1], n});
    std::sort(jumps.rbegin(), jumps.rend());
    std::vector<size_t> onsets = {jumps[0].second, jumps[1].second, jumps[2].second};
    std::sort(onsets.begin(), onsets.end());
    EXPECT_EQ(onsets, (std::vector<size_t>{328, 368, 684}));
}

TEST(TReverbFx, MixZeroPassesTheInputAndMixOneOnlyTheReverb)
{
    auto dry = makeReverb(0.5f, 0.0f);
    auto wet = makeReverb(0.5f, 1.0f);
    RandomGenerator random;
    std::vector<float> wetOut;
    for (int n = 0; n < 5000; ++n) {
        const float in[2] = {float(random.next()) / 32768.0f - 0.5f, float(random.next()) / 32768.0f - 0.5f};
        float a[2] = {in[0], in[1]}, b[2] = {in[0], in[1]};
        dry->process(a[0], a[1]);
        wet->process(b[0], b[1]);
        ASSERT_EQ(a[0], in[0]);
        ASSERT_EQ(a[1], in[1]);
        if (n < 137) {
            // Nothing has reached the present yet: no trace of the input.
            ASSERT_EQ(b[0], 0.0f);
            ASSERT_EQ(b[1], 0.0f);
        }
        wetOut.push_back(b[0]);
    }
    EXPECT_GT(AudioMeasure::rms(wetOut), 0.01);
}

// Energy decay of the impulse response: it dies away, and larger sizes
// (longer write-ahead, less damping) ring longer, from about a third of a
// second to several seconds in samples.
TEST(TReverbFx, LargerSizesDecayMoreSlowly)
{
    double previous = 0.0;
    for (const float size : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        auto reverb = makeReverb(size, 1.0f);
        const double time = AudioMeasure::reverbTimeSamples(
            impulseResponse(*reverb, size_t(5 * reverb->length() + 20000)));
        EXPECT_GT(time, 1.2 * double(reverb->length()));
        EXPECT_LT(time, 4.0 * double(reverb->length()));
        EXPECT_GT(time, previous * 2.0);
        previous = time;
    }
}

// A clear zeroes only the slots written since the previous one; whatever was
// played (short, after a size change, or all the way round the ring) the
// cleared reverb answers exactly like a new one.
TEST(TReverbFx, ClearForgetsEverythingPlayedBefore)
{
    struct Case { int played; float sizeBefore; };
    for (const Case c : {Case{0, 0.5f}, Case{300, 0.0f}, Case{20000, 0.2f}, Case{40000, 1.0f},
             Case{70000, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << c.played << " samples at size " << c.sizeBefore);
        auto reverb = makeReverb(c.sizeBefore, 0.8f);
        RandomGenerator random;
        for (int n = 0; n < c.played; ++n) {
            if (n == c.played / 2)
                reverb->setSize(1.0f - c.sizeBefore);
            const float in[2] = {float(random.next()) / 32768.0f - 0.5f, 0.0f};
            float out[2] = {in[0], in[1]};
            reverb->process(out[0], out[1]);
        }
        reverb->clear();
        reverb->setSize(0.6f);
        auto fresh = makeReverb(0.6f, 0.8f);
        for (int n = 0; n < 140000; ++n) {
            const float in[2] = {n == 5 ? 1.0f : 0.0f, n == 9 ? -0.5f : 0.0f};
            float a[2] = {in[0], in[1]}, b[2] = {in[0], in[1]};
            reverb->process(a[0], a[1]);
            fresh->process(b[0], b[1]);
            ASSERT_EQ(a[0], b[0]) << "sample " << n;
            ASSERT_EQ(a[1], b[1]) << "sample " << n;
        }
    }
}

// Loud noise stays finite; a faint input decays through the flush level (in
// the engine a dither keeps the reverb above it) without a single denormal,
// and ends in exact zeros.
TEST(TReverbFx, ExtremeLevelsStayFiniteAndNormal)
{
    struct Case { float size; float amplitude; int samples; bool endsSilent; };
    for (const Case c : {Case{0.0f, 100.0f, 300000, false}, Case{1.0f, 100.0f, 300000, false},
             Case{0.0f, 1e-24f, 300000, true}, Case{1.0f, 1e-27f, 1200000, true}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", level " << c.amplitude);
        auto reverb = makeReverb(c.size, 1.0f);
        RandomGenerator random;
        std::vector<float> out;
        for (int n = 0; n < c.samples; ++n) {
            const float x = n < 20000 ? c.amplitude * (float(random.next()) / 16384.0f - 1.0f) : 0.0f;
            const float in[2] = {x, -x};
            float o[2] = {in[0], in[1]};
            reverb->process(o[0], o[1]);
            out.push_back(o[0]);
            out.push_back(o[1]);
        }
        EXPECT_TRUE(AudioMeasure::allFinite(out));
        EXPECT_FALSE(AudioMeasure::hasDenormal(out));
        if (c.endsSilent) {
            EXPECT_EQ(AudioMeasure::peak({out.end() - 1000, out.end()}), 0.0);
        }
    }
}

// Stretches gathered at once give bit for bit what the samples one by one
// give, on every vector target: stretches of every length up to and past the
// gathered 128, across the ring's end, while the taps set in after a clear,
// after silences longer and shorter than the reverb's length, and around
// size changes.
TEST_P(OnEveryVectorTarget, StretchesSoundAsTheirSamplesOneByOne)
{
    auto single = makeReverb(0.3f, 0.7f);
    auto stretched = makeReverb(0.3f, 0.7f);
    RandomGenerator random;
    const int lengths[] = {1, 128, 3, 127, 129, 64, 256, 37, 200, 5};
    struct Phase { float size; int samples; int pauseEvery; int pauseLength; bool clearAfter; };
    const Phase phases[] = {
        {0.3f, 30000, 5000, 1500, false}, {0.0f, 40000, 25000, 12000, true},
        {1.0f, 140000, 100000, 70000, false}, {0.6f, 20000, 7000, 300, true}, {0.05f, 25000, 4000, 11000, false},
    };
    int n = 0;
    size_t next = 0;
    for (const Phase& phase : phases) {
        single->setSize(phase.size);
        stretched->setSize(phase.size);
        for (int done = 0; done < phase.samples;) {
            const int count = std::min(lengths[next++ % std::size(lengths)], phase.samples - done);
            std::vector<float> left(static_cast<size_t>(count)), right(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                const bool paused = (done + i) % phase.pauseEvery >= phase.pauseEvery - phase.pauseLength;
                const float x = paused ? 0.0f : float(random.next()) / 32768.0f - 0.5f;
                left[size_t(i)] = x;
                right[size_t(i)] = paused ? 0.0f : 0.3f * x + 1e-12f;
            }
            std::vector<float> expectedLeft = left, expectedRight = right;
            for (int i = 0; i < count; ++i)
                single->process(expectedLeft[size_t(i)], expectedRight[size_t(i)]);
            stretched->process(left.data(), right.data(), count);
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(left[size_t(i)], expectedLeft[size_t(i)]) << "sample " << n + i;
                ASSERT_EQ(right[size_t(i)], expectedRight[size_t(i)]) << "sample " << n + i;
            }
            done += count;
            n += count;
        }
        if (phase.clearAfter) {
            single->clear();
            stretched->clear();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TReverbFx, OnEveryVectorTarget, VECTOR_TARGETS);
