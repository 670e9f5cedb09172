#pragma once

// "LP24 ladder": two nonlinear state-variable low-pass stages, each stepped
// twice per sample (2x oversampled), with a soft drive stage between them.
// setup() runs every sample; cut-off, damping and drive follow their targets
// along linear ramps re-aimed every 256 calls, so knob and envelope moves
// never step the coefficients.
class Ladder24 {
public:
    // The tiny offset the input starts with; its sign flips every sample.
    static constexpr double startOffset = 1e-25;

    void reset() noexcept;

    // resonance, cutoff (0..1 over 16 Hz .. 16.7 kHz) and gain are 0..1.
    void setup(double resonance, double cutoff, double gain, double sampleRate) noexcept;
    double process(double input) noexcept;

    double drive() const noexcept { return m_drive.current; }
    // The coefficients setup() gave the stages: g and the first stage's damping.
    double coefficient() const noexcept { return m_g; }
    double damping() const noexcept { return m_q; }
    float cubic() const noexcept { return m_cubic; }

private:
    struct Stage {
        double s = 0.0; // low-pass
        double v = 0.0; // band
        double h = 0.0; // high-pass
    };
    struct Ramp {
        double current = 0.0;
        double increment = 0.0;
        void aim(double target) noexcept { increment = (target - current) / 256.0; }
        void step() noexcept { current += increment; }
    };

    double runStage(Stage& stage, double input, double damping) noexcept;

    Stage m_first, m_second;
    double m_previousInput = 0.0;
    double m_offset = startOffset; // flips sign every sample to keep the states off denormals
    double m_g = 0.0;
    double m_q = 2.0;
    double m_gCutoff = -1.0; // the cut-off and rate m_g was computed for
    double m_gRate = 0.0;
    double m_qLimit = 0.0; // the highest damping m_g allows
    float m_cubic = 0.0f;
    unsigned m_counter = 0;
    Ramp m_cutoff, m_damping, m_drive;
};
