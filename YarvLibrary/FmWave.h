#pragma once

struct BlepOscillator;
class ModuleFMop;

// The voice's FM wave: operator 2 modulates itself and, with the main
// oscillator's soft sine, modulates operator 1. The amount scales both paths;
// a one-pole low-pass on each modulation input keeps high notes from turning
// to noise. Run once per oscillator sub-step.
struct FmWave {
    double m1 = 0.0;          // smoothed modulation of op1 (carrier)
    double m2 = 0.0;          // smoothed modulation of op2 (modulator)
    float modulatorOut = 0.0f; // op2's previous output

    void reset() noexcept
    {
        m1 = m2 = 0.0;
        modulatorOut = 0.0f;
    }

    // amount 0..1; k from smoothingCoefficient.
    float process(BlepOscillator& main, ModuleFMop& op1, ModuleFMop& op2, float amount, float k) noexcept;

    // From the voice frequency in Hz, once per sample: a corner of 10175 - 5.625 f
    // Hz, no lower than 2300 Hz and no higher than an eighth of the base rate
    // (the rate before oversampling, so oversampled sub-steps reuse it).
    static float smoothingCoefficient(float voiceHz, double baseRate) noexcept;
};
