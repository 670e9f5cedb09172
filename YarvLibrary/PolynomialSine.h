#pragma once

#include <cmath>

// sin(2 pi x) for x in -0.5..0.5 (cycles) as a quartic-odd polynomial: exact
// at 0, +-0.25 and +-0.5 and within about 1.1 % in between. Cheap enough to
// run many times per sample for the FM operators, and its small error adds
// only faint low harmonics.
inline float psin(float x) noexcept
{
    const float a = std::fabs(x);
    return 68.5949f * x * (a + 0.232963f) * (a - 0.5f) * (a - 0.732963f);
}

inline double psin(double x) noexcept
{
    const double a = std::fabs(x);
    return 68.5949 * x * (a + 0.232963) * (a - 0.5) * (a - 0.732963);
}
