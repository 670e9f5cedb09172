#include "source/VstSynth.h"

#include "Frameworks/Core/DspDisplayBuffer.h"
#include "Frameworks/Core/DspToPluginCoreInterface.h"

#include <cstdio>

VstSynth::VstSynth(DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer, Modulations* modulations)
    : m_displayBuffer(displayBuffer), m_curveBuffer(curveBuffer), m_modulations(modulations)
{
    for (std::atomic<float>& value : m_values)
        value.store(0.0f, std::memory_order_relaxed);
}

void VstSynth::init() {}

void VstSynth::resume()
{
    if (m_displayBuffer)
        m_displayBuffer->clearReadouts();
}

void VstSynth::suspend()
{
    if (m_displayBuffer)
        m_displayBuffer->clearReadouts();
}

void VstSynth::onProgramChange(const Program&, ApplyMode) {}

void VstSynth::setParameter(size_t index, float value)
{
    if (index < NUM_PARAMETERS)
        m_values[index].store(value, std::memory_order_relaxed);
}

float VstSynth::getParameter(size_t index)
{
    return index < NUM_PARAMETERS ? m_values[index].load(std::memory_order_relaxed) : 0.0f;
}

void VstSynth::getParameterLabel(size_t, char* text, size_t maxLen)
{
    if (maxLen > 0)
        text[0] = '\0';
}

void VstSynth::getParameterDisplay(size_t index, char* text, size_t maxLen)
{
    if (maxLen == 0)
        return;
    // Two decimals built from integers, so no locale can turn the point into a comma.
    const float value = getParameter(index);
    const bool negative = value < 0.0f;
    const long hundredths = long((negative ? -value : value) * 100.0f + 0.5f);
    std::snprintf(text, maxLen, "%s%ld.%02ld", negative ? "-" : "", hundredths / 100, hundredths % 100);
}

void VstSynth::process(float**, float** outputs, int32_t sampleFrames)
{
    m_outputs = outputs;
    for (int32_t sample = 0; sample < sampleFrames; ++sample) {
        dispatchEventsUntil(sample + 1);
        if (outputs) {
            outputs[0][sample] = 0.0f;
            outputs[1][sample] = 0.0f;
        }
        if (m_displayBuffer)
            m_displayBuffer->addSample(0.0f, 0.0f, 0, 0, 0);
    }
}

void VstSynth::eventsReceived(const VstEvents*) {}

void VstSynth::midiMessage(uint8_t status, uint8_t data1, uint8_t data2)
{
    const uint8_t kind = status & 0xf0;
    if (kind == 0x90 || kind == 0x80)
        noteOnOff(data1, data2, kind == 0x90 && data2 > 0);
}

void VstSynth::noteOnOff(int, int, bool)
{
    m_active = true;
}

void VstSynth::sampleRateChanged(double)
{
    // Every rate-dependent quantity comes from the values, so they are sent again.
    if (m_dspToPlugin)
        m_dspToPlugin->reapplyProgramToDsp();
}
