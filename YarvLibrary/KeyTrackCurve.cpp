/*
 * Fills the 128-entry gain table from either a straight line through 1.0 or a bell curve mirrored
 * about the centre key, then clamps each entry to 0.1..2.0.
 */
#include "YarvLibrary/KeyTrackCurve.h"

#include <algorithm>
#include <cmath>

void KeyTrackCurve::build(float* table, float centreKey, float slope, float curveType) noexcept
{
    const bool linear = int(curveType + 0.5f) == 1;
    float q = 0.0f;
    if (slope < 0.499f)
        q = std::pow(slope, 4.0f);
    else if (slope > 0.501f)
        q = std::pow(slope, 0.04f);
    const float d = q - 0.5f;
    const float width = 1000.0f - 16000.0f * d * d * d * d + 12.0f;
    const float norm = 1.0f / (0.4f * std::sqrt(6.283185307179586f));
    for (int key = 0; key < KEYS; ++key) {
        float t;
        if (linear) {
            // Slope 0.5 makes the factor 0 and the table a flat 1.0; slope 1 climbs 3.5 / 127 per
            // key.
            t = (float(key) - centreKey) * (7.0f * slope - 3.5f) * 0.007874016f + 1.0f;
        } else if (slope >= 0.499f && slope <= 0.501f) {
            t = 1.0f;
        } else {
            const float x = (float(key) - centreKey) / width;
            // norm is about 0.997, so g and 2 - g almost meet at the centre key.
            const float g = std::exp(-3.125f * x * x) * norm;
            const bool below = float(key) < centreKey;
            if (slope < 0.499f)
                t = below ? 2.0f - g : g;
            else
                t = below ? g : 2.0f - g;
        }
        table[key] = std::min(std::max(t, 0.1f), 2.0f);
    }
}
