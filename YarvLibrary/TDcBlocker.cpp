/*
 * Runs the base section as y = x - x[-1] + 0.95 y[-1], so a constant input decays to zero.
 */
#include "YarvLibrary/TDcBlocker.h"

TDcBlocker::TDcBlocker() noexcept { setCoefficients(1.0f, -1.0f, 0.95f); }
