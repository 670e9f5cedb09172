#pragma once

#include "YarvLibrary/DelayRing.h"

#include <cstdint>

// Delay-line pitch shifter: two taps move through the recent input at
// `ratio` times the input speed and are crossfaded by a sine window; each
// tap jumps back to 0.1 s while its weight is zero, so the jump is not heard.
// Both taps read one ring (the input they see is the same).
class PitchShifter {
public:
    // A downward shift of 3.5 semitones lets a tap drift to about 0.113 s;
    // 32768 samples cover that at 192 kHz with room to spare.
    static constexpr uint32_t ringSize = 1u << 15;

    PitchShifter() noexcept;

    // ratio: output speed over input speed; tapRate: the sample rate, at least
    // 22050; windowHz: how often each tap jumps back.
    void configure(double ratio, double tapRate, double windowHz) noexcept;
    // Empty ring, taps at their start, window at its start.
    void reset() noexcept;

    float process(float x) noexcept;

    // The longest delay (samples) a tap can reach before it jumps back.
    double longestTapSamples() const noexcept;

private:
    double readTap(double seconds) const noexcept;

    DelayRing<ringSize> m_ring;
    double m_tapA = 0.1;   // seconds behind the input
    double m_tapB = 0.1;
    float m_lastWindowA = 0.0f;
    float m_lastWindowB = 0.0f;
    float m_sine = 1.0f;   // window oscillator
    float m_cosine = 0.0f;
    float m_windowStep = 0.0f;
    double m_step = 0.0;   // seconds per sample
    double m_resetSeconds = 0.1;
    double m_tapRate = 44100.0;
};
