/*
 * Sets the noise filter's g to 2 pi x cut-off / rate, or 0 without a positive rate.
 */
#include "YarvLibrary/VoiceNoiseFilter.h"

#include <algorithm>

void VoiceNoiseFilter::prepare(double rate) noexcept
{
    sampleRate = float(rate);
    setCutoff(cutoffHz);
}

void VoiceNoiseFilter::setCutoff(float hz) noexcept
{
    cutoffHz = std::clamp(hz, 0.5f, 7200.0f);
    g = sampleRate > 0.0f ? float(6.283185307179586 / double(sampleRate)) * cutoffHz : 0.0f;
}
