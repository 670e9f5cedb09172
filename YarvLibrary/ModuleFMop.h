#pragma once

// Light phase-modulation operator: a polynomial sine whose phase is offset by
// the modulation input (radians). Single precision; the voice runs several per
// sample, up to four times oversampled.
class ModuleFMop {
public:
    virtual ~ModuleFMop();

    void prepare(double sampleRate) noexcept;
    // Puts the phase on a zero crossing and clears the modulation.
    void reset() noexcept;
    void setFrequency(float hz) noexcept { m_frequency = hz; }
    void setRatio(float ratio) noexcept { m_ratio = ratio; }
    void setPitch(float pitch) noexcept { m_pitch = pitch; }
    void setModulation(float radians) noexcept { m_modulation = radians; }
    // Hard sync restarts the operator at its zero crossing (0.5).
    void setPhase(float cycles) noexcept { m_phase = cycles; }

    float tick() noexcept;

    float phase() const noexcept { return m_phase; }
    float frequency() const noexcept { return m_frequency; }
    float ratio() const noexcept { return m_ratio; }

private:
    float m_phase = 0.0f; // cycles, -0.5..0.5
    float m_frequency = 0.0f;
    float m_modulation = 0.0f;
    float m_sampleRate = 44100.0f;
    float m_reciprocalRate = 1.0f / 44100.0f;
    float m_ratio = 1.0f;
    float m_pitch = 1.0f;
};
