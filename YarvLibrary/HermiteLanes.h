#pragma once

// hermiteRead's four-point interpolation of many lanes at once, in vector
// instructions chosen at run time, term by term as hermiteRead computes it:
// value[k] = the read of taps k at fraction[k], times level[k], for k below
// `count`. The arrays need room for whole vectors of 16 floats past the count.
void hermiteLanes(const float* before, const float* at, const float* after, const float* afterNext,
    const float* fraction, const float* level, float* value, int count) noexcept;
