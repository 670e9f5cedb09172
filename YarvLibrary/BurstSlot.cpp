/*
 * Plays one burst for its voices by keeping the data in the lanes current and then advancing them.
 * loadFile(), prepare() and setResonatorMode() refresh m_shared, and tuneResonator() copies one
 * voice's tuned lengths, because the per-sample code reads these copies and not the resonators.
 * trigger() and stop() set the play flag that decides whether a render call advances a voice's
 * lane.
 */
#include "YarvLibrary/BurstSlot.h"

#include "YarvLibrary/BurstFileReader.h"
#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool BurstSlot::loadFile(const std::string& path, int copies) noexcept
{
    // Zeroing the whole array first makes the sample after a shorter burst's end read 0 instead of
    // a remainder of the burst loaded before.
    std::memset(m_samples, 0, sizeof(m_samples));
    m_length = BurstFileReader::read(path, m_samples, capacity);
    m_voicesWithSamples = std::clamp(copies, 0, playableVoices);
    updateShared();
    return m_length > 0;
}

void BurstSlot::prepare(double sampleRate) noexcept
{
    m_sampleRate = float(sampleRate >= 44100.0 && std::isfinite(sampleRate) ? sampleRate : 44100.0);
    m_step = 44100.0 / double(m_sampleRate);
    for (int v = 0; v < playableVoices; ++v) {
        m_resonators[v].prepare(sampleRate);
        m_lanes.reset(v);
        m_lanes.tuningFactor[v] = 1.0;
    }
    updateShared();
}

void BurstSlot::setResonatorMode(int mode) noexcept
{
    // The new mode's length compensation reaches a voice at its next tuneResonator(), since the
    // base length is computed in tune().
    m_resonatorMode = std::clamp(mode, 0, BurstResonator::modeCount - 1);
    for (BurstResonator& resonator : m_resonators)
        resonator.setMode(m_resonatorMode);
    updateShared();
}

void BurstSlot::updateLaneTuning(int voice) noexcept
{
    m_lanes.baseLength[voice] = m_resonators[voice].baseLength();
    m_lanes.leadCompensation[voice] = m_resonators[voice].leadCompensation();
}

void BurstSlot::updateShared() noexcept
{
    // Resonator 0 can speak for all of them, as they are given the same mode and sample rate.
    const BurstResonator& settings = m_resonators[0];
    m_shared.samples = m_samples;
    m_shared.length = double(m_length);
    m_shared.step = m_step;
    m_shared.voicesWithSamples = m_voicesWithSamples;
    m_shared.active = settings.isActive();
    m_shared.lowpassOn = settings.isLowpassOn();
    m_shared.feedback = settings.feedback();
    m_shared.inputGain = settings.inputGain();
    m_shared.dcCoefficient = settings.dcCoefficient();
}

float BurstSlot::render(int voice, double rateFactor) noexcept
{
    if (!isPlaying(voice))
        return 0.0f;
    m_lanes.run[voice] = 1;
    m_lanes.rate[voice] = rateFactor;
    m_lanes.renderOne(m_shared, voice);
    return m_lanes.out[voice];
}

void BurstSlot::renderVoices(const bool* sounding, const float* rateFactor, int voices, double tuningFactor) noexcept
{
    const int lanes = std::min(voices, playableVoices);
    int count = 0;
    int running = 0;
    for (int v = 0; v < lanes; ++v) {
        const bool run = sounding[v] && m_playing[v];
        m_lanes.run[v] = run;
        if (run) {
            m_lanes.rate[v] = double(rateFactor[v]);
            // Ends one past the highest running voice: with voices 2 and 5 running it is 6. With a
            // single running voice, count - 1 is that voice.
            count = v + 1;
            ++running;
        }
    }
    if (running == 1)
        m_lanes.renderOne(m_shared, count - 1);
    else if (running > 1)
        m_lanes.render(m_shared, count);
    // Done after rendering, so a new factor first bends the next sample.
    for (int v = 0; v < lanes; ++v) {
        if (sounding[v])
            m_lanes.tuningFactor[v] = tuningFactor;
    }
}

void BurstSlot::tuneResonator(double milliseconds, int voice) noexcept
{
    if (isPlayable(voice)) {
        m_resonators[voice].tune(milliseconds);
        updateLaneTuning(voice);
    }
}

// Only the play position restarts; what the lane's ring still holds rings on under the new burst.
void BurstSlot::trigger(int voice) noexcept
{
    if (isPlayable(voice)) {
        m_playing[voice] = true;
        m_lanes.position[voice] = 0.0;
    }
}

void BurstSlot::stop(int voice) noexcept
{
    if (isPlayable(voice)) {
        m_playing[voice] = false;
        m_lanes.position[voice] = 0.0;
    }
}

const BurstResonator* BurstSlot::resonator(int voice) const noexcept
{
    return isPlayable(voice) ? &m_resonators[voice] : nullptr;
}
