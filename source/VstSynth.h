#pragma once
// The product's sound engine. For now it defines the parameters, keeps the
// values it is given and renders silence; the voices and the master chain
// build on this shell.
//
// Values cross threads whole: getParameter and getParameterDisplay may be
// asked from any thread while the audio thread applies new values, so the
// stored values are relaxed atomics.

#include "Frameworks/Core/DspEngine.h"

#include <atomic>
#include <cstddef>

class DspCurveBuffer;
class DspDisplayBuffer;
class Modulations;

class VstSynth : public DspEngine {
public:
    static constexpr size_t NUM_PARAMETERS = 133;

    VstSynth(DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer, Modulations* modulations);

    void defineParameters(Parameters& parameters) override;
    void init() override;
    void resume() override;
    void suspend() override;
    void onProgramChange(const Program& program, ApplyMode mode) override;
    void setParameter(size_t index, float value) override;
    void getParameterLabel(size_t index, char* text, size_t maxLen) override;
    void getParameterDisplay(size_t index, char* text, size_t maxLen) override;
    void process(float** inputs, float** outputs, int32_t sampleFrames) override;
    void eventsReceived(const VstEvents* events) override;
    void midiMessage(uint8_t status, uint8_t data1, uint8_t data2) override;
    void noteOnOff(int note, int velocity, bool isOn) override;
    float getParameter(size_t index) override;
    void sampleRateChanged(double sampleRate) override;

private:
    DspDisplayBuffer* m_displayBuffer;
    DspCurveBuffer* m_curveBuffer;
    Modulations* m_modulations;
    std::atomic<float> m_values[NUM_PARAMETERS];
};
