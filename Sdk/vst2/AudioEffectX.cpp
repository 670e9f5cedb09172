#include "Sdk/vst2/AudioEffectX.h"

#include <cstring>

namespace {

// Reads a text of the host into a local buffer: some hosts hand over texts
// without a terminator inside the documented size.
template <size_t capacity>
void copyHostText(char (&buffer)[capacity], const void* ptr)
{
    const char* text = static_cast<const char*>(ptr);
    const size_t length = vst_strnlen(text, capacity - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

} // namespace

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams)
{
}

VstPlugCategory AudioEffectX::getPlugCategory()
{
    return (m_effect.flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode) {
    case effProcessEvents:
        return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
        return isParameterIndex(index) && canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter: {
        if (!isParameterIndex(index))
            return 0;
        if (!ptr)
            return string2parameter(index, nullptr) ? 1 : 0;
        char text[256];
        copyHostText(text, ptr);
        return string2parameter(index, text) ? 1 : 0;
    }
    case effGetParameterProperties:
        if (!ptr || !isParameterIndex(index))
            return 0;
        std::memset(ptr, 0, sizeof(VstParameterProperties));
        return getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
    case effGetProgramNameIndexed: {
        char* text = clearedText(ptr);
        return text && getProgramNameIndexed(VstInt32(value), index, text) ? 1 : 0;
    }
    case effCopyProgram:
        return copyProgram(index) ? 1 : 0;
    case effBeginSetProgram:
        return beginSetProgram() ? 1 : 0;
    case effEndSetProgram:
        return endSetProgram() ? 1 : 0;
    case effBeginLoadBank:
        return beginLoadBank(ptr);
    case effBeginLoadProgram:
        return beginLoadProgram(ptr);
    case effGetInputProperties:
    case effGetOutputProperties: {
        if (!ptr)
            return 0;
        auto* properties = static_cast<VstPinProperties*>(ptr);
        std::memset(properties, 0, sizeof *properties);
        const bool known = opcode == effGetInputProperties ? getInputProperties(index, properties)
                                                           : getOutputProperties(index, properties);
        return known ? 1 : 0;
    }
    case effSetSpeakerArrangement:
        return setSpeakerArrangement(reinterpret_cast<void*>(value), ptr) ? 1 : 0;
    case effGetSpeakerArrangement:
        return getSpeakerArrangement(reinterpret_cast<void**>(value), static_cast<void**>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString: {
        char* text = clearedText(ptr);
        if (!text)
            return 0;
        const bool known = opcode == effGetEffectName     ? getEffectName(text)
                           : opcode == effGetVendorString ? getVendorString(text)
                                                          : getProductString(text);
        return known ? 1 : 0;
    }
    case effGetVendorVersion:
        return getVendorVersion();
    case effVendorSpecific:
        return vendorSpecific(index, value, ptr, opt);
    case effCanDo: {
        if (!ptr)
            return 0;
        char text[256];
        copyHostText(text, ptr);
        return canDo(text);
    }
    case effGetTailSize:
        return getTailSize();
    case effGetVstVersion:
        return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp: {
        if (!m_editor)
            return 0;
        VstKeyCode key{index, static_cast<unsigned char>(value), static_cast<unsigned char>(opt)};
        return (opcode == effEditKeyDown ? m_editor->onKeyDown(key) : m_editor->onKeyUp(key)) ? 1 : 0;
    }
    case effSetEditKnobMode:
        return m_editor && m_editor->setKnobMode(VstInt32(value)) ? 1 : 0;
    case effKeysRequired:
        return 0;
    case effGetCurrentMidiProgram:
        return getCurrentMidiProgram(index, ptr);
    case effStartProcess:
        return startProcess();
    case effStopProcess:
        return stopProcess();
    case effSetTotalSampleToProcess:
        return setTotalSampleToProcess(VstInt32(value));
    case effSetPanLaw:
        return setPanLaw(VstInt32(value), opt) ? 1 : 0;
    case effSetProcessPrecision:
        return setProcessPrecision(VstInt32(value)) ? 1 : 0;
    case effGetNumMidiInputChannels:
        return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels:
        return getNumMidiOutputChannels();
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

// ---------------------------------------------------------------- host calls

void AudioEffectX::wantEvents(VstInt32 filter)
{
    callHost(audioMasterWantMidi, 0, filter);
}

VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter)
{
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events)
{
    return callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::beginEdit(VstInt32 index)
{
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index)
{
    return callHost(audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::updateDisplay()
{
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::ioChanged()
{
    return callHost(audioMasterIOChanged) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height)
{
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

VstInt32 AudioEffectX::canHostDo(const char* text)
{
    return VstInt32(callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text)));
}

double AudioEffectX::updateSampleRate()
{
    const VstIntPtr rate = callHost(audioMasterGetSampleRate);
    if (rate > 0)
        m_sampleRate = float(rate);
    return m_sampleRate;
}

VstInt32 AudioEffectX::updateBlockSize()
{
    const VstIntPtr size = callHost(audioMasterGetBlockSize);
    if (size > 0)
        m_blockSize = VstInt32(size);
    return m_blockSize;
}

VstInt32 AudioEffectX::getInputLatency()
{
    return VstInt32(callHost(audioMasterGetInputLatency));
}

VstInt32 AudioEffectX::getOutputLatency()
{
    return VstInt32(callHost(audioMasterGetOutputLatency));
}

VstInt32 AudioEffectX::getCurrentProcessLevel()
{
    return VstInt32(callHost(audioMasterGetCurrentProcessLevel));
}

VstInt32 AudioEffectX::getAutomationState()
{
    return VstInt32(callHost(audioMasterGetAutomationState));
}

VstInt32 AudioEffectX::getHostLanguage()
{
    return VstInt32(callHost(audioMasterGetLanguage));
}

VstInt32 AudioEffectX::getHostVendorVersion()
{
    return VstInt32(callHost(audioMasterGetVendorVersion));
}

bool AudioEffectX::getHostText(VstInt32 opcode, char* text, VstInt32 maxLength)
{
    // The host writes into a buffer larger than the limit, so an overlong answer cannot overrun.
    char buffer[2 * kVstMaxVendorStrLen + 1] = {};
    const bool given = callHost(opcode, 0, 0, buffer) != 0;
    buffer[sizeof buffer - 1] = '\0';
    vst_strncpy(text, given ? buffer : "", size_t(maxLength));
    return given;
}

bool AudioEffectX::getHostVendorString(char* text)
{
    return getHostText(audioMasterGetVendorString, text, kVstMaxVendorStrLen);
}

bool AudioEffectX::getHostProductString(char* text)
{
    return getHostText(audioMasterGetProductString, text, kVstMaxProductStrLen);
}

VstIntPtr AudioEffectX::hostVendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return callHost(audioMasterVendorSpecific, index, value, ptr, opt);
}
