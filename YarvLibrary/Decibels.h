#pragma once

#include <cmath>

// 10^(dB / 20) and 20 log10(gain) through exp and ln, which is how the
// compressor and the display texts compute them.
inline float decibelsToGain(float decibels) noexcept
{
    return std::exp(decibels * 0.11512925464970228f);
}

// Gains of 0 or below read as -600 dB instead of -inf or NaN.
inline float gainToDecibels(float gain) noexcept
{
    return gain > 1e-30f ? std::log(gain) * 8.685889638065037f : -600.0f;
}
