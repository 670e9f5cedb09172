#pragma once
// A VST 2.4 host for one plug-in instance: loads a Linux .so, creates the
// effect through VSTPluginMain (or the legacy main), answers the plug-in's
// host calls and records them, and wraps the dispatcher in typed calls.
//
// The plug-in is outside code: every text it writes lands in a zeroed buffer
// far larger than the interface's limit and is read back only up to that
// buffer's end, so an unterminated or overlong text can neither overrun nor
// hide. The texts come back whole, so callers can check the limits.

#include "Sdk/vst2/VstAbi.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Host {

// One call the plug-in made into the host (audioMasterGetTime is only counted).
struct HostCall {
    VstInt32 opcode = 0;
    VstInt32 index = 0;
    VstIntPtr value = 0;
    float opt = 0.0f;
    std::string text; // audioMasterCanDo: the feature asked for
};

struct Transport {
    double tempoBpm = 120.0;
    VstInt32 timeSignatureNumerator = 4;
    VstInt32 timeSignatureDenominator = 4;
    bool playing = false;
    double samplePosition = 0.0;
};

class VstHost {
public:
    VstHost();
    ~VstHost(); // closes the effect (effClose) and releases the library
    VstHost(const VstHost&) = delete;
    VstHost& operator=(const VstHost&) = delete;

    // Loads the library and creates the effect. False with error() set when the
    // file cannot be loaded, has no entry point, or gives no valid effect.
    bool load(const std::string& path);
    const std::string& error() const { return m_error; }
    bool isLoaded() const { return m_effect != nullptr; }
    AEffect* effect() const { return m_effect; }
    const std::string& pluginPath() const { return m_path; }

    // ---- the effect record
    VstInt32 numPrograms() const { return m_effect->numPrograms; }
    VstInt32 numParams() const { return m_effect->numParams; }
    VstInt32 numInputs() const { return m_effect->numInputs; }
    VstInt32 numOutputs() const { return m_effect->numOutputs; }
    VstInt32 flags() const { return m_effect->flags; }
    VstInt32 uniqueID() const { return m_effect->uniqueID; }
    VstInt32 version() const { return m_effect->version; }
    bool hasFlag(VstInt32 flag) const { return (m_effect->flags & flag) != 0; }

    // ---- life cycle, in the order a host calls them
    void open();
    void setSampleRate(double sampleRate);
    void setBlockSize(VstInt32 blockSize);
    void resume();  // effMainsChanged 1
    void suspend(); // effMainsChanged 0
    VstIntPtr startProcess();
    VstIntPtr stopProcess();
    void close(); // effClose; the plug-in deletes itself

    double sampleRate() const { return m_sampleRate; }
    VstInt32 blockSize() const { return m_blockSize; }

    // ---- processing; the event list must stay alive until processReplacing returns
    VstIntPtr processEvents(VstEvents* events);
    void processReplacing(float** inputs, float** outputs, VstInt32 frames);

    // ---- parameters
    float getParameter(VstInt32 index);
    void setParameter(VstInt32 index, float value);
    std::string parameterName(VstInt32 index);
    std::string parameterLabel(VstInt32 index);
    std::string parameterDisplay(VstInt32 index);
    bool canBeAutomated(VstInt32 index);

    // ---- identity
    std::string effectName();
    std::string vendorString();
    std::string productString();
    VstIntPtr vendorVersion();
    VstIntPtr vstVersion();
    VstIntPtr plugCategory();
    VstIntPtr canDo(const std::string& feature);
    VstIntPtr numMidiInputChannels();
    VstIntPtr numMidiOutputChannels();
    // False when the plug-in refuses the pin.
    bool outputProperties(VstInt32 index, VstPinProperties& properties);
    bool inputProperties(VstInt32 index, VstPinProperties& properties);

    // ---- programs
    std::string programName();
    bool programNameIndexed(VstInt32 index, std::string& name);
    void setProgram(VstInt32 program);
    VstIntPtr program();

    // ---- chunks (index 0 bank, 1 program)
    std::vector<std::uint8_t> getChunk(bool isProgram);
    VstIntPtr setChunk(const std::vector<std::uint8_t>& data, bool isProgram);

    // Any opcode, for requests without a typed call.
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);

    // ---- transport the host reports through audioMasterGetTime
    void setTempo(double bpm);
    void setPlaying(bool playing);
    void setSamplePosition(double samplePosition);
    Transport transport() const;

    // ---- window sizing: the can-do answer for "sizeWindow" (1 yes, 0 don't
    // know, -1 no) and the answer to audioMasterSizeWindow; both 1 at first.
    void setSizeWindowAnswers(VstIntPtr canDo, VstIntPtr sizeWindow);

    // ---- what the plug-in asked of the host
    std::vector<HostCall> calls() const;
    std::vector<HostCall> callsWithOpcode(VstInt32 opcode) const;
    void clearCalls();
    int timeInfoRequests() const;
    bool wantsMidi() const;

    // The host callback; an effect this host did not create gets context-free answers.
    static VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt);

private:
    VstIntPtr answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    static VstIntPtr answerWithoutInstance(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    static VstHost* fromEffect(AEffect* effect);
    bool pinProperties(VstInt32 opcode, VstInt32 index, VstPinProperties& properties);
    // The text the plug-in wrote for the request; answer, when given, receives the dispatcher's result.
    std::string textRequest(VstInt32 opcode, VstInt32 index, VstIntPtr value = 0, VstIntPtr* answer = nullptr);
    VstTimeInfo* fillTimeInfo(VstIntPtr filter);
    void record(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt, std::string text = {});
    void releaseLibrary();

    void* m_library = nullptr;
    AEffect* m_effect = nullptr;
    std::string m_path;
    std::string m_directory;
    std::string m_error;
    double m_sampleRate = 44100.0;
    VstInt32 m_blockSize = 512;
    std::atomic<bool> m_processing{false};

    mutable std::mutex m_mutex; // the plug-in may call back from a thread of its own
    std::vector<HostCall> m_calls;
    int m_timeInfoRequests = 0;
    bool m_wantsMidi = false;
    VstIntPtr m_sizeWindowCanDo = 1;
    VstIntPtr m_sizeWindowAnswer = 1;
    Transport m_transport;
    bool m_transportChanged = true;
    VstTimeInfo m_timeInfo{};
};

} // namespace Host
