#include "YarvLibrary/TReverbFx.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kMask = TReverbFx::ringSize - 1;
constexpr int kMinLength = 10000;
constexpr int kMaxLength = 65535;
constexpr float kTwoPi = 6.2831853f;

// The tap walk: it starts 137 samples ahead and steps by (i x 5684) mod 397,
// which is never 0 below 65536. It does not depend on the length, so the taps
// of any length are a prefix of this table.
struct TapWalk {
    std::array<int, TReverbFx::maxTaps> offsets{};
    int count = 0;
};

constexpr TapWalk makeTapWalk()
{
    TapWalk walk;
    for (int i = 137; i < kMaxLength && walk.count < TReverbFx::maxTaps; i += (i * 5684) % 397)
        walk.offsets[size_t(walk.count++)] = i;
    return walk;
}

constexpr TapWalk kTapWalk = makeTapWalk();
static_assert(kTapWalk.count == TReverbFx::maxTaps, "the walk gives 327 taps below 65535");

} // namespace

TReverbFx::TReverbFx() noexcept
{
    setLengthAndDamping(24000, std::exp(-kTwoPi * 0.02f));
}

void TReverbFx::setLengthAndDamping(int length, float pole) noexcept
{
    m_length = length;
    m_slope = 1.0f / float(length);
    m_dampingPole = pole;
    m_lowpassLeft.setPole(pole);
    m_lowpassRight.setPole(pole);
    m_tapCount = 0;
    for (int t = 0; t < kTapWalk.count && kTapWalk.offsets[size_t(t)] < length; ++t) {
        const int i = kTapWalk.offsets[size_t(t)];
        const float fall = 1.0f - float(i) * m_slope;
        m_tapOffset[t] = uint32_t(i);
        m_tapWeight[t].left = float((i * 4711) % 1337) * fall / 6000.0f;
        m_tapWeight[t].right = float((i * 6347) % 1337) * fall / 6000.0f;
        m_tapCount = t + 1;
    }
}

void TReverbFx::setSize(float x) noexcept
{
    // Out-of-range sizes would let the write-ahead wrap onto the present.
    x = x > 0.0f ? std::min(x, 1.0f) : 0.0f;
    const float y = x * x;
    m_selfFeedback = 0.3f - y / 10.0f;
    m_crossFeedback = 0.2f - y / 10.0f;
    const int length = std::clamp(int(55535.0f * y + 10000.0f), kMinLength, kMaxLength);
    setLengthAndDamping(length, std::exp(-(0.02f - 0.01f * y) * kTwoPi));
}

void TReverbFx::setMix(float x) noexcept { m_mix = x * x; }

void TReverbFx::clear() noexcept
{
    m_written = 0;
    m_quiet = ringSize;
    m_reachedTaps = 0;
    // Back to slot 0, so that what gets written from now on starts there again.
    m_position = 0;
    m_lowpassLeft.reset();
    m_lowpassRight.reset();
    m_dcLeft.reset();
    m_dcRight.reset();
}

void TReverbFx::gather(int taps, float& left, float& right) const noexcept
{
    const uint32_t q = m_position;
    int t = 0;
#if defined(__SSE2__)
    // Lanes: left and right of an even tap, then of the odd tap after it.
    __m128 sum0 = _mm_setzero_ps();
    __m128 sum1 = _mm_setzero_ps();
    for (; t + 4 <= taps; t += 4) {
        const auto* a = reinterpret_cast<const double*>(&m_history[(q - m_tapOffset[t]) & kMask]);
        const auto* b = reinterpret_cast<const double*>(&m_history[(q - m_tapOffset[t + 1]) & kMask]);
        const auto* c = reinterpret_cast<const double*>(&m_history[(q - m_tapOffset[t + 2]) & kMask]);
        const auto* d = reinterpret_cast<const double*>(&m_history[(q - m_tapOffset[t + 3]) & kMask]);
        const __m128 ab = _mm_castpd_ps(_mm_loadh_pd(_mm_load_sd(a), b));
        const __m128 cd = _mm_castpd_ps(_mm_loadh_pd(_mm_load_sd(c), d));
        sum0 = _mm_add_ps(sum0, _mm_mul_ps(ab, _mm_load_ps(&m_tapWeight[t].left)));
        sum1 = _mm_add_ps(sum1, _mm_mul_ps(cd, _mm_load_ps(&m_tapWeight[t + 2].left)));
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, _mm_add_ps(sum0, sum1));
    float l = lanes[0] + lanes[2];
    float r = lanes[1] + lanes[3];
#else
    // The same four running sums, folded the same way.
    float sums[4][2] = {};
    for (; t + 4 <= taps; t += 4)
        for (int g = 0; g < 4; ++g) {
            const Frame& past = m_history[(q - m_tapOffset[t + g]) & kMask];
            sums[g][0] += m_tapWeight[t + g].left * past.left;
            sums[g][1] += m_tapWeight[t + g].right * past.right;
        }
    float l = (sums[0][0] + sums[2][0]) + (sums[1][0] + sums[3][0]);
    float r = (sums[0][1] + sums[2][1]) + (sums[1][1] + sums[3][1]);
#endif
    for (; t < taps; ++t) {
        const Frame& past = m_history[(q - m_tapOffset[t]) & kMask];
        l += m_tapWeight[t].left * past.left;
        r += m_tapWeight[t].right * past.right;
    }
    left = l;
    right = r;
}

int TReverbFx::reachedTaps() noexcept
{
    while (m_reachedTaps < m_tapCount && m_tapOffset[m_reachedTaps] <= m_written)
        ++m_reachedTaps;
    return std::min(m_reachedTaps, m_tapCount);
}

void TReverbFx::process(float& left, float& right) noexcept
{
    // Taps reach back only as far as the inputs since the last clear: the
    // ones further out would read silence.
    const int taps = reachedTaps();
    float gatheredLeft = 0.0f, gatheredRight = 0.0f;
    // Silence for longer than the reverb's length gathers nothing.
    if (taps > 0 && m_quiet < uint32_t(m_length))
        gather(taps, gatheredLeft, gatheredRight);
    finish(gatheredLeft, gatheredRight, left, right);
}

void TReverbFx::process(float* left, float* right, int count) noexcept
{
    for (int done = 0; done < count; done += kReverbGatherFrames)
        processStretch(left + done, right + done, std::min(count - done, kReverbGatherFrames));
}

void TReverbFx::processStretch(float* left, float* right, int count) noexcept
{
    static_assert(kReverbGatherFrames <= 137, "a stretch reads only inputs from before it");
    // The taps reached at the first sample, in whole groups of four, are
    // summed for the whole stretch; the samples add the taps reached later.
    // After a silence longer than the reverb's length every read is 0.
    const bool pastSilent = m_quiet >= uint32_t(m_length);
    const int reached = reachedTaps();
    if (!pastSilent && reached == m_tapCount) {
        // Every tap reached: the same taps for the whole stretch, gathered whole.
        gatherReverbPresent(&m_history[0].left, m_position, kMask, m_tapOffset, &m_tapWeight[0].left, reached,
            count, m_stretchSums);
        for (int j = 0; j < count; ++j) {
            const bool gathers = reached > 0 && m_quiet < uint32_t(m_length);
            finish(gathers ? m_stretchSums[2 * j] : 0.0f, gathers ? m_stretchSums[2 * j + 1] : 0.0f, left[j],
                right[j]);
        }
        return;
    }
    const int grouped = pastSilent ? 0 : reached & ~3;
    gatherReverbTaps(&m_history[0].left, m_position, kMask, m_tapOffset, &m_tapWeight[0].left, grouped, count,
        m_stretchSums);
    for (int j = 0; j < count; ++j) {
        const int taps = reachedTaps();
        float presentLeft = 0.0f, presentRight = 0.0f;
        if (!pastSilent && taps > 0 && m_quiet < uint32_t(m_length)) {
            float sums[4][2] = {};
            if (grouped > 0)
                for (int g = 0; g < 4; ++g) {
                    sums[g][0] = m_stretchSums[g * kReverbGatherStride + 2 * j];
                    sums[g][1] = m_stretchSums[g * kReverbGatherStride + 2 * j + 1];
                }
            const uint32_t q = m_position;
            const int whole = taps & ~3;
            int t = grouped;
            for (; t < whole; ++t) {
                const Frame& past = m_history[(q - m_tapOffset[t]) & kMask];
                sums[t & 3][0] += m_tapWeight[t].left * past.left;
                sums[t & 3][1] += m_tapWeight[t].right * past.right;
            }
            // As gather() folds its lanes, then the taps left over.
            presentLeft = (sums[0][0] + sums[2][0]) + (sums[1][0] + sums[3][0]);
            presentRight = (sums[0][1] + sums[2][1]) + (sums[1][1] + sums[3][1]);
            for (; t < taps; ++t) {
                const Frame& past = m_history[(q - m_tapOffset[t]) & kMask];
                presentLeft += m_tapWeight[t].left * past.left;
                presentRight += m_tapWeight[t].right * past.right;
            }
        }
        finish(presentLeft, presentRight, left[j], right[j]);
    }
}

void TReverbFx::finish(float gatheredLeft, float gatheredRight, float& left, float& right) noexcept
{
    const float in[2] = {left, right};
    const float presentLeft = flushDenormal(gatheredLeft);
    const float presentRight = flushDenormal(gatheredRight);
    const float xl = presentLeft * m_selfFeedback + in[0] + presentRight * m_crossFeedback;
    const float xr = presentRight * m_selfFeedback + in[1] + presentLeft * m_crossFeedback;
    const float wl = m_dcLeft.process(m_lowpassLeft.process(xl));
    const float wr = m_dcRight.process(m_lowpassRight.process(xr));

    const uint32_t q = m_position;
    m_history[q] = Frame{wl, wr};
    if (q < uint32_t(kReverbGatherGuard))
        m_history[ringSize + q] = Frame{wl, wr};
    if (m_written < ringSize)
        ++m_written;
    m_quiet = wl == 0.0f && wr == 0.0f ? std::min(m_quiet + 1, ringSize) : 0;

    left = 2.5f * m_mix * presentLeft + (1.0f - m_mix) * in[0];
    right = 2.5f * m_mix * presentRight + (1.0f - m_mix) * in[1];
    m_position = (q + 1) & kMask;
}
