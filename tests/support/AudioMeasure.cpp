/*
 * Measures level, pitch and spectrum of a sample buffer, without any state between calls. The
 * frequency-domain results share one path: magnitudeSpectrum cuts the buffer to a power of two,
 * windows it, transforms it and scales the bins, and the peak searches and inharmonicFraction then
 * work on those bins. toneAmplitude instead correlates the whole buffer with a single frequency,
 * which need not fall on a bin. Buffers too short for a measurement give 0 or an empty spectrum.
 */
#include "tests/support/AudioMeasure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace AudioMeasure {

namespace {

// 1000 gives 512, and 0 gives 0, which callers must handle before transforming.
size_t largestPowerOfTwo(size_t n)
{
    size_t p = 1;
    while (p * 2 <= n)
        p *= 2;
    return n == 0 ? 0 : p;
}

// Radix-2 transform in place; the size must be a power of two, because both the reordering and the
// halving rely on it.
void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // Puts the elements in bit-reversed order. j counts upwards with its bits mirrored: for n = 8,
    // i = 1 pairs with j = 4 and i = 3 with j = 6. The test i < j swaps each pair once, since a
    // second swap would undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of len / 2 points into one of len points. u and v are both
    // read before either slot is overwritten.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * M_PI / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Divides by n and not n - 1, which makes the window periodic over the buffer: 0 at i = 0 and 1 at
// n / 2.
double hann(size_t i, size_t n)
{
    return 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(n));
}

} // namespace

double rms(const float* samples, size_t count)
{
    if (count == 0)
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(count));
}

double rms(const std::vector<float>& samples) { return rms(samples.data(), samples.size()); }

double peak(const std::vector<float>& samples)
{
    // std::max keeps p when the sample is NaN, so a NaN doesn't show in the peak; allFinite is the
    // check for that.
    double p = 0.0;
    for (float s : samples)
        p = std::max(p, double(std::fabs(s)));
    return p;
}

// The guard meets the formula at 1e-20, which is exactly -400 dB; zero and negative values get the
// same floor.
double toDecibels(double linear) { return linear > 1e-20 ? 20.0 * std::log10(linear) : -400.0; }

double zeroCrossingFrequency(const std::vector<float>& samples, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        const float a = samples[i - 1], b = samples[i];
        // The strict test on a and the loose one on b count a sample of exactly 0 once, and keep b
        // - a above 0 for the division. With a = -1 and b = 3 the crossing lies 0.25 of a sample
        // after a.
        if (a < 0.0f && b >= 0.0f) {
            const double at = double(i - 1) + double(-a) / double(b - a);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    // Crossings enclose one period fewer than their number: three at 10, 110 and 210 give 2
    // periods in 200 samples, or 480 Hz at 48000 Hz.
    return double(crossings - 1) * sampleRate / (last - first);
}

std::vector<double> magnitudeSpectrum(const std::vector<float>& samples)
{
    const size_t n = largestPowerOfTwo(samples.size());
    if (n < 2)
        return {};
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i)
        a[i] = double(samples[i]) * hann(i, n);
    fft(a);
    std::vector<double> magnitude(n / 2 + 1);
    // A Hann window halves the amplitude; a real sine splits into two bins.
    for (size_t k = 0; k <= n / 2; ++k)
        magnitude[k] = std::abs(a[k]) * 4.0 / double(n);
    return magnitude;
}

namespace {

// Strongest bin in first..last (inside 1..size-2), refined by a parabola
// through the log magnitudes of its neighbours; in bins.
double refinedPeakBin(const std::vector<double>& magnitude, size_t first, size_t last)
{
    size_t best = first;
    for (size_t k = first; k <= last; ++k)
        if (magnitude[k] > magnitude[best])
            best = k;
    // The vertex of the parabola lies towards the stronger neighbour: logs 1, 3, 2 give 0.5 * (1 -
    // 2) / -3, about +0.17 bin. The added 1e-30 keeps the log of a silent bin finite, and three
    // equal values leave the offset at 0.
    double offset = 0.0;
    if (best > 0 && best + 1 < magnitude.size()) {
        const double a = std::log(magnitude[best - 1] + 1e-30);
        const double b = std::log(magnitude[best] + 1e-30);
        const double c = std::log(magnitude[best + 1] + 1e-30);
        const double denominator = a - 2.0 * b + c;
        if (denominator != 0.0)
            offset = 0.5 * (a - c) / denominator;
    }
    return double(best) + offset;
}

} // namespace

double peakFrequency(const std::vector<float>& samples, double sampleRate)
{
    const auto magnitude = magnitudeSpectrum(samples);
    if (magnitude.size() < 3)
        return 0.0;
    // Recovers the transform length from its bins 0..n/2: 513 bins mean 1024 points.
    const size_t n = (magnitude.size() - 1) * 2;
    return refinedPeakBin(magnitude, 1, magnitude.size() - 2) * sampleRate / double(n);
}

double peakFrequencyInBand(const std::vector<float>& samples, double sampleRate, double lowHz, double highHz)
{
    const auto magnitude = magnitudeSpectrum(samples);
    if (magnitude.size() < 3)
        return 0.0;
    const size_t n = (magnitude.size() - 1) * 2;
    const double binHz = sampleRate / double(n);
    // Rounding the lower edge up and the upper edge down keeps the search to bins inside the band:
    // with 10 Hz bins, 95 to 122 Hz searches bins 10 to 12. The clamps leave each candidate a
    // neighbour on both sides for the refinement, which may read one bin beyond the band.
    const size_t first = std::max<size_t>(1, size_t(std::ceil(std::max(lowHz, 0.0) / binHz)));
    const size_t last = std::min(magnitude.size() - 2, size_t(std::max(highHz, 0.0) / binHz));
    if (first > last)
        return 0.0;
    return refinedPeakBin(magnitude, first, last) * binHz;
}

double toneAmplitude(const std::vector<float>& samples, double sampleRate, double frequencyHz)
{
    const size_t n = samples.size();
    if (n == 0)
        return 0.0;
    const double w = 2.0 * M_PI * frequencyHz / sampleRate;
    std::complex<double> sum(0.0);
    // Turns the wanted frequency down to 0 Hz so that it adds up in one direction; taking the
    // absolute value afterwards makes the tone's phase irrelevant.
    for (size_t i = 0; i < n; ++i)
        sum += double(samples[i]) * hann(i, n) * std::polar(1.0, -w * double(i));
    return std::abs(sum) * 4.0 / double(n);
}

double inharmonicFraction(const std::vector<float>& samples, double sampleRate, double fundamentalHz)
{
    const auto magnitude = magnitudeSpectrum(samples);
    if (magnitude.size() < 3 || fundamentalHz <= 0.0)
        return 0.0;
    const double binHz = sampleRate / double((magnitude.size() - 1) * 2);
    double total = 0.0, outside = 0.0;
    for (size_t k = 1; k < magnitude.size(); ++k) {
        const double hz = double(k) * binHz;
        const double power = magnitude[k] * magnitude[k];
        total += power;
        // Compares with the nearest multiple of the fundamental. With 10 Hz bins and a 440 Hz
        // fundamental, 900 Hz is 20 Hz from 880 and counts as harmonic, while 1000 Hz is 120 Hz
        // away and counts as outside. Multiple 0 takes part too, so the first three bins are never
        // outside.
        if (std::fabs(hz - std::round(hz / fundamentalHz) * fundamentalHz) > 3.0 * binHz)
            outside += power;
    }
    return total > 0.0 ? outside / total : 0.0;
}

double cents(double measuredHz, double referenceHz) { return 1200.0 * std::log2(measuredHz / referenceHz); }

bool allFinite(const std::vector<float>& samples)
{
    for (float s : samples)
        if (!std::isfinite(s))
            return false;
    return true;
}

bool hasDenormal(const std::vector<float>& samples)
{
    // Zero is excluded because it is an ordinary value, and NaN fails the comparison, so neither
    // is reported.
    for (float s : samples)
        if (s != 0.0f && std::fabs(s) < std::numeric_limits<float>::min())
            return true;
    return false;
}

size_t firstAbove(const std::vector<float>& samples, float threshold)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold)
            return i;
    return samples.size();
}

} // namespace AudioMeasure
