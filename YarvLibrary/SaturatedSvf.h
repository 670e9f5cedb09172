#pragma once

// The voice's state-variable filter with saturated resonance feedback. One
// record serves LP12, LP24, the BPHP ladder, HP12 and BP12, so switching among
// them keeps the states. Outputs are read from the states after a step.
class SaturatedSvf {
public:
    // oversampling: the filter runs at sampleRate = oversampling x the base
    // rate and setCutoff() is called once per base-rate sample, so the glide
    // and the cut-off's cap stay where they are in Hz.
    void prepare(double sampleRate, int oversampling = 1) noexcept;
    void reset() noexcept;

    // Below 100 the coefficient glides towards the new cutoff at that many Hz.
    // The coefficient stops at 0.9 (at the base rate).
    void setCutoff(double cutoffHz, float glideRate) noexcept;
    void setResonance(double resonance) noexcept;
    void setDrive(double drive) noexcept { m_drive = drive; }
    double drive() const noexcept { return m_drive; }

    void process12(double input) noexcept;
    void process24(double input) noexcept;
    void processLadder(float input) noexcept;

    double saturate(double x) const noexcept;

    double lowPass12() const noexcept { return m_s1; }
    double lowPass24() const noexcept { return m_s3; }
    double highPass() const noexcept { return m_hp; }
    double band() const noexcept { return m_band; }
    float ladderHighPass() const noexcept { return m_ladderHp; }

    double coefficient() const noexcept { return m_g; }
    double feedback() const noexcept { return m_k; }
    float ladderFeedback() const noexcept { return m_r12; }

private:
    double m_s0 = 0.0, m_s1 = 0.0, m_s2 = 0.0, m_s3 = 0.0;
    double m_band = 0.0, m_hp = 0.0;
    double m_sampleRate = 44100.0;
    double m_piOverRate = 3.14159265358979323846 / 44100.0;
    double m_k = 0.0;
    double m_g = 0.0;
    double m_drive = 0.0;
    float m_r12 = 0.0f;
    float m_x1 = 0.0f, m_y1 = 0.0f, m_y2 = 0.0f, m_y3 = 0.0f, m_y4 = 0.0f, m_ladderHp = 0.0f;
    float m_glideState = 0.0f;
    float m_glideCoefficient = 6.28319f / 44100.0f;
    double m_highestCoefficient = 0.9;
};
