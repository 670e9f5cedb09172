#include "YarvLibrary/BurstSlot.h"

#include "YarvLibrary/BurstFileReader.h"
#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool BurstSlot::loadFile(const std::string& path, int copies) noexcept
{
    std::memset(m_samples, 0, sizeof(m_samples));
    m_length = BurstFileReader::read(path, m_samples, capacity);
    m_voicesWithSamples = std::clamp(copies, 0, playableVoices);
    return m_length > 0;
}

void BurstSlot::prepare(double sampleRate) noexcept
{
    m_sampleRate = float(sampleRate >= 44100.0 && std::isfinite(sampleRate) ? sampleRate : 44100.0);
    m_step = 44100.0 / double(m_sampleRate);
    for (BurstResonator& resonator : m_resonators)
        resonator.prepare(sampleRate);
}

void BurstSlot::setResonatorMode(int mode) noexcept
{
    m_resonatorMode = std::clamp(mode, 0, BurstResonator::modeCount - 1);
    for (BurstResonator& resonator : m_resonators)
        resonator.setMode(m_resonatorMode);
}

void BurstSlot::tuneResonator(double milliseconds, int voice) noexcept
{
    if (isPlayable(voice))
        m_resonators[voice].tune(milliseconds);
}

void BurstSlot::trigger(int voice) noexcept
{
    if (isPlayable(voice)) {
        m_playing[voice] = true;
        m_position[voice] = 0.0;
    }
}

void BurstSlot::stop(int voice) noexcept
{
    if (isPlayable(voice)) {
        m_playing[voice] = false;
        m_position[voice] = 0.0;
    }
}

const BurstResonator* BurstSlot::resonator(int voice) const noexcept
{
    return isPlayable(voice) ? &m_resonators[voice] : nullptr;
}
