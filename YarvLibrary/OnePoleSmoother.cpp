#include "YarvLibrary/OnePoleSmoother.h"

#include <algorithm>

void OnePoleSmoother::setFrequency(float hz) noexcept
{
    const float product = sampleRate > 0.0f ? 6.2831853f * hz / sampleRate : 0.0f;
    coefficient = std::min(std::clamp(product, 0.5f, 7200.0f), 1.0f);
}
