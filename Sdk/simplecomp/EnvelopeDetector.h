#pragma once

namespace chunkware_simple {

// One-pole follower with a time constant in milliseconds: after `ms` the state
// has covered 1 - 1/e of a step, whatever the sample rate.
class EnvelopeDetector {
public:
    explicit EnvelopeDetector(double ms = 1.0, double sampleRate = 44100.0) noexcept;

    void setTc(double ms) noexcept;
    double getTc() const noexcept { return m_ms; }
    void setSampleRate(double sampleRate) noexcept;
    double getSampleRate() const noexcept { return m_sampleRate; }
    // exp(-1000 / (ms x rate)); 0 (follow at once) when that time is not positive.
    double getCoef() const noexcept { return m_coef; }

    void run(double in, double& state) const noexcept { state = in + m_coef * (state - in); }

private:
    void updateCoef() noexcept;

    double m_ms;
    double m_sampleRate;
    double m_coef = 0.0;
};

} // namespace chunkware_simple
