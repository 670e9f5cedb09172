#pragma once
#include <cmath>

// States that decay towards zero are set to exactly zero once they are this
// small, so the filters never run on denormal numbers (which are slow on x86
// and would otherwise linger for thousands of samples).
constexpr float kFlushThreshold = 1.17549435e-29f;
constexpr double kFlushThresholdDouble = 1.1754943508222875e-29;

inline float flushDenormal(float x) noexcept
{
    return std::fabs(x) <= kFlushThreshold ? 0.0f : x;
}

inline double flushDenormal(double x) noexcept
{
    return std::fabs(x) <= kFlushThresholdDouble ? 0.0 : x;
}
