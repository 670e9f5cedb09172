#pragma once

#include "YarvLibrary/PitchShifter.h"

// Two shifters in series, each taking half of the interval, with windows at
// 14 and 16 Hz so their jump artefacts do not line up.
class PitchShifterPair {
public:
    void setShift(float semitones, double sampleRate) noexcept;
    void reset() noexcept;

    float process(float x) noexcept { return m_first.process(m_second.process(x)); }

    // Latency bound of the pair: how long input can stay inside before it emerges.
    double longestDelaySamples() const noexcept
    {
        return m_first.longestTapSamples() + m_second.longestTapSamples();
    }

private:
    PitchShifter m_first;
    PitchShifter m_second;
};
