/*
 * Designs a windowed-sinc low-pass and runs it over a stereo history ring. design() fills the
 * coefficient table for either direction and clears the history; push() then stores samples, and
 * decimate() or interpolate() convolves the newest ones with the whole filter or with one phase of
 * it. Neither changes the ring, so the caller sets the pace: factor pushes before each decimate(),
 * or one push before phases 0 to factor - 1.
 */
#include "YarvLibrary/RateConverter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
constexpr double kPi = 3.141592653589793;
} // namespace

void RateConverter::setDecimation(int factor) noexcept
{
    design(factor, true);
}

void RateConverter::setInterpolation(int factor) noexcept
{
    design(factor, false);
}

void RateConverter::design(int factor, bool decimating) noexcept
{
    m_factor = std::clamp(factor, 1, MAX_FACTOR);
    m_decimating = decimating;
    // Odd, so the centre falls on a sample and the delay is whole: factor 2 gives 161 taps and a
    // delay of 80.
    m_taps = m_factor == 1 ? 1 : TAPS_PER_FACTOR * m_factor + 1;
    std::fill(std::begin(m_coefficients), std::end(m_coefficients), 0.0f);
    if (m_factor == 1) {
        m_coefficients[0] = 1.0f;
        m_phaseTaps = 1;
        reset();
        return;
    }
    // Cut-off in cycles per sample of the higher rate.
    const double cutoff = 0.45 / double(m_factor);
    const int centre = (m_taps - 1) / 2;
    double taps[MAX_TAPS];
    double sum = 0.0;
    for (int i = 0; i < m_taps; ++i) {
        const double x = double(i - centre);
        // x = 0 takes the sinc's limit, as the formula would divide 0 by 0.
        const double sinc = x == 0.0 ? 2.0 * cutoff : std::sin(2.0 * kPi * cutoff * x) / (kPi * x);
        const double w = 2.0 * kPi * double(i) / double(m_taps - 1);
        const double window = 0.35875 - 0.48829 * std::cos(w) + 0.14128 * std::cos(2.0 * w) - 0.01168 * std::cos(3.0 * w);
        taps[i] = sinc * window;
        sum += taps[i];
    }
    // Unity gain at DC; the interpolator makes up for the samples it inserts.
    for (int i = 0; i < m_taps; ++i)
        taps[i] /= sum;
    if (decimating) {
        for (int i = 0; i < m_taps; ++i)
            m_coefficients[i] = float(taps[i]);
        m_phaseTaps = m_taps;
    } else {
        // Rounded up: 161 taps at factor 2 make 81 per phase, and phase 1 ends at index 161, past
        // the filter, which is filled with 0.
        m_phaseTaps = (m_taps + m_factor - 1) / m_factor;
        for (int phase = 0; phase < m_factor; ++phase)
            for (int q = 0; q < m_phaseTaps; ++q) {
                const int i = phase + q * m_factor;
                m_coefficients[phase * MAX_TAPS + q] = i < m_taps ? float(double(m_factor) * taps[i]) : 0.0f;
            }
    }
    reset();
}

void RateConverter::reset() noexcept
{
    for (float* channel : m_history)
        std::fill(channel, channel + 2 * RING, 0.0f);
    m_write = 0;
}

void RateConverter::push(float left, float right) noexcept
{
    m_write = (m_write + 1) & (RING - 1);
    m_history[0][m_write] = m_history[0][m_write + RING] = left;
    m_history[1][m_write] = m_history[1][m_write + RING] = right;
}

void RateConverter::filter(const float* taps, int count, float& left, float& right) const noexcept
{
    // The newest sample at m_write + RING, older ones below it.
    const float* l = m_history[0] + m_write + RING;
    // With m_write at 0 the oldest of 641 taps reads index 384, so the window never runs below the
    // array.
    const float* r = m_history[1] + m_write + RING;
    float sumLeft = 0.0f, sumRight = 0.0f;
    for (int i = 0; i < count; ++i) {
        sumLeft += taps[i] * l[-i];
        sumRight += taps[i] * r[-i];
    }
    left = sumLeft;
    right = sumRight;
}

void RateConverter::decimate(float& left, float& right) const noexcept
{
    filter(m_coefficients, m_taps, left, right);
}

void RateConverter::interpolate(int phase, float& left, float& right) const noexcept
{
    filter(m_coefficients + std::clamp(phase, 0, m_factor - 1) * MAX_TAPS, m_phaseTaps, left, right);
}
