/*
 * Looks up the scale factor of a zoom step, with 1.0 as the fallback.
 */
#include "Editor/ZoomTable.h"

#include <cmath>

double zoomFactorForStep(float step)
{
    static constexpr float factors[ZoomTable::NUM_STEPS] = { 0.89f, 1.0f, 1.22f, 1.40f, 1.70f, 1.98f };
    // NaN would pass both range tests below and reach the int conversion.
    if (!std::isfinite(step))
        return 1.0;
    const float whole = std::trunc(step);
    if (whole < 0.0f || whole >= float(ZoomTable::NUM_STEPS))
        return 1.0;
    return double(factors[int(whole)]);
}
