/*
 * Steps a phase held in cycles and reads a polynomial sine at phase plus modulation, wrapping both
 * to -0.5..0.5; prepare must set the rate before tick's pitch is right.
 */
#include "YarvLibrary/ModuleFMop.h"

#include "YarvLibrary/PolynomialSine.h"

#include <cmath>

ModuleFMop::~ModuleFMop() = default;

void ModuleFMop::prepare(double sampleRate) noexcept
{
    m_sampleRate = float(sampleRate);
    m_reciprocalRate = m_sampleRate > 0.0f ? 1.0f / m_sampleRate : 0.0f;
}

void ModuleFMop::reset() noexcept
{
    m_phase = 0.5f;
    m_modulation = 0.0f;
}

float ModuleFMop::tick() noexcept
{
    m_phase += m_pitch * m_ratio * m_frequency * m_reciprocalRate;
    m_phase -= std::rint(m_phase);
    float a = m_phase + m_modulation * 0.15915507f;
    a -= std::rint(a);
    return psin(a);
}
