// A small plug-in on our VST 2 base classes whose output shows what the host
// did, so the host and the base classes can be tested against each other:
// - output 0 holds, at the frame of every note-on, its velocity / 127;
// - output 1 holds the song position in quarter notes at each frame, from the
//   host's time info (ppqPos and tempo), or -1 while the transport stops;
// - controller 20 makes an automation gesture on parameter 0 with value / 127,
//   controller 21 asks for a 300 x 200 window, controller 22 asks for a
//   display update; events of other types are ignored.
// Parameter 2 writes its name without a terminator, as broken plug-ins do.
// Built three times: with VSTPluginMain, with only the legacy main, and with
// neither.

#include "Sdk/vst2/AudioEffectX.h"

#include <cstring>
#include <vector>

namespace {

constexpr VstInt32 kProbeParameters = 4;
constexpr int kMaxEvents = 512;

class ProbePlugin : public AudioEffectX {
public:
    explicit ProbePlugin(audioMasterCallback host) : AudioEffectX(host, 1, kProbeParameters)
    {
        setUniqueID(vstFourCC('p', 'r', 'o', 'b'));
        setNumInputs(0);
        setNumOutputs(2);
        isSynth();
        programsAreChunks();
        canProcessReplacing();
        const char* initial = "probe-chunk";
        m_chunk.assign(initial, initial + std::strlen(initial));
    }

    void resume() override { wantEvents(); }

    void setParameter(VstInt32 index, float value) override { m_values[index] = value; }
    float getParameter(VstInt32 index) override { return m_values[index]; }
    void getParameterName(VstInt32 index, char* text) override
    {
        static const char* const names[] = {"Gain", "VeryLongParameterName", "", "Mix"};
        if (index == 2)
            std::memcpy(text, "UnterminatedNameXYZW", 20);
        else
            vst_strncpy(text, names[index], kVstMaxParamStrLen);
    }
    void getParameterDisplay(VstInt32 index, char* text) override { float2string(m_values[index], text); }
    void getParameterLabel(VstInt32 index, char* text) override { vst_strncpy(text, index == 0 ? "dB" : "", 8); }

    VstInt32 getChunk(void** data, bool) override
    {
        *data = m_chunk.data();
        return VstInt32(m_chunk.size());
    }
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool) override
    {
        const auto* bytes = static_cast<const char*>(data);
        m_chunk.assign(bytes, bytes + byteSize);
        return 1;
    }

    bool getEffectName(char* name) override { return vst_strncpy(name, "Probe", kVstMaxEffectNameLen) != nullptr; }
    bool getVendorString(char* text) override { return vst_strncpy(text, "Quorin tests", kVstMaxVendorStrLen) != nullptr; }
    bool getProductString(char* text) override { return vst_strncpy(text, "Probe", kVstMaxProductStrLen) != nullptr; }
    VstInt32 canDo(const char* text) override
    {
        return std::strcmp(text, "receiveVstEvents") == 0 || std::strcmp(text, "receiveVstMidiEvent") == 0 ? 1 : -1;
    }
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override
    {
        if (index < 0 || index >= 2)
            return false;
        vst_strncpy(properties->label, "Probe out", kVstMaxLabelLen - 1);
        properties->flags = kVstPinIsActive | kVstPinIsStereo;
        return true;
    }

    VstInt32 processEvents(VstEvents* events) override
    {
        m_eventCount = 0;
        for (VstInt32 i = 0; i < events->numEvents && m_eventCount < kMaxEvents; ++i)
            if (events->events[i] && events->events[i]->type == kVstMidiType)
                std::memcpy(&m_events[m_eventCount++], events->events[i], sizeof(VstMidiEvent));
        return 1;
    }

    void processReplacing(float**, float** outputs, VstInt32 frames) override
    {
        const VstTimeInfo* time = getTimeInfo(kVstPpqPosValid | kVstTempoValid);
        const bool playing = time && (time->flags & kVstTransportPlaying) && (time->flags & kVstPpqPosValid)
                             && (time->flags & kVstTempoValid);
        for (VstInt32 frame = 0; frame < frames; ++frame) {
            outputs[0][frame] = 0.0f;
            outputs[1][frame] =
                playing ? float(time->ppqPos + frame / double(getSampleRate()) * time->tempo / 60.0) : -1.0f;
        }
        for (int i = 0; i < m_eventCount; ++i)
            handle(m_events[i], outputs[0], frames);
        m_eventCount = 0; // the host's list is valid for this block only
    }

private:
    void handle(const VstMidiEvent& event, float* out, VstInt32 frames)
    {
        const int status = event.midiData[0] & 0xF0;
        const int first = event.midiData[1] & 0x7F;
        const int second = event.midiData[2] & 0x7F;
        if (status == 0x90 && second > 0 && event.deltaFrames >= 0 && event.deltaFrames < frames)
            out[event.deltaFrames] += float(second) / 127.0f;
        if (status != 0xB0)
            return;
        if (first == 20) {
            beginEdit(0);
            m_values[0] = float(second) / 127.0f;
            AudioEffect::setParameterAutomated(0, m_values[0]);
            endEdit(0);
        } else if (first == 21) {
            if (canHostDo("sizeWindow") == 1)
                sizeWindow(300, 200);
        } else if (first == 22) {
            updateDisplay();
        }
    }

    float m_values[kProbeParameters] = {0.5f, 0.25f, 0.0f, 1.0f};
    std::vector<char> m_chunk;
    VstMidiEvent m_events[kMaxEvents] = {};
    int m_eventCount = 0;
};

AEffect* createProbe(audioMasterCallback host)
{
    if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return (new ProbePlugin(host))->getAeffect();
}

} // namespace

#if defined(PROBE_WITHOUT_ENTRY)
// A library that is no plug-in: something to export, but no entry point.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain_(audioMasterCallback host)
{
    return createProbe(host);
}
#elif defined(PROBE_EXPORTS_MAIN_ONLY)
// The legacy entry name alone, given as an assembler name so the compiler's
// rules for a program's main do not apply.
extern "C" __attribute__((visibility("default"))) AEffect* probeLegacyMain(audioMasterCallback host) __asm__("main");
extern "C" AEffect* probeLegacyMain(audioMasterCallback host)
{
    return createProbe(host);
}
#else
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    return createProbe(host);
}
#endif
