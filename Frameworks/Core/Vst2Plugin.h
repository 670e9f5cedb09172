#pragma once
// The instance as a VST 2.4 host sees it: passes each host request on to the
// engine and answers within the interface's text limits. It owns the factory
// (and with it everything of the instance) and deletes it when the host
// closes the instance. Bad indices and null buffers never get this far: the
// SDK layer answers them with empty text or 0.

#include "Frameworks/Core/PluginProperties.h"
#include "Sdk/vst2/AudioEffectX.h"

class DspEngine;
class Parameters;
class PluginFactory;

class Vst2Plugin : public AudioEffectX {
public:
    static constexpr const char* VENDOR = "Brevantic";

    // Takes the factory over; no host callback yet, so nothing here calls the host.
    explicit Vst2Plugin(PluginFactory* factory);
    ~Vst2Plugin() override;

    // ---- programs: one, kept as a chunk
    void setProgram(VstInt32 program) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    bool copyProgram(VstInt32 destination) override;

    // ---- parameters
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void getParameterName(VstInt32 index, char* text) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;

    // ---- processing
    VstInt32 processEvents(VstEvents* events) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void setSampleRate(float sampleRate) override;
    void resume() override;
    void suspend() override;

    // ---- identity
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    VstInt32 getNumMidiInputChannels() override { return 1; }
    VstInt32 getNumMidiOutputChannels() override { return 0; }
    bool getEffectName(char* name) override;
    bool getProductString(char* text) override;
    bool getVendorString(char* text) override;
    VstInt32 getVendorVersion() override { return 1; }
    VstInt32 canDo(const char* text) override;

private:
    PluginProperties m_pluginProperties;
    Parameters* m_parameters;
    DspEngine* m_dsp;
    PluginFactory* m_factory;
};

// Copies at most maxCharacters characters and always terminates.
void copyLimitedText(char* destination, const char* source, size_t maxCharacters);
