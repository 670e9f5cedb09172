#pragma once
// Measurements for tests that check sound against theory: level, pitch and
// spectrum, plus the sanity checks every rendered buffer must pass.

#include <cmath>
#include <cstddef>
#include <vector>

namespace AudioMeasure {

double rms(const float* samples, size_t count);
double rms(const std::vector<float>& samples);
double peak(const std::vector<float>& samples);
// 20 log10(value); -inf guarded to -400 dB.
double toDecibels(double linear);

// Fundamental from upward zero crossings with linear interpolation between
// samples; averaged over all full periods. 0 when fewer than two crossings.
double zeroCrossingFrequency(const std::vector<float>& samples, double sampleRate);

// Frequency of the strongest spectral peak, refined by parabolic interpolation
// on a Hann-windowed FFT (the buffer is truncated to a power of two).
double peakFrequency(const std::vector<float>& samples, double sampleRate);
// The same, looking only between lowHz and highHz (a resonance among its
// harmonics, say); 0 when the band holds no bin.
double peakFrequencyInBand(const std::vector<float>& samples, double sampleRate, double lowHz, double highHz);

// Magnitude of one frequency component (Goertzel on a Hann window), scaled so
// that a full-scale sine at that frequency measures about 1.
double toneAmplitude(const std::vector<float>& samples, double sampleRate, double frequencyHz);

// Magnitude spectrum of the Hann-windowed buffer (truncated to a power of two),
// bins 0..N/2, scaled like toneAmplitude.
std::vector<double> magnitudeSpectrum(const std::vector<float>& samples);

// Cents between two frequencies (1200 log2(measured / reference)).
double cents(double measuredHz, double referenceHz);

bool allFinite(const std::vector<float>& samples);
// True when any non-zero sample is below the normal float range.
bool hasDenormal(const std::vector<float>& samples);

// Share of the spectral power (DC left out) that lies more than three bins
// from every harmonic of fundamentalHz: aliases, noise, inharmonic partials.
double inharmonicFraction(const std::vector<float>& samples, double sampleRate, double fundamentalHz);

// First index whose |sample| exceeds threshold, or samples.size().
size_t firstAbove(const std::vector<float>& samples, float threshold);

// Steady-state gain of a per-sample processor (float -> float) for a unit sine
// at frequencyHz: the first `settle` outputs are dropped, the next `length`
// measured with toneAmplitude.
template <typename Process>
double sineGain(Process&& process, double sampleRate, double frequencyHz,
    size_t settle = 8192, size_t length = 16384)
{
    std::vector<float> out;
    out.reserve(length);
    for (size_t i = 0; i < settle + length; ++i) {
        const float y = process(float(std::sin(2.0 * M_PI * frequencyHz * double(i) / sampleRate)));
        if (i >= settle)
            out.push_back(y);
    }
    return toneAmplitude(out, sampleRate, frequencyHz);
}

} // namespace AudioMeasure
