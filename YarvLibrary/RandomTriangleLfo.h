#pragma once

#include "YarvLibrary/RandomGenerator.h"

// Unipolar triangle (1 -> 0 -> 1 per cycle) whose peak height is drawn anew
// near every trough: depth 0 gives a plain triangle, depth 1 cycles that are
// either nearly full or nearly flat, never in between, which is what makes the
// tremolo and the echo's tape flutter sound irregular rather than wobbly.
// It keeps its own generator (not the engine's) so its sequence is the same in
// every engine, whatever the other random users draw.
class RandomTriangleLfo {
public:
    void prepare(double sampleRate) noexcept;
    void setRate(float hz) noexcept;
    void setRandomDepth(float depth) noexcept { m_randomDepth = depth; }

    float tick() noexcept;
    // The same step, scaled by the square of the fade level while it rises.
    float tickWithFade() noexcept;

    float rawOutput() const noexcept { return m_rawOutput; }
    float fadeLevel() const noexcept { return m_fadeLevel; }
    float increment() const noexcept { return m_increment; }
    float peakHeight() const noexcept { return m_peakHeight; }

private:
    float m_increment = 0.0f; // cycles per sample
    float m_phase = 0.0f;     // -0.5..0.5
    float m_rawOutput = 0.0f;
    float m_peakHeight = 1.0f;
    float m_randomDepth = 0.0f;
    RandomGenerator m_random{482748734u};
    float m_fadeLevel = 1.0f;
    float m_fadeIncrement = 0.1f;
    float m_sampleRate = 44100.0f;
    float m_rateHz = 0.0f;
};
