/*
 * Maps a pole to base-section coefficients, leaving the running state alone: 0.9 gives y = 0.1 x +
 * 0.9 y[-1].
 */
#include "YarvLibrary/TOnePoleLpFilter.h"

TOnePoleLpFilter::TOnePoleLpFilter() noexcept { setCoefficients(1.0f, 0.0f, 0.0f); }

void TOnePoleLpFilter::setPole(float pole) noexcept { setCoefficients(1.0f - pole, 0.0f, pole); }
