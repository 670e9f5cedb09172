/*
 * Smooths a level by choosing one of two one-pole detectors for each sample; the running level
 * belongs to the caller, so one object can serve several signals.
 */
#pragma once

#include "Sdk/simplecomp/EnvelopeDetector.h"

namespace chunkware_simple {

// Follower with separate times for rising (attack) and falling (release) input.
class AttRelEnvelope {
public:
    explicit AttRelEnvelope(double attackMs = 10.0, double releaseMs = 100.0,
        double sampleRate = 44100.0) noexcept;

    void setAttack(double ms) noexcept { m_attack.setTc(ms); }
    double getAttack() const noexcept { return m_attack.getTc(); }
    void setRelease(double ms) noexcept { m_release.setTc(ms); }
    double getRelease() const noexcept { return m_release.getTc(); }
    void setSampleRate(double sampleRate) noexcept;
    // Either detector would do, as both are always given the same rate.
    double getSampleRate() const noexcept { return m_attack.getSampleRate(); }

    double getAttackCoef() const noexcept { return m_attack.getCoef(); }
    double getReleaseCoef() const noexcept { return m_release.getCoef(); }

    // Equal input takes the release path and leaves the state as it is. With an attack coefficient
    // of 0.9, input 1.0 moves a state of 0.5 to 0.55.
    void run(double in, double& state) const noexcept
    {
        if (in > state)
            m_attack.run(in, state);
        else
            m_release.run(in, state);
    }

private:
    EnvelopeDetector m_attack;
    EnvelopeDetector m_release;
};

} // namespace chunkware_simple
