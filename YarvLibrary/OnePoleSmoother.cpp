#include "YarvLibrary/OnePoleSmoother.h"

#include <algorithm>

void OnePoleSmoother::prepare(double rate) noexcept
{
    sampleRate = float(rate);
    setFrequency(frequencyHz);
}

void OnePoleSmoother::setFrequency(float hz) noexcept
{
    frequencyHz = hz;
    const float product = sampleRate > 0.0f ? 6.2831853f * hz / sampleRate : 0.0f;
    // Written so that a NaN frequency takes the floor rather than the state.
    coefficient = product > 0.5f ? std::min(product, 1.0f) : 0.5f;
}
