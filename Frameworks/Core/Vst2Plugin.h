#pragma once
// The instance as a VST 2.4 host sees it: passes each host request on to the
// plug-in core, the engine or the preset manager and answers within the
// interface's text limits. It owns the factory
// (and with it everything of the instance) and deletes it when the host
// closes the instance. Bad indices and null buffers never get this far: the
// SDK layer answers them with empty text or 0.

#include "Frameworks/Core/PluginProperties.h"
#include "Sdk/vst2/AudioEffectX.h"

class DspEngine;
class EditorCore;
class Parameters;
class PluginCore;
class PluginFactory;
class PresetManager;

class Vst2Plugin : public AudioEffectX {
public:
    static constexpr const char* VENDOR = "Brevantic";

    // Takes the factory over; no host callback yet, so nothing here calls the host.
    explicit Vst2Plugin(PluginFactory* factory);
    // Detaches and deletes the editor adapter, then deletes the factory with
    // everything of the instance.
    ~Vst2Plugin() override;

    // Installs an editor adapter on the editor object.
    void createEditor(EditorCore* editor);
    PluginCore* getCore() const { return m_core; }

    // ---- programs: one, kept as a chunk
    void setProgram(VstInt32 program) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    bool copyProgram(VstInt32 destination) override;

    // ---- parameters
    void setParameter(VstInt32 index, float value) override;
    // Tells the host only; the core applies the value itself.
    void setParameterAutomated(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void getParameterName(VstInt32 index, char* text) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;

    // ---- host chunk, whatever the host's bank/program flag
    VstInt32 getChunk(void** data, bool isPreset) override;
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;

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
    PluginCore* m_core;
    DspEngine* m_dsp;
    PresetManager* m_presetManager;
    PluginFactory* m_factory;
};

// Copies at most maxCharacters bytes, never part of a UTF-8 character, and
// always terminates.
void copyLimitedText(char* destination, const char* source, size_t maxCharacters);

// The adapter on a factory that createPlugin has filled, attached to its core;
// the host callback is stored last.
Vst2Plugin* createEffectInstance(PluginFactory* factory, audioMasterCallback audioMaster);
