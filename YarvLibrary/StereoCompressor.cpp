/*
 * Hands each setting to both kit channels, then copies the resulting threshold, ratio and
 * coefficients into plain members that processChannel() reads for every sample. A setter that
 * skipped readBack() would leave the audio path on old values. The only state carried between
 * samples here is each channel's decibels over the threshold.
 */
#include "YarvLibrary/StereoCompressor.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

namespace {
// Near-instant attack, long release: the repeats are held down as a whole
// rather than pumped.
constexpr double kAttackMs = 0.01;
constexpr double kReleaseMs = 2000.0;
// Keeps the logarithm finite for a silent sample.
constexpr float kLevelFloor = 1e-25f;
constexpr float kDbPerNeper = 8.685889638065037f;
constexpr double kNeperPerDb = 0.11512925464970228;
} // namespace

StereoCompressor::StereoCompressor() noexcept
{
    for (auto& channel : m_channels) {
        channel.setAttack(kAttackMs);
        channel.setRelease(kReleaseMs);
        channel.setSampleRate(44100.0);
    }
    readBack();
}

void StereoCompressor::prepare(double sampleRate) noexcept
{
    for (auto& channel : m_channels)
        channel.setSampleRate(sampleRate);
    readBack();
}

void StereoCompressor::setThreshold(double dB) noexcept
{
    for (auto& channel : m_channels)
        channel.setThreshold(dB);
    readBack();
}

void StereoCompressor::setRatio(double ratio) noexcept
{
    for (auto& channel : m_channels)
        channel.setRatio(ratio);
    readBack();
}

void StereoCompressor::restart() noexcept
{
    for (auto& channel : m_channels)
        channel.initRuntime();
    m_overDb[0] = m_overDb[1] = 0.0;
}

void StereoCompressor::readBack() noexcept
{
    // Both channels receive the same settings, so the first speaks for both.
    m_thresholdDb = m_channels[0].getThreshold();
    m_ratio = m_channels[0].getRatio();
    m_attackCoef = m_channels[0].getAttackCoef();
    m_releaseCoef = m_channels[0].getReleaseCoef();
    // A thousandth of a decibel under the threshold, clear of any rounding.
    m_quietBelow = float(std::exp((m_thresholdDb - 0.001) * kNeperPerDb));
}

float StereoCompressor::processChannel(float x, double& overDb) const noexcept
{
    // Well below the threshold nothing is over it: no logarithm is needed.
    const float magnitude = std::fabs(x) + kLevelFloor;
    const double over = magnitude < m_quietBelow
        ? 0.0
        : std::max(0.0, double(std::log(magnitude) * kDbPerNeper) - m_thresholdDb);
    const double coef = over > overDb ? m_attackCoef : m_releaseCoef;
    // The coefficient is the share of the old gap that remains, so values near 1 move slowly.
    overDb = flushDenormal((overDb - over) * coef + over);
    if (overDb == 0.0)
        return m_makeup * x;
    // The ratio is the slope above the threshold: 0.5 with 6 dB over gives -3 dB, a gain of about
    // 0.708, and 1 changes nothing.
    const float gain = float(std::exp((m_ratio - 1.0) * overDb * kNeperPerDb));
    return m_makeup * x * gain;
}
