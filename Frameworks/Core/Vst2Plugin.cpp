/*
 * Translates VST 2 host calls into calls on the core, the engine behind its hand-over object, and
 * the preset manager. Audio blocks, events, sample rate and suspend/resume go through the core's
 * EngineHandOver, while parameter texts and the last known tempo and position are read from the
 * engine directly. The host's program changes and renames are ignored, because the one program
 * travels as a chunk and takes its name from the preset manager. Instances come from
 * createEffectInstance, which builds the adapter, attaches it to the core and only then connects
 * the host.
 */
#include "Frameworks/Core/Vst2Plugin.h"

#include "Frameworks/Core/DspEngine.h"
#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Core/PluginCore.h"
#include "Frameworks/Core/PluginFactory.h"
#include "Frameworks/Core/VstEditor.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/PresetManager/PresetManager.h"

#include <cstring>
#include <new>

// The destination needs room for maxCharacters + 1 bytes, and a null source gives empty text. With
// a limit of 4 and "abcé" (5 bytes), byte 4 continues the é, so length steps back to 3 and "abc"
// is copied.
void copyLimitedText(char* destination, const char* source, size_t maxCharacters)
{
    size_t length = source ? strnlen(source, maxCharacters) : 0;
    // A cut never splits a UTF-8 character: when the byte after the cut
    // continues one, the character's first bytes are dropped too.
    if (length == maxCharacters && (static_cast<unsigned char>(source[length]) & 0xC0) == 0x80) {
        while (length > 0 && (static_cast<unsigned char>(source[length]) & 0xC0) == 0x80)
            --length;
    }
    if (length)
        std::memcpy(destination, source, length);
    destination[length] = '\0';
}

// Owns the factory from the call on: a failed allocation deletes it here, later the adapter's
// destructor does. Callers must not delete it in either case.
Vst2Plugin* createEffectInstance(PluginFactory* factory, audioMasterCallback audioMaster)
{
    auto* plugin = new (std::nothrow) Vst2Plugin(factory);
    if (!plugin) {
        delete factory;
        return nullptr;
    }
    factory->getPluginCore()->attachPlugin(plugin);
    // Stored last, so nothing during construction calls the host.
    plugin->setHostCallback(audioMaster);
    return plugin;
}

// Members initialise in the order the class declares them, and m_presetManager is reached through
// m_core, so m_core has to stay declared before it.
Vst2Plugin::Vst2Plugin(PluginFactory* factory)
    : AudioEffectX(nullptr, factory->pp.numPrograms, factory->pp.numParams)
    , m_pluginProperties(factory->pp)
    , m_parameters(&factory->parameters)
    , m_core(factory->getPluginCore())
    , m_dsp(factory->getDsp())
    , m_presetManager(&m_core->getPresetManager())
    , m_factory(factory)
{
    programsAreChunks(true);
    setNumInputs(m_pluginProperties.numInputs);
    setNumOutputs(m_pluginProperties.numOutputs);
    canProcessReplacing(true);
    isSynth(m_pluginProperties.isSynth);
    setUniqueID(m_pluginProperties.uniqueId);
}

Vst2Plugin::~Vst2Plugin()
{
    // The base class lets go of the editor before it is deleted, so getEditor never returns a
    // dangling pointer. The factory goes last because m_core, still used one line earlier, belongs
    // to it.
    AEffEditor* editor = getEditor();
    setEditor(nullptr);
    delete editor;
    m_core->setEditorCore(nullptr);
    delete m_factory;
}

void Vst2Plugin::createEditor(EditorCore* editor)
{
    setEditor(new VstEditor(this, editor));
}

void Vst2Plugin::setProgram(VstInt32) {}

void Vst2Plugin::setProgramName(const char*) {}

void Vst2Plugin::getProgramName(char* name)
{
    copyLimitedText(name, m_presetManager->getCurrentProgramName().c_str(), kVstMaxProgNameLen - 1);
}

bool Vst2Plugin::getProgramNameIndexed(VstInt32, VstInt32, char* text)
{
    // Category and index are ignored: whichever program is asked for, the current one's name is
    // the answer.
    getProgramName(text);
    return true;
}

bool Vst2Plugin::copyProgram(VstInt32)
{
    return false;
}

void Vst2Plugin::setParameter(VstInt32 index, float value)
{
    // The check stays on in release builds, so a bad index aborts here instead of becoming a huge
    // size_t.
    QUORIN_ASSERT(isParameterIndex(index));
    m_core->setParameter(size_t(index), value, PARAM_FROM_HOST);
}

void Vst2Plugin::setParameterAutomated(VstInt32 index, float value)
{
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

float Vst2Plugin::getParameter(VstInt32 index)
{
    QUORIN_ASSERT(isParameterIndex(index));
    // Read from the core's current program, not from the engine.
    return m_core->getCurrentProgram().getValue(size_t(index));
}

void Vst2Plugin::getParameterName(VstInt32 index, char* text)
{
    QUORIN_ASSERT(isParameterIndex(index));
    copyLimitedText(text, m_parameters->getName(size_t(index)).c_str(), kVstMaxParamStrLen);
}

void Vst2Plugin::getParameterLabel(VstInt32 index, char* label)
{
    QUORIN_ASSERT(isParameterIndex(index));
    if (m_parameters->isLabelFromDsp(size_t(index))) {
        m_dsp->getParameterLabel(size_t(index), label, kVstMaxParamStrLen);
        // The engine writes this text itself, so the last byte is forced to zero; at most
        // kVstMaxParamStrLen - 1 characters remain.
        label[kVstMaxParamStrLen - 1] = '\0';
    } else {
        copyLimitedText(label, m_parameters->getUnit(size_t(index)).c_str(), kVstMaxParamStrLen);
    }
}

void Vst2Plugin::getParameterDisplay(VstInt32 index, char* text)
{
    QUORIN_ASSERT(isParameterIndex(index));
    m_dsp->getParameterDisplay(size_t(index), text, kVstMaxParamStrLen);
    text[kVstMaxParamStrLen - 1] = '\0';
}

VstInt32 Vst2Plugin::getChunk(void** data, bool)
{
    return m_core->getChunk(data);
}

VstInt32 Vst2Plugin::setChunk(void* data, VstInt32 byteSize, bool)
{
    // A negative size would turn into an enormous size_t in the cast below.
    QUORIN_ASSERT(byteSize >= 0);
    return m_core->setChunk(data, size_t(byteSize)) ? 1 : 0;
}

VstInt32 Vst2Plugin::processEvents(VstEvents* events)
{
    return m_core->getEngineHandOver().processEvents(events);
}

void Vst2Plugin::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    EngineHandOver& engine = m_core->getEngineHandOver();
    // Tempo and position are only worth asking for while the transport moves.
    const VstTimeInfo* transport = getTimeInfo(kVstTransportChanged | kVstTransportPlaying);
    // The host may return time info while stopped, so the flags are tested as well as the pointer.
    if (transport && (transport->flags & (kVstTransportChanged | kVstTransportPlaying))) {
        // The engine's own values are the fallback. If the host marks only the tempo valid, the
        // block runs with the new tempo and the engine's present position.
        double ppqPos = m_dsp->getPpqPos();
        double tempo = m_dsp->getTempo();
        if (const VstTimeInfo* time = getTimeInfo(kVstPpqPosValid | kVstTempoValid)) {
            if (time->flags & kVstTempoValid)
                tempo = time->tempo;
            if (time->flags & kVstPpqPosValid)
                ppqPos = time->ppqPos;
        }
        engine.processBlockWithTime(inputs, outputs, sampleFrames, ppqPos, tempo);
    } else {
        engine.processBlock(inputs, outputs, sampleFrames);
    }
}

void Vst2Plugin::setSampleRate(float sampleRate)
{
    AudioEffectX::setSampleRate(sampleRate);
    m_core->getEngineHandOver().setSampleRate(sampleRate);
}

void Vst2Plugin::resume()
{
    // Asks the host for events before the engine starts again.
    wantEvents(1);
    m_core->getEngineHandOver().resume();
}

void Vst2Plugin::suspend()
{
    m_core->getEngineHandOver().suspend();
}

bool Vst2Plugin::getOutputProperties(VstInt32 index, VstPinProperties* properties)
{
    if (index < 0 || index > 5)
        return false;
    properties->flags = kVstPinIsActive;
    // Outputs 0 and 1 are flagged as stereo, 2 to 5 only as active; other indices are refused
    // above.
    if (index < 2)
        properties->flags |= kVstPinIsStereo;
    copyLimitedText(properties->label, m_pluginProperties.productCode, kVstMaxLabelLen - 1);
    copyLimitedText(properties->shortLabel, m_pluginProperties.productCode, kVstMaxShortLabelLen - 1);
    return true;
}

bool Vst2Plugin::getEffectName(char* name)
{
    copyLimitedText(name, m_pluginProperties.effectName, kVstMaxEffectNameLen);
    return true;
}

bool Vst2Plugin::getProductString(char* text)
{
    copyLimitedText(text, m_pluginProperties.effectName, kVstMaxProductStrLen);
    return true;
}

bool Vst2Plugin::getVendorString(char* text)
{
    copyLimitedText(text, VENDOR, kVstMaxVendorStrLen);
    return true;
}

VstInt32 Vst2Plugin::canDo(const char* text)
{
    static const char* const answeredYes[] = { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo" };
    for (const char* yes : answeredYes) {
        if (std::strcmp(text, yes) == 0)
            return 1;
    }
    // In VST 2, -1 is a definite no, while 0 would mean "don't know".
    return -1;
}
