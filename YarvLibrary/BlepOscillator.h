#pragma once

// Phase oscillator with band-limited (PolyBLEP) sawtooth and pulse waves and a
// soft-saturated polynomial sine. The voice writes increment, pitch factor and
// sample rate directly, every sample if it likes; the phase runs in cycles.
// Hard sync keeps its flags and previous master values in HardSync.
struct BlepOscillator {
    double phase = 0.0;          // 0 <= phase < 1 after each step
    double sawState = 0.0;       // the next saw value, with its share of a wrap's correction
    double pitchFactor = 1.0;    // multiplies the increment at every step
    double increment = 0.1;      // frequency / sample rate
    double sampleRate = 48000.0; // the rate the oscillator runs at (the voice's oversampled rate)
    double sineValue = 0.0;      // the last polynomial sine, before saturation

    void reset() noexcept
    {
        phase = 0.0;
        sawState = 0.0;
        sineValue = 0.0;
    }

    // Ramp of range about +-1.2, one step late: each wrap's two-sample
    // polynomial step is split between the value due now and the next one.
    double saw() noexcept;
    // High while the phase is below `width`, range about +-0.8.
    double pulse(double width) noexcept;
    // tanh(1.2 sin), range +-0.834.
    double saturatedSine() noexcept;
};
