/*
 * Sets up the attack and release detectors and keeps both on the same sample rate, so their times
 * stay comparable.
 */
#include "Sdk/simplecomp/AttRelEnvelope.h"

namespace chunkware_simple {

AttRelEnvelope::AttRelEnvelope(double attackMs, double releaseMs, double sampleRate) noexcept
    : m_attack(attackMs, sampleRate), m_release(releaseMs, sampleRate)
{
}

void AttRelEnvelope::setSampleRate(double sampleRate) noexcept
{
    m_attack.setSampleRate(sampleRate);
    m_release.setSampleRate(sampleRate);
}

} // namespace chunkware_simple
