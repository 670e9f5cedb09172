#pragma once
// The editor's six zoom steps. The step is the per-user setting "skin"; the
// factors are kept in single precision, as they always were, so the window
// sizes the host sees stay the same (1555 x 1014 at step 3, not 1015).

namespace ZoomTable {

constexpr int NUM_STEPS = 6;
// The step when the setting is missing.
constexpr float DEFAULT_STEP = 2.0f;

} // namespace ZoomTable

// The factor of a step; a fraction is truncated toward zero, and any step
// outside 0..5 (negative ones included) gives 1.0.
double zoomFactorForStep(float step);
