/*
 * Splits a shift over two chained stages by halving the exponent, since their ratios multiply: for
 * -7 semitones each runs at about 0.817.
 */
#include "YarvLibrary/PitchShifterPair.h"

#include <algorithm>
#include <cmath>

void PitchShifterPair::setShift(float semitones, double sampleRate) noexcept
{
    const double ratio = std::pow(1.0594631, double(semitones) / 2.0);
    const double tapRate = std::max(sampleRate, 22050.0);
    m_first.configure(ratio, tapRate, 14.0);
    m_second.configure(ratio, tapRate, 16.0);
}

void PitchShifterPair::reset() noexcept
{
    m_first.reset();
    m_second.reset();
}
