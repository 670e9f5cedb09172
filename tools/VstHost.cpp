/*
 * Loads one plug-in library, drives its effect and answers the calls the plug-in makes back.
 * Control runs both ways: typed methods mostly go out through dispatch, while hostCallback finds
 * the owning VstHost from two words in the effect record and hands the call to answer. Until load
 * has stamped those words, calls get answerWithoutInstance. Transport, call log and window-size
 * replies sit behind m_mutex, which is not held while plug-in code runs, so a callback made from
 * inside a host call can take it. The record getters need a successful load first.
 */
#include "tools/VstHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Host {

namespace {

// Far beyond every limit of the interface: a plug-in that ignores the limit
// still writes into memory of ours, and the overlong text shows in tests.
constexpr size_t kTextBufferSize = 512;

// A feature name the plug-in asks about is read no further than this, so an
// unterminated one cannot run on.
constexpr size_t kFeatureTextCapacity = 128;

const char* const kHostVendor = "Quorin";
const char* const kHostProduct = "vsthost";
constexpr VstInt32 kHostVendorVersion = 1;

// What this host can do; any other feature is "don't know".
const char* const kHostCapabilities[] = {
    "sendVstEvents",   "sendVstMidiEvent", "sendVstTimeInfo",  "receiveVstEvents",
    "receiveVstMidiEvent", "sizeWindow",   "startStopProcess", "acceptIOChanges",
};

std::string boundedText(const char* text, size_t capacity)
{
    return std::string(text, vst_strnlen(text, capacity));
}

// The effect record keeps two host words; this host stores itself in both,
// the second inverted, so an effect it did not register is never mistaken for one.
VstIntPtr invertedPointer(const void* pointer)
{
    // A value never equals its own complement, so a record with both words zero, or with one value
    // in both, does not match.
    return VstIntPtr(~reinterpret_cast<std::uintptr_t>(pointer));
}

} // namespace

VstHost::VstHost() = default;

VstHost::~VstHost()
{
    // effClose runs code inside the library, so the effect must go before the library is released.
    close();
    releaseLibrary();
}

void VstHost::releaseLibrary()
{
    if (m_library)
        dlclose(m_library);
    // Clearing the handle makes a second release do nothing.
    m_library = nullptr;
}

bool VstHost::load(const std::string& path)
{
    // A host can be loaded again: the earlier effect is closed first, and m_effect stays null on
    // each failure below, so isLoaded then reports false.
    close();
    releaseLibrary();
    m_error.clear();
    m_path = path;
    // "/opt/fx/a.so" gives the directory "/opt/fx", and a bare "a.so" gives ".".
    const size_t slash = path.find_last_of('/');
    m_directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash);

    // RTLD_NODELETE keeps the code mapped after dlclose: plug-ins that leave a
    // thread or an exit handler behind would otherwise jump into unmapped
    // memory, and leak reports stay readable.
    // A bare file name means the file here, not a search through the library path.
    const std::string file = slash == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves the library's functions here, so a missing symbol fails the load with a
    // message instead of stopping a later call. RTLD_LOCAL keeps its symbols from serving
    // libraries loaded afterwards.
    m_library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_library) {
        // Reading dlerror also clears it, so the message is fetched once and kept.
        const char* reason = dlerror();
        m_error = "cannot load " + path + ": " + (reason ? reason : "unknown error");
        return false;
    }
    void* entry = dlsym(m_library, "VSTPluginMain");
    if (!entry)
        entry = dlsym(m_library, "main");
    if (!entry) {
        m_error = path + " exports neither VSTPluginMain nor main";
        releaseLibrary();
        return false;
    }
    auto pluginMain = reinterpret_cast<VstPluginMainProc>(entry);
    // The plug-in may call the host while it builds its effect. m_effect is still null then, so
    // those calls get the answers without an instance and do not enter the call log.
    AEffect* effect = pluginMain(hostCallback);
    if (!effect) {
        m_error = path + " gave no effect";
        releaseLibrary();
        return false;
    }
    if (effect->magic != kEffectMagic || !effect->dispatcher) {
        m_error = path + " gave an effect without the VST magic number";
        releaseLibrary();
        return false;
    }
    // fromEffect needs both words and m_effect to agree, so this host is found only once all three
    // are set.
    effect->resvd1 = reinterpret_cast<VstIntPtr>(this);
    effect->resvd2 = invertedPointer(this);
    m_effect = effect;
    return true;
}

VstHost* VstHost::fromEffect(AEffect* effect)
{
    // The stored address is followed only after the second word confirms it.
    if (!effect || effect->resvd1 == 0 || effect->resvd2 != invertedPointer(reinterpret_cast<void*>(effect->resvd1)))
        return nullptr;
    auto* host = reinterpret_cast<VstHost*>(effect->resvd1);
    // A copy of the record carries the same two words but sits at another address, so this
    // comparison turns it away.
    return host->m_effect == effect ? host : nullptr;
}

// The interface takes a plain function pointer with no user data, hence a static method that
// recovers its object from the effect.
VstIntPtr VstHost::hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt)
{
    if (VstHost* host = fromEffect(effect))
        return host->answer(opcode, index, value, ptr, opt);
    return answerWithoutInstance(opcode, index, value, ptr, opt);
}

// Holds the replies that need no instance state. It also serves answer as the fallback for opcodes
// not handled there, so a reply added here reaches both paths.
VstIntPtr VstHost::answerWithoutInstance(VstInt32 opcode, VstInt32 /*index*/, VstIntPtr /*value*/, void* ptr,
                                         float /*opt*/)
{
    switch (opcode) {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterCurrentId:
        return 0;
    case audioMasterGetVendorString:
        if (ptr)
            vst_strncpy(static_cast<char*>(ptr), kHostVendor, kVstMaxVendorStrLen);
        return ptr ? 1 : 0;
    case audioMasterGetProductString:
        if (ptr)
            vst_strncpy(static_cast<char*>(ptr), kHostProduct, kVstMaxProductStrLen);
        return ptr ? 1 : 0;
    case audioMasterGetVendorVersion:
        return kHostVendorVersion;
    case audioMasterGetLanguage:
        return 1; // English
    case audioMasterCanDo: {
        if (!ptr)
            return 0;
        const std::string feature = boundedText(static_cast<const char*>(ptr), kFeatureTextCapacity);
        // The name must match in full, including case; an unlisted feature gives 0.
        for (const char* capability : kHostCapabilities)
            if (feature == capability)
                return 1;
        return 0;
    }
    default:
        return 0;
    }
}

void VstHost::record(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt, std::string text)
{
    // std::mutex is not recursive, so a caller must not hold m_mutex when it calls record.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(HostCall{opcode, index, value, opt, std::move(text)});
}

VstIntPtr VstHost::answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    // Handled before the logging, because plug-ins may ask for the time in each block and would
    // swell the log; fillTimeInfo counts these requests instead.
    if (opcode == audioMasterGetTime)
        return reinterpret_cast<VstIntPtr>(fillTimeInfo(value));

    std::string text;
    if (opcode == audioMasterCanDo && ptr)
        text = boundedText(static_cast<const char*>(ptr), kFeatureTextCapacity);
    // Logged before the switch, whose cases take m_mutex themselves.
    record(opcode, index, value, opt, text);

    switch (opcode) {
    case audioMasterCanDo:
        // This one feature has a settable reply, so it must be caught before the fixed capability
        // list, which would give 1.
        if (text == "sizeWindow") {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_sizeWindowCanDo;
        }
        return answerWithoutInstance(opcode, index, value, ptr, opt);
    case audioMasterSizeWindow: {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sizeWindowAnswer;
    }
    // These notices are acknowledged and have no effect beyond their log entry.
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterUpdateDisplay:
    case audioMasterIOChanged:
    case audioMasterNeedIdle:
        return 1;
    case audioMasterWantMidi: {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wantsMidi = true;
        return 1;
    }
    // Events the plug-in sends out are not read or kept; the reply only tells whether a list was
    // passed.
    case audioMasterProcessEvents:
        return ptr ? 1 : 0;
    case audioMasterGetSampleRate:
        // The reply is an integer, so a fractional rate loses its fraction here; the time info
        // carries the full double.
        return VstIntPtr(m_sampleRate);
    case audioMasterGetBlockSize:
        return m_blockSize;
    case audioMasterGetCurrentProcessLevel:
        // The level follows the running block, not the calling thread: a call from another thread
        // during processReplacing also gets the realtime level.
        return m_processing ? kVstProcessLevelRealtime : kVstProcessLevelUser;
    case audioMasterGetAutomationState:
        return kVstAutomationOff;
    case audioMasterGetDirectory:
        // Points into m_directory, so a later load or the end of this host makes the address
        // invalid.
        return reinterpret_cast<VstIntPtr>(m_directory.c_str());
    default:
        return answerWithoutInstance(opcode, index, value, ptr, opt);
    }
}

void VstHost::setSizeWindowAnswers(VstIntPtr canDo, VstIntPtr sizeWindow)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sizeWindowCanDo = canDo;
    m_sizeWindowAnswer = sizeWindow;
}

// Fills one record owned by the host and returns its address. The next request overwrites the
// contents, so a plug-in that needs older values must copy them.
VstTimeInfo* VstHost::fillTimeInfo(VstIntPtr filter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_timeInfoRequests;
    VstTimeInfo& info = m_timeInfo;
    info = VstTimeInfo{};
    info.samplePos = m_transport.samplePosition;
    info.sampleRate = m_sampleRate;
    info.tempo = m_transport.tempoBpm;
    // Seconds times quarters per second: sample 66150 at 44100 Hz and 120 BPM is 1.5 s, or 3
    // quarters.
    info.ppqPos = m_transport.samplePosition / m_sampleRate * m_transport.tempoBpm / 60.0;
    // Bar length in quarter notes: 4/4 gives 4, 6/8 gives 3. Raising the denominator to at least 1
    // prevents a division by zero.
    const double quartersPerBar =
        4.0 * m_transport.timeSignatureNumerator / std::max(1, m_transport.timeSignatureDenominator);
    // In 4/4, position 9.5 lies in the bar that starts at quarter 8.
    info.barStartPos = std::floor(info.ppqPos / quartersPerBar) * quartersPerBar;
    info.timeSigNumerator = m_transport.timeSignatureNumerator;
    info.timeSigDenominator = m_transport.timeSignatureDenominator;
    // These fields are filled whatever the filter asks for; only the clock time below depends on
    // it.
    info.flags = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid;
    if (filter & kVstNanosValid) {
        info.nanoSeconds = double(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
        info.flags |= kVstNanosValid;
    }
    if (m_transport.playing)
        info.flags |= kVstTransportPlaying;
    // The mark stays up until processReplacing ends, so repeated requests within one block all see
    // the change.
    if (m_transportChanged)
        info.flags |= kVstTransportChanged;
    return &info;
}

// ---------------------------------------------------------------- life cycle

VstIntPtr VstHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    // Without an effect the result is 0, so typed calls built on this do nothing before load or
    // after close.
    return m_effect ? m_effect->dispatcher(m_effect, opcode, index, value, ptr, opt) : 0;
}

void VstHost::open()
{
    dispatch(effOpen);
}

void VstHost::setSampleRate(double sampleRate)
{
    // Stored before the dispatch, so a plug-in that asks for the rate while handling it gets the
    // new one. The interface carries a float; the host keeps the double.
    m_sampleRate = sampleRate;
    dispatch(effSetSampleRate, 0, 0, nullptr, float(sampleRate));
}

void VstHost::setBlockSize(VstInt32 blockSize)
{
    m_blockSize = blockSize;
    dispatch(effSetBlockSize, 0, blockSize);
}

void VstHost::resume()
{
    dispatch(effMainsChanged, 0, 1);
}

void VstHost::suspend()
{
    dispatch(effMainsChanged, 0, 0);
}

VstIntPtr VstHost::startProcess()
{
    return dispatch(effStartProcess);
}

VstIntPtr VstHost::stopProcess()
{
    return dispatch(effStopProcess);
}

void VstHost::close()
{
    if (!m_effect)
        return;
    AEffect* effect = m_effect;
    // m_effect is still set during effClose, so calls the plug-in makes while closing reach this
    // host.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    // The record belonged to the plug-in and is gone now.
    m_effect = nullptr;
}

VstIntPtr VstHost::processEvents(VstEvents* events)
{
    return dispatch(effProcessEvents, 0, 0, events);
}

void VstHost::processReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    // An effect without processReplacing leaves the output buffers as the caller filled them.
    if (!m_effect || !m_effect->processReplacing)
        return;
    m_processing = true;
    m_effect->processReplacing(m_effect, inputs, outputs, frames);
    m_processing = false;
    // The lock is taken only after the plug-in returns, since a time request made inside the block
    // needs the same mutex.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transportChanged = false;
}

// ---------------------------------------------------------------- parameters and texts

std::string VstHost::textRequest(VstInt32 opcode, VstInt32 index, VstIntPtr value, VstIntPtr* answer)
{
    // A plug-in that ignores the request leaves the zeros, which read back as an empty string.
    char buffer[kTextBufferSize] = {};
    const VstIntPtr result = dispatch(opcode, index, value, buffer);
    if (answer)
        *answer = result;
    return boundedText(buffer, sizeof buffer);
}

float VstHost::getParameter(VstInt32 index)
{
    // Parameter values travel through function pointers in the effect record, not through the
    // dispatcher.
    return m_effect ? m_effect->getParameter(m_effect, index) : 0.0f;
}

void VstHost::setParameter(VstInt32 index, float value)
{
    if (m_effect)
        m_effect->setParameter(m_effect, index, value);
}

std::string VstHost::parameterName(VstInt32 index)
{
    return textRequest(effGetParamName, index);
}

std::string VstHost::parameterLabel(VstInt32 index)
{
    return textRequest(effGetParamLabel, index);
}

std::string VstHost::parameterDisplay(VstInt32 index)
{
    return textRequest(effGetParamDisplay, index);
}

bool VstHost::canBeAutomated(VstInt32 index)
{
    return dispatch(effCanBeAutomated, index) != 0;
}

std::string VstHost::effectName()
{
    return textRequest(effGetEffectName, 0);
}

std::string VstHost::vendorString()
{
    return textRequest(effGetVendorString, 0);
}

std::string VstHost::productString()
{
    return textRequest(effGetProductString, 0);
}

VstIntPtr VstHost::vendorVersion()
{
    return dispatch(effGetVendorVersion);
}

VstIntPtr VstHost::vstVersion()
{
    return dispatch(effGetVstVersion);
}

VstIntPtr VstHost::plugCategory()
{
    return dispatch(effGetPlugCategory);
}

VstIntPtr VstHost::canDo(const std::string& feature)
{
    std::string copy = feature; // the interface passes a char*
    return dispatch(effCanDo, 0, 0, copy.data());
}

VstIntPtr VstHost::numMidiInputChannels()
{
    return dispatch(effGetNumMidiInputChannels);
}

VstIntPtr VstHost::numMidiOutputChannels()
{
    return dispatch(effGetNumMidiOutputChannels);
}

bool VstHost::pinProperties(VstInt32 opcode, VstInt32 index, VstPinProperties& properties)
{
    // Starting from defaults keeps a refused pin from showing what the caller's record held
    // before.
    properties = VstPinProperties{};
    const bool known = dispatch(opcode, index, 0, &properties) != 0;
    // shortLabel may use all eight bytes: read it with vst_strnlen.
    properties.label[sizeof properties.label - 1] = '\0';
    return known;
}

bool VstHost::outputProperties(VstInt32 index, VstPinProperties& properties)
{
    return pinProperties(effGetOutputProperties, index, properties);
}

bool VstHost::inputProperties(VstInt32 index, VstPinProperties& properties)
{
    return pinProperties(effGetInputProperties, index, properties);
}

std::string VstHost::programName()
{
    return textRequest(effGetProgramName, 0);
}

bool VstHost::programNameIndexed(VstInt32 index, std::string& name)
{
    VstIntPtr answer = 0;
    // The name is replaced even when the plug-in answers 0, so callers must go by the return
    // value.
    name = textRequest(effGetProgramNameIndexed, index, 0, &answer);
    return answer != 0;
}

void VstHost::setProgram(VstInt32 program)
{
    // The program number travels in value; index stays 0.
    dispatch(effSetProgram, 0, program);
}

VstIntPtr VstHost::program()
{
    return dispatch(effGetProgram);
}

std::vector<std::uint8_t> VstHost::getChunk(bool isProgram)
{
    // The plug-in supplies the address of its own memory. The bytes are copied at once, so the
    // result does not depend on how long that memory lives.
    void* data = nullptr;
    const VstIntPtr size = dispatch(effGetChunk, isProgram ? 1 : 0, 0, &data);
    if (!data || size <= 0)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

VstIntPtr VstHost::setChunk(const std::vector<std::uint8_t>& data, bool isProgram)
{
    // The plug-in may keep reading while it parses: hand it a copy of ours.
    std::vector<std::uint8_t> copy = data;
    // data() of an empty vector may be null; the extra byte gives the plug-in a real address while
    // the size passed on is still 0.
    if (copy.empty())
        copy.push_back(0);
    return dispatch(effSetChunk, isProgram ? 1 : 0, VstIntPtr(data.size()), copy.data());
}

// ---------------------------------------------------------------- transport and records

void VstHost::setTempo(double bpm)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transport.tempoBpm = bpm;
    // Marks a change even when the tempo is the same as before, unlike setPlaying, which compares
    // first.
    m_transportChanged = true;
}

void VstHost::setPlaying(bool playing)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_transport.playing != playing)
        m_transportChanged = true;
    m_transport.playing = playing;
}

void VstHost::setSamplePosition(double samplePosition)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Does not mark a transport change: the position moves with each block of a render, and the
    // mark would then never go down.
    m_transport.samplePosition = samplePosition;
}

Transport VstHost::transport() const
{
    // The copy is made under the lock, so its fields belong to one moment.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transport;
}

std::vector<HostCall> VstHost::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<HostCall> VstHost::callsWithOpcode(VstInt32 opcode) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<HostCall> matching;
    for (const HostCall& call : m_calls)
        if (call.opcode == opcode)
            matching.push_back(call);
    return matching;
}

void VstHost::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
    // The request counter restarts together with the log, while m_wantsMidi keeps its value.
    m_timeInfoRequests = 0;
}

int VstHost::timeInfoRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timeInfoRequests;
}

bool VstHost::wantsMidi() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_wantsMidi;
}

} // namespace Host
