#pragma once

#include "YarvLibrary/DenormalFlush.h"

// One-pole follower whose coefficient is 2 pi f / rate with a floor of 0.5:
// below about 3.5 kHz at 44.1 kHz every setting gives the same fast 0.5 step,
// which the engine's brightness filters and the voice's cut-off smoothing rely
// on. The coefficient is also kept at 1 or below: above that the "smoother"
// would overshoot, and from 2 on it would diverge.
struct OnePoleSmoother {
    float state = 0.0f;
    float coefficient = 0.5f;
    float sampleRate = 44100.0f;
    float frequencyHz = 0.0f;

    // Keeps the frequency; the coefficient follows the new rate.
    void prepare(double rate) noexcept;
    void setFrequency(float hz) noexcept;
    void reset(float value = 0.0f) noexcept { state = value; }

    float process(float target) noexcept
    {
        state = flushDenormal(state + (target - state) * coefficient);
        return state;
    }
};
