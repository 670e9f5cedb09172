#include "YarvLibrary/TDecimator4x.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Zeroth-order modified Bessel function of the first kind, by its series.
double besselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-17 * sum)
            break;
    }
    return sum;
}

// Windowed sinc with its cut-off at `cutoff` cycles per sample, DC gain 1.
template <size_t N>
void designLowpass(std::array<float, N>& taps, double cutoff, double beta)
{
    const double middle = double(N - 1) / 2.0;
    double sum = 0.0;
    std::array<double, N> h {};
    for (size_t i = 0; i < N; ++i) {
        const double n = double(i) - middle;
        const double sinc = n == 0.0 ? 2.0 * cutoff : std::sin(2.0 * kPi * cutoff * n) / (kPi * n);
        const double ratio = n / middle;
        h[i] = sinc * besselI0(beta * std::sqrt(1.0 - ratio * ratio)) / besselI0(beta);
        sum += h[i];
    }
    for (size_t i = 0; i < N; ++i)
        taps[i] = float(h[i] / sum);
}

// Sixteen partial sums: four vector accumulators, so the additions do not
// wait on each other. N is a multiple of 16.
template <size_t N>
float dot(const float* taps, const float* window) noexcept
{
    static_assert(N % 16 == 0, "the window is read in runs of sixteen");
    float partial[16] = {};
    for (size_t i = 0; i < N; i += 16)
        for (size_t lane = 0; lane < 16; ++lane)
            partial[lane] += taps[i + lane] * window[i + lane];
    for (size_t lane = 0; lane < 4; ++lane)
        partial[lane] += partial[lane + 4] + (partial[lane + 8] + partial[lane + 12]);
    return (partial[0] + partial[1]) + (partial[2] + partial[3]);
}

} // namespace

TDecimator4x::TDecimator4x() noexcept
{
    // Cut-offs in cycles per sample of each stage's input rate; the betas
    // give the stop-band depths named in the header.
    designLowpass(m_halfBand, 0.25, 6.0);
    std::array<float, kLowpassTaps> lowpass;
    designLowpass(lowpass, 18450.0 / 88200.0, 5.9);
    std::copy(lowpass.begin(), lowpass.end(), m_lowpass.begin());
    // A half-band's every other tap is zero in theory; make it exactly so.
    for (int i = 0; i < kHalfBandTaps; ++i)
        if (((i - kHalfBandTaps / 2) & 1) == 0 && i != kHalfBandTaps / 2)
            m_halfBand[size_t(i)] = 0.0f;
    reset();
}

void TDecimator4x::reset() noexcept
{
    m_halfBandHistory = {};
    m_lowpassHistory = {};
}

void TDecimator4x::saveHistory(float* halfBand, float* lowpass) const noexcept
{
    std::copy_n(m_halfBandHistory.window(), kHalfBandTaps, halfBand);
    std::copy_n(m_lowpassHistory.window(), kLowpassTaps, lowpass);
}

void TDecimator4x::loadHistory(const float* halfBand, const float* lowpass) noexcept
{
    m_halfBandHistory.load(halfBand);
    m_lowpassHistory.load(lowpass);
}

float TDecimator4x::halfBandStep(float first, float second) noexcept
{
    m_halfBandHistory.push(first);
    m_halfBandHistory.push(second);
    // Only the centre and the odd offsets from it are non-zero. Scalar reads
    // of samples just written are forwarded from the store; a vector read
    // across them would wait for the stores to land.
    const float* x = m_halfBandHistory.window();
    constexpr int centre = kHalfBandTaps / 2;
    float sums[2] = {m_halfBand[centre] * x[centre], 0.0f};
    for (int offset = 1; offset <= centre; offset += 2)
        sums[(offset >> 1) & 1] += m_halfBand[size_t(centre - offset)] * (x[centre - offset] + x[centre + offset]);
    return sums[0] + sums[1];
}

float TDecimator4x::process(const float* fourSamples) noexcept
{
    const float older = halfBandStep(fourSamples[0], fourSamples[1]);
    const float newer = halfBandStep(fourSamples[2], fourSamples[3]);
    // The two new samples are taken from registers and the rest of the window
    // read before they are stored, for the same reason.
    const float y = m_lowpass[0] * newer + m_lowpass[1] * older
        + dot<kLowpassTaps - 1>(&m_lowpass[2], m_lowpassHistory.window());
    m_lowpassHistory.push(older);
    m_lowpassHistory.push(newer);
    return flushDenormal(y);
}
