#pragma once
// The VST 2.x half of a plug-in's base class: events, pins, names, can-do
// queries, processing start and stop, and the host calls a 2.4 plug-in makes
// (automation gestures, time info, window size, display updates).
//
// As in AudioEffect, bad indices and null buffers stop at the dispatcher, text
// buffers are cleared before a virtual writes into them, and the host's texts
// are read only up to their documented limits.

#include "Sdk/vst2/AudioEffect.h"

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // ---- set-up of the effect record
    void isSynth(bool state = true) { setFlag(effFlagsIsSynth, state); }
    void noTail(bool state = true) { setFlag(effFlagsNoSoundInStop, state); }

    // ---- events; the list stays the host's and is valid until the next processReplacing ends
    virtual VstInt32 processEvents(VstEvents* /*events*/) { return 0; }

    // ---- parameters (index already checked against numParams)
    virtual bool canParameterBeAutomated(VstInt32 /*index*/) { return true; }
    virtual bool string2parameter(VstInt32 /*index*/, const char* /*text*/) { return false; }
    virtual bool getParameterProperties(VstInt32 /*index*/, VstParameterProperties* /*properties*/) { return false; }

    // ---- programs; names hold kVstMaxProgNameLen + 1 bytes
    virtual bool getProgramNameIndexed(VstInt32 /*category*/, VstInt32 /*index*/, char* /*text*/) { return false; }
    virtual bool copyProgram(VstInt32 /*destination*/) { return false; }
    virtual bool beginSetProgram() { return false; }
    virtual bool endSetProgram() { return false; }
    virtual VstInt32 beginLoadBank(void* /*patchChunkInfo*/) { return 0; }
    virtual VstInt32 beginLoadProgram(void* /*patchChunkInfo*/) { return 0; }

    // ---- pins
    virtual bool getInputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) { return false; }
    virtual bool getOutputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) { return false; }
    virtual bool setSpeakerArrangement(void* /*input*/, void* /*output*/) { return false; }
    virtual bool getSpeakerArrangement(void** /*input*/, void** /*output*/) { return false; }

    // ---- identity; the buffers hold the limit + 1 bytes
    virtual VstPlugCategory getPlugCategory();
    virtual bool getEffectName(char* /*name*/) { return false; }    // kVstMaxEffectNameLen
    virtual bool getVendorString(char* /*text*/) { return false; }  // kVstMaxVendorStrLen
    virtual bool getProductString(char* /*text*/) { return false; } // kVstMaxProductStrLen
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstIntPtr vendorSpecific(VstInt32 /*index*/, VstIntPtr /*value*/, void* /*ptr*/, float /*opt*/) { return 0; }
    // 1 yes, -1 no, 0 don't know
    virtual VstInt32 canDo(const char* /*text*/) { return 0; }
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    virtual VstInt32 getTailSize() { return 0; }
    virtual VstInt32 getNumMidiInputChannels() { return 0; }
    virtual VstInt32 getNumMidiOutputChannels() { return 0; }
    virtual VstInt32 getCurrentMidiProgram(VstInt32 /*channel*/, void* /*program*/) { return -1; }

    // ---- processing
    virtual VstInt32 startProcess() { return 0; }
    virtual VstInt32 stopProcess() { return 0; }
    virtual bool setBypass(bool /*onOff*/) { return false; }
    virtual bool setProcessPrecision(VstInt32 /*precision*/) { return false; }
    virtual bool setPanLaw(VstInt32 /*type*/, float /*gain*/) { return false; }
    virtual VstInt32 setTotalSampleToProcess(VstInt32 value) { return value; }

    // ---- host calls of the 2.x era; each answers 0 / false / null without a host
    // Asks the host to send MIDI; filter is kept for the 2.3 calling form.
    void wantEvents(VstInt32 filter = 1);
    // The host's time info with at least the fields of filter (kVst*Valid); null when none came.
    VstTimeInfo* getTimeInfo(VstInt32 filter);
    bool sendVstEventsToHost(VstEvents* events);
    bool beginEdit(VstInt32 index);
    bool endEdit(VstInt32 index);
    bool updateDisplay();
    bool ioChanged();
    bool sizeWindow(VstInt32 width, VstInt32 height);
    // 1 yes, -1 no, 0 don't know
    VstInt32 canHostDo(const char* text);
    double updateSampleRate(); // audioMasterGetSampleRate; keeps the answer when positive
    VstInt32 updateBlockSize();
    VstInt32 getInputLatency();
    VstInt32 getOutputLatency();
    VstInt32 getCurrentProcessLevel();
    VstInt32 getAutomationState();
    VstInt32 getHostLanguage();
    VstInt32 getHostVendorVersion();
    // Copies the host's texts with the limits of the interface; false when the host gave none.
    bool getHostVendorString(char* text);  // kVstMaxVendorStrLen + 1 bytes
    bool getHostProductString(char* text); // kVstMaxProductStrLen + 1 bytes
    VstIntPtr hostVendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt);

private:
    bool getHostText(VstInt32 opcode, char* text, VstInt32 maxLength);
};
