#pragma once
#include "YarvLibrary/DelayRing.h"
#include "YarvLibrary/DenormalFlush.h"

#include <cstdint>

// Tuned feedback delay that gives a burst the pitch of its note: the burst is
// fed into a ring whose length is one period of the note, and the ringing
// that builds up is heard. A DC blocker inside the loop keeps an offset from
// accumulating; a one-sample average optionally darkens the ringing.
class BurstResonator {
public:
    static constexpr uint32_t ringSize = 16384;
    static constexpr double minLength = 4.0;
    static constexpr double maxLength = 16383.0;
    static constexpr int modeCount = 5; // 0..3 resonate, 4 passes the input through
    static constexpr float lowpassCoefficient = 0.5f;

    void prepare(double sampleRate) noexcept;
    void reset() noexcept;

    // One of the Burst Reso Filter modes; mode 4 turns the loop off and keeps
    // the other settings of the mode before it.
    void setMode(int mode) noexcept;

    // Tunes the loop to `milliseconds` per period.
    void tune(double milliseconds) noexcept;
    // Vibrato bends the ringing with the voice: the tuned length is scaled by this.
    void setTuningFactor(double factor) noexcept { m_tuningFactor = factor; }

    float process(float x) noexcept
    {
        if (!m_active)
            return x;

        const double target = limitLength(m_baseLength * m_tuningFactor + m_leadCompensation);
        m_smoothedLength = flushDenormal(m_smoothedLength + (target - m_smoothedLength) * 0.25);

        float y = m_ring.readBehind(m_smoothedLength);

        if (m_lowpassOn) {
            y = (y + m_lowpassState) * lowpassCoefficient;
            m_lowpassState = y;
        }

        const float d = flushDenormal(m_dcCoefficient * m_dcState + (y - m_dcPreviousInput));
        m_dcPreviousInput = y;
        m_dcState = d;

        m_ring.write(d * m_feedback + x * m_inputGain);
        return d;
    }

    double baseLength() const noexcept { return m_baseLength; }
    double leadCompensation() const noexcept { return m_leadCompensation; }
    bool isLowpassOn() const noexcept { return m_lowpassOn; }
    float dcCoefficient() const noexcept { return m_dcCoefficient; }
    bool isActive() const noexcept { return m_active; }
    float feedback() const noexcept { return m_feedback; }
    float inputGain() const noexcept { return m_inputGain; }
    double sampleRate() const noexcept { return m_sampleRate; }

    // NaN goes to the low end: a length must always index the ring.
    static double limitLength(double length) noexcept
    {
        if (!(length >= minLength))
            return minLength;
        return length < maxLength ? length : maxLength;
    }

private:
    double dcBlockerPhaseLead(double periodSamples) const noexcept;

    double m_baseLength = 1.0;
    double m_tuningFactor = 1.0;
    double m_smoothedLength = 1.0;
    double m_leadCompensation = 0.0;
    double m_lengthCompensation = 0.0;
    float m_feedback = 0.986f;
    float m_inputGain = 0.9f;
    bool m_lowpassOn = false;
    bool m_active = false;
    float m_lowpassState = 0.0f;
    float m_dcState = 0.0f;
    float m_dcPreviousInput = 0.0f;
    float m_dcCoefficient = float(1.0 - 126.0 / 48000.0);
    double m_sampleRate = 48000.0;
    // Cleared in constant time: a program change re-rates every slot's
    // resonators from the audio thread's neighbour.
    DelayRing<ringSize> m_ring;
};
