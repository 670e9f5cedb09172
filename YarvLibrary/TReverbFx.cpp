#include "YarvLibrary/TReverbFx.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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
    std::memset(m_ring, 0, m_dirty * sizeof(Frame));
    m_dirty = 0;
    // Back to slot 0, so that what gets written from now on starts there again.
    m_position = 0;
    m_lowpassLeft.reset();
    m_lowpassRight.reset();
    m_dcLeft.reset();
    m_dcRight.reset();
}

void TReverbFx::process(const float in[2], float out[2]) noexcept
{
    const uint32_t q = m_position;
    const uint32_t ahead = uint32_t(m_length);
    m_ring[(q + ahead) & kMask] = Frame{0.0f, 0.0f};
    if (m_dirty < ringSize)
        m_dirty = std::min(ringSize, std::max(m_dirty, q + ahead + 1));

    const float presentLeft = flushDenormal(m_ring[q].left);
    const float presentRight = flushDenormal(m_ring[q].right);
    const float xl = presentLeft * m_selfFeedback + in[0] + presentRight * m_crossFeedback;
    const float xr = presentRight * m_selfFeedback + in[1] + presentLeft * m_crossFeedback;
    const float wl = m_dcLeft.process(m_lowpassLeft.process(xl));
    const float wr = m_dcRight.process(m_lowpassRight.process(xr));

    // A silent reverb adds nothing, so it skips the walk.
    if (wl != 0.0f || wr != 0.0f) {
        for (int t = 0; t < m_tapCount; ++t) {
            Frame& slot = m_ring[(q + m_tapOffset[t]) & kMask];
            slot.left += m_tapWeight[t].left * wl;
            slot.right += m_tapWeight[t].right * wr;
        }
    }

    out[0] = 2.5f * m_mix * presentLeft + (1.0f - m_mix) * in[0];
    out[1] = 2.5f * m_mix * presentRight + (1.0f - m_mix) * in[1];
    m_position = (q + 1) & kMask;
}
