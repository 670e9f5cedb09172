#pragma once

// The key-tracking table: a gain per MIDI key, 0.1..2.0, that shapes the
// harmonics and amplitude along the keyboard. Shared by the engine and the
// panel's key-tracking display, which draws the same curve it plays.
namespace KeyTrackCurve {

constexpr int KEYS = 128;

// centreKey 20..100, slope 0..1; curveType rounds to 1 for the linear curve,
// anything else gives the smooth one. table holds KEYS entries.
void build(float* table, float centreKey, float slope, float curveType) noexcept;

} // namespace KeyTrackCurve
