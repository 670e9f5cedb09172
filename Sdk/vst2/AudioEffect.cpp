#include "Sdk/vst2/AudioEffect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// std::to_chars ignores the global locale, so a host that set a German
// LC_NUMERIC still sees "0.50", never "0,50".
void fixedToText(double value, int precision, char* text, VstInt32 maxLength)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) {
        vst_strncpy(text, "***", size_t(maxLength));
        return;
    }
    *result.ptr = '\0';
    vst_strncpy(text, buffer, size_t(maxLength));
}

// The entry points are called from the host's C code: an exception of a
// derived plug-in must end at them, answered with the fallback.
template <typename Call>
void guarded(Call&& call) noexcept
{
    try {
        call();
    } catch (...) {
    }
}

template <typename Result, typename Call>
Result guarded(Result fallback, Call&& call) noexcept
{
    try {
        return call();
    } catch (...) {
        return fallback;
    }
}

} // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : m_numPrograms(numPrograms)
    , m_numParams(numParams)
    , m_audioMaster(audioMaster)
{
    std::memset(&m_effect, 0, sizeof m_effect);
    m_effect.magic = kEffectMagic;
    m_effect.dispatcher = dispatchEffect;
    m_effect.process = processEffect;
    m_effect.setParameter = setParameterEffect;
    m_effect.getParameter = getParameterEffect;
    m_effect.numPrograms = numPrograms;
    m_effect.numParams = numParams;
    m_effect.numInputs = 1;
    m_effect.numOutputs = 2;
    m_effect.ioRatio = 1.0f;
    m_effect.object = this;
    m_effect.uniqueID = vstFourCC('N', 'o', 'E', 'f');
    m_effect.version = 1;
    m_effect.processReplacing = processReplacingEffect;
    m_effect.processDoubleReplacing = processDoubleReplacingEffect;
}

AudioEffect::~AudioEffect()
{
    delete m_editor;
}

// Text opcodes write into the host's buffer; clearing it first means a virtual
// that writes nothing still leaves a terminated, empty text.
char* AudioEffect::clearedText(void* ptr)
{
    char* text = static_cast<char*>(ptr);
    if (text)
        text[0] = '\0';
    return text;
}

AudioEffect* AudioEffect::fromAeffect(AEffect* effect)
{
    return effect ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

void AudioEffect::setFlag(VstInt32 flag, bool state)
{
    if (state)
        m_effect.flags |= flag;
    else
        m_effect.flags &= ~flag;
}

void AudioEffect::setEditor(AEffEditor* editor)
{
    m_editor = editor;
    setFlag(effFlagsHasEditor, editor != nullptr);
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return m_audioMaster ? m_audioMaster(&m_effect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getMasterVersion()
{
    return VstInt32(callHost(audioMasterVersion));
}

VstInt32 AudioEffect::getCurrentUniqueId()
{
    return VstInt32(callHost(audioMasterCurrentId));
}

void AudioEffect::masterIdle()
{
    callHost(audioMasterIdle);
}

void AudioEffect::processDoubleReplacing(double** /*inputs*/, double** outputs, VstInt32 sampleFrames)
{
    for (VstInt32 channel = 0; channel < m_effect.numOutputs; ++channel)
        for (VstInt32 frame = 0; frame < sampleFrames; ++frame)
            outputs[channel][frame] = 0.0;
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        delete this;
        return 1;
    case effSetProgram:
        if (value >= 0 && value < m_numPrograms)
            setProgram(VstInt32(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (ptr) {
            // The host's text may be longer than the limit or unterminated.
            char name[kVstMaxProgNameLen + 1];
            setProgramName(vst_strncpy(name, static_cast<const char*>(ptr), kVstMaxProgNameLen));
        }
        return 0;
    case effGetProgramName:
        if (char* text = clearedText(ptr))
            getProgramName(text);
        return 0;
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName: {
        char* text = clearedText(ptr);
        if (!text || !isParameterIndex(index))
            return 0;
        if (opcode == effGetParamLabel)
            getParameterLabel(index, text);
        else if (opcode == effGetParamDisplay)
            getParameterDisplay(index, text);
        else
            getParameterName(index, text);
        return 0;
    }
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(VstInt32(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effEditGetRect:
        if (!ptr)
            return 0;
        *static_cast<ERect**>(ptr) = nullptr;
        return m_editor && m_editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        return m_editor && m_editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (m_editor)
            m_editor->close();
        return 0;
    case effEditIdle:
        if (m_editor)
            m_editor->idle();
        return 0;
    case effIdentify:
        return vstFourCC('N', 'v', 'E', 'f');
    case effGetChunk:
        if (!ptr)
            return 0;
        *static_cast<void**>(ptr) = nullptr;
        return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        if (!ptr || value < 0 || value > VstIntPtr(INT32_MAX))
            return 0;
        return setChunk(ptr, VstInt32(value), index != 0);
    default:
        return 0;
    }
}

VstIntPtr AudioEffect::dispatchEffect(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                      float opt)
{
    AudioEffect* plugin = fromAeffect(effect);
    if (!plugin)
        return 0;
    return guarded(VstIntPtr(0), [&] { return plugin->dispatcher(opcode, index, value, ptr, opt); });
}

void AudioEffect::processEffect(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* plugin = fromAeffect(effect); plugin && sampleFrames > 0)
        guarded([&] { plugin->process(inputs, outputs, sampleFrames); });
}

void AudioEffect::processReplacingEffect(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* plugin = fromAeffect(effect); plugin && sampleFrames > 0)
        guarded([&] { plugin->processReplacing(inputs, outputs, sampleFrames); });
}

void AudioEffect::processDoubleReplacingEffect(AEffect* effect, double** inputs, double** outputs,
                                               VstInt32 sampleFrames)
{
    if (AudioEffect* plugin = fromAeffect(effect); plugin && sampleFrames > 0)
        guarded([&] { plugin->processDoubleReplacing(inputs, outputs, sampleFrames); });
}

void AudioEffect::setParameterEffect(AEffect* effect, VstInt32 index, float value)
{
    if (AudioEffect* plugin = fromAeffect(effect); plugin && plugin->isParameterIndex(index))
        guarded([&] { plugin->setParameter(index, value); });
}

float AudioEffect::getParameterEffect(AEffect* effect, VstInt32 index)
{
    AudioEffect* plugin = fromAeffect(effect);
    if (!plugin || !plugin->isParameterIndex(index))
        return 0.0f;
    return guarded(0.0f, [&] { return plugin->getParameter(index); });
}

// ---------------------------------------------------------------- value texts

void AudioEffect::dB2string(float value, char* text, VstInt32 maxLength)
{
    if (value <= 0.0f)
        vst_strncpy(text, "-oo", size_t(maxLength));
    else
        fixedToText(20.0 * std::log10(double(value)), 2, text, maxLength);
}

void AudioEffect::Hz2string(float samples, char* text, float sampleRate, VstInt32 maxLength)
{
    if (samples == 0.0f)
        vst_strncpy(text, "0", size_t(maxLength));
    else
        fixedToText(double(sampleRate) / double(samples), 2, text, maxLength);
}

void AudioEffect::ms2string(float samples, char* text, float sampleRate, VstInt32 maxLength)
{
    if (sampleRate <= 0.0f)
        vst_strncpy(text, "0", size_t(maxLength));
    else
        fixedToText(double(samples) * 1000.0 / double(sampleRate), 2, text, maxLength);
}

void AudioEffect::float2string(float value, char* text, VstInt32 maxLength)
{
    if (!std::isfinite(value)) {
        vst_strncpy(text, std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf"), size_t(maxLength));
        return;
    }
    // As many decimals as fit, so large values are not cut mid-number.
    const double magnitude = std::fabs(double(value));
    const int integerDigits = magnitude < 1.0 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::max(0, std::min(6, int(maxLength) - integerDigits - 1 - (value < 0 ? 1 : 0)));
    fixedToText(double(value), decimals, text, maxLength);
}

void AudioEffect::int2string(VstInt32 value, char* text, VstInt32 maxLength)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    vst_strncpy(text, buffer, size_t(maxLength));
}
