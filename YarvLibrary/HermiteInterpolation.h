#pragma once
#include <cstdint>

// Four-point, third-order Hermite (Catmull-Rom) read of a power-of-two ring:
// every fractional delay read of the engine goes through here.
// `position` is in samples, already wrapped into 0..size; `mask` is size - 1.
inline float hermiteRead(const float* ring, uint32_t mask, double position) noexcept
{
    // A NaN or runaway position must not reach the integer conversion.
    if (!(position >= 0.0 && position < 4294967296.0))
        position = 0.0;
    const int64_t whole = int64_t(position);
    const float t = float(position - double(whole));
    const uint32_t i = uint32_t(whole);
    const float xm1 = ring[(i - 1) & mask];
    const float x0 = ring[i & mask];
    const float x1 = ring[(i + 1) & mask];
    const float x2 = ring[(i + 2) & mask];
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}
