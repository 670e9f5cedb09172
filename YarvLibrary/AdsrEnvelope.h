#pragma once

// Envelope generator: linear attack, exponential decay and release, optional
// repeats of the attack-decay cycle, velocity-scaled output, a hold (sustain
// pedal) gate and an optional click-free re-attack when a releasing note is
// struck again. Plain values only; one tick() is one period of the set rate.
class AdsrEnvelope {
public:
    enum State {
        ATTACK = 0,
        DECAY = 1,
        SUSTAIN = 2,
        RELEASE = 3,
        IDLE = 4,
        REATTACK = 5,
    };

    // The rate at which tick() is called.
    void prepare(double sampleRate) noexcept;
    void setAttack(float seconds) noexcept;
    void setDecay(float seconds) noexcept;
    // Levels below 0.001 are stored as 0: the envelope then ends by itself.
    void setSustain(float level) noexcept;
    void setRelease(float seconds) noexcept;
    // x is the 0..1 parameter; stored as 0.001..0.999.
    void setVelocitySensitivity(float x) noexcept;
    // mode 1: the attack-decay cycle runs twice, 2: three times, 3: until released.
    void setRepeat(bool on, int mode) noexcept;
    void setRetriggerMode(bool reattack) noexcept { m_reattackOnRetrigger = reattack; }
    void setHold(bool on) noexcept;

    // velocity is the MIDI value 0..127.
    void noteOn(int velocity) noexcept;
    void noteOff() noexcept;
    void reset() noexcept;

    float tick() noexcept;

    // exp(-ln 11 / steps): the factor per step that closes the gap to a
    // segment's target by a factor of 11 per segment time.
    static float elevenfoldCoefficient(double seconds, double sampleRate) noexcept;

    int getState() const noexcept { return m_state; }
    float level() const noexcept { return m_level; }
    float output() const noexcept { return m_output; }
    float velocityGain() const noexcept { return m_velocityGain; }
    float attackIncrement() const noexcept { return m_attackIncrement; }
    float sustain() const noexcept { return m_sustain; }
    int repeatCount() const noexcept { return m_repeatCount; }
    bool gate() const noexcept { return m_gate; }

private:
    void updateCoefficients() noexcept;

    float m_attackSeconds = 0.001f;
    float m_decaySeconds = 0.0f;
    float m_sustain = 1.0f;
    float m_releaseSeconds = 0.001f;
    float m_attackIncrement = 0.01f;
    float m_velocityGain = 1.27f;
    float m_level = 0.0f;
    float m_output = 0.0f;
    float m_lastLevel = 0.0f;
    float m_crossFade = 0.0f;
    bool m_repeatPending = false;
    bool m_repeatArmed = false;
    int m_repeatMode = 0;
    int m_repeatCount = 0;
    int m_state = IDLE;
    float m_velocitySensitivity = 1.0f;
    float m_sampleRate = 44100.0f;
    float m_sustainTarget = 1.0f;
    bool m_reattackOnRetrigger = false;
    float m_decayCoefficient = 0.987f;
    float m_decayAddend = 0.0f;
    float m_releaseCoefficient = 0.987f;
    float m_releaseAddend = 0.0f;
    bool m_hold = false;
    bool m_gate = false;
};
