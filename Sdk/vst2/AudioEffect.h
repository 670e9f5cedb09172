#pragma once
// The VST 1/2.0 half of a plug-in's base class: it owns the AEffect record a
// host sees, turns the host's opcodes into virtual calls and offers the few
// host calls of that era. AudioEffectX adds the 2.x opcodes on top.
//
// Robustness at the boundary, so a derived plug-in never sees it:
// - a parameter index outside 0..numParams-1 is answered with empty text or 0
//   and never reaches a virtual;
// - text buffers are cleared before a virtual writes into them, and null
//   buffers are refused;
// - no exception leaves an entry point: it is answered with 0.
// The host callback may be absent (constructed with none, stored later with
// setHostCallback); every host call then answers 0.

#include "Sdk/vst2/AEffEditor.h"
#include "Sdk/vst2/VstAbi.h"

class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect(); // deletes an editor that is still attached
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &m_effect; }
    static AudioEffect* fromAeffect(AEffect* effect);

    audioMasterCallback getHostCallback() const { return m_audioMaster; }
    void setHostCallback(audioMasterCallback audioMaster) { m_audioMaster = audioMaster; }

    // Opcode translation; effClose deletes this object after close().
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    // ---- life cycle
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}

    // ---- programs
    virtual void setProgram(VstInt32 program) { m_curProgram = program; }
    virtual VstInt32 getProgram() { return m_curProgram; }
    virtual void setProgramName(const char* /*name*/) {}
    // text holds kVstMaxProgNameLen + 1 bytes
    virtual void getProgramName(char* name) { name[0] = '\0'; }

    // ---- parameters (index already checked against numParams)
    virtual void setParameter(VstInt32 /*index*/, float /*value*/) {}
    virtual float getParameter(VstInt32 /*index*/) { return 0.0f; }
    // Tells the host about a change the plug-in made itself, then applies it.
    virtual void setParameterAutomated(VstInt32 index, float value);
    // text buffers hold kVstMaxParamStrLen + 1 bytes
    virtual void getParameterLabel(VstInt32 /*index*/, char* label) { label[0] = '\0'; }
    virtual void getParameterDisplay(VstInt32 /*index*/, char* text) { text[0] = '\0'; }
    virtual void getParameterName(VstInt32 /*index*/, char* text) { text[0] = '\0'; }

    // ---- state as an opaque chunk; the data stays owned by the plug-in until the next call
    virtual VstInt32 getChunk(void** data, bool /*isPreset*/)
    {
        *data = nullptr;
        return 0;
    }
    virtual VstInt32 setChunk(void* /*data*/, VstInt32 /*byteSize*/, bool /*isPreset*/) { return 0; }

    // ---- processing
    virtual void setSampleRate(float sampleRate) { m_sampleRate = sampleRate; }
    virtual void setBlockSize(VstInt32 blockSize) { m_blockSize = blockSize; }
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
    // Default: silence; only offered to the host with canDoubleReplacing(true).
    virtual void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames);
    // Deprecated accumulating process: adds nothing by default.
    virtual void process(float** /*inputs*/, float** /*outputs*/, VstInt32 /*sampleFrames*/) {}

    float getSampleRate() const { return m_sampleRate; }
    VstInt32 getBlockSize() const { return m_blockSize; }

    // ---- set-up of the effect record, called from a derived constructor
    void setUniqueID(VstInt32 id) { m_effect.uniqueID = id; }
    void setNumInputs(VstInt32 inputs) { m_effect.numInputs = inputs; }
    void setNumOutputs(VstInt32 outputs) { m_effect.numOutputs = outputs; }
    void setInitialDelay(VstInt32 delay) { m_effect.initialDelay = delay; }
    void setVersion(VstInt32 version) { m_effect.version = version; }
    void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
    void canDoubleReplacing(bool state = true) { setFlag(effFlagsCanDoubleReplacing, state); }
    void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }
    // Attaches the editor (owned from now on) and sets the has-editor flag; null detaches.
    void setEditor(AEffEditor* editor);
    AEffEditor* getEditor() const { return m_editor; }

    // ---- host calls of the 1.0 era
    VstInt32 getMasterVersion();   // audioMasterVersion as answered; 0 without a host
    VstInt32 getCurrentUniqueId(); // audioMasterCurrentId
    void masterIdle();             // audioMasterIdle

    // ---- value texts in the classic C locale, cut to kVstMaxParamStrLen characters
    static void dB2string(float value, char* text, VstInt32 maxLength = kVstMaxParamStrLen);
    static void Hz2string(float samples, char* text, float sampleRate, VstInt32 maxLength = kVstMaxParamStrLen);
    static void ms2string(float samples, char* text, float sampleRate, VstInt32 maxLength = kVstMaxParamStrLen);
    static void float2string(float value, char* text, VstInt32 maxLength = kVstMaxParamStrLen);
    static void int2string(VstInt32 value, char* text, VstInt32 maxLength = kVstMaxParamStrLen);

protected:
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);
    bool isParameterIndex(VstInt32 index) const { return index >= 0 && index < m_effect.numParams; }
    void setFlag(VstInt32 flag, bool state);
    static char* clearedText(void* ptr);

    float m_sampleRate = 44100.0f;
    VstInt32 m_blockSize = 1024;
    VstInt32 m_numPrograms = 0;
    VstInt32 m_numParams = 0;
    VstInt32 m_curProgram = 0;
    AEffEditor* m_editor = nullptr;
    audioMasterCallback m_audioMaster = nullptr;
    AEffect m_effect{};

private:
    static VstIntPtr dispatchEffect(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                    float opt);
    static void processEffect(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
    static void processReplacingEffect(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
    static void processDoubleReplacingEffect(AEffect* effect, double** inputs, double** outputs,
                                             VstInt32 sampleFrames);
    static void setParameterEffect(AEffect* effect, VstInt32 index, float value);
    static float getParameterEffect(AEffect* effect, VstInt32 index);
};
