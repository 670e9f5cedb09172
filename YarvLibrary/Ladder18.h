#pragma once

// "LP18 ladder": three one-pole stages with tanh feedback from the second and
// third; the feedback k (1..11) is set by the owner from the compensation
// factor, which keeps the resonance similar across the cut-off range.
class Ladder18 {
public:
    void prepare(double sampleRate) noexcept;
    void reset() noexcept { m_s1 = m_s2 = m_s3 = 0.0; }

    void setFrequency(double hz) noexcept;
    void setFeedback(double k) noexcept { m_k = k; }
    double compensation() const noexcept { return m_compensation; }
    double feedback() const noexcept { return m_k; }
    double pole() const noexcept { return m_a; }

    double process(double input) noexcept;

private:
    double m_s1 = 0.0, m_s2 = 0.0, m_s3 = 0.0;
    double m_a = 0.0;
    double m_k = 1.0;
    double m_compensation = 8.4974;
    double m_sampleRate = 44100.0;
};
