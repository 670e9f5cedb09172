/*
 * Declares the C types and numbers through which a host and a plug-in in one process talk to each
 * other. The plug-in's entry function takes the host's callback and returns an AEffect; from then
 * on the host calls through the function pointers in that record, and the plug-in calls back
 * through the callback. Both directions share one argument shape, and the opcode decides what
 * index, value, ptr, opt and the result mean. The event, time, pin and parameter records travel
 * behind ptr or come back as a result. Small helpers build four-character codes and handle text in
 * fixed-size buffers.
 */
#pragma once
// The VST 2.4 binary interface as a Linux x86_64 host and plug-in see it:
// the effect record, the opcodes in both directions, events, time info, pin
// properties and the editor rectangle. Layouts are natural alignment (LP64);
// the static_asserts below pin every offset a host reads, so a field moved by
// mistake fails the build instead of a host.
//
// The names are the conventional ones, so code reads like any other VST 2
// plug-in or host; everything lives at global scope because it is a C ABI.

#include <cstddef>
#include <cstdint>

using VstInt16 = std::int16_t;
using VstInt32 = std::int32_t;
using VstIntPtr = std::intptr_t;

struct AEffect;

extern "C" {
using audioMasterCallback = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt);
using AEffectDispatcherProc = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          VstInt32 sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, VstInt32 index, float value);
using AEffectGetParameterProc = float (*)(AEffect* effect, VstInt32 index);
using VstPluginMainProc = AEffect* (*)(audioMasterCallback host);
}

// Four-character codes put the first character in the most significant byte.
constexpr VstInt32 vstFourCC(char a, char b, char c, char d)
{
    // Each character passes through uint8_t first: plain char is signed on x86_64, so a code above
    // 0x7F would otherwise spread its sign bit over the characters to its left. For example 0xE9
    // stays 0x000000E9 instead of becoming 0xFFFFFFE9.
    return VstInt32((std::uint32_t(std::uint8_t(a)) << 24) | (std::uint32_t(std::uint8_t(b)) << 16)
                    | (std::uint32_t(std::uint8_t(c)) << 8) | std::uint32_t(std::uint8_t(d)));
}

constexpr VstInt32 kEffectMagic = vstFourCC('V', 's', 't', 'P'); // 0x56737450
constexpr VstInt32 kVstVersion = 2400;

// ---------------------------------------------------------------- effect record

struct AEffect {
    // Four bytes of padding follow, because the pointer after it needs an address divisible by
    // eight; that puts dispatcher at offset 8.
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process; // accumulating, deprecated; still set, some hosts call it
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    void* object; // the plug-in's own instance
    void* user;   // the host's; some hosts write here, so the plug-in keeps nothing in it
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    // Fills the record up to 192 bytes: 136 + 56. A new member would have to be taken out of this
    // space, or the size check fails.
    char future[56];
};

static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, future) == 136);
static_assert(sizeof(AEffect) == 192);

enum VstAEffectFlags : VstInt32 {
    // The flags are single bits joined with OR. The bit positions belong to the interface, so the
    // gaps, such as bits 1 to 3, are not free for new flags.
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// ---------------------------------------------------------------- opcodes, host -> plug-in

enum AEffectOpcodes : VstInt32 {
    // Only the first value is written out and the rest count up from it, so each name must keep
    // its place, including those a plug-in ignores. Removing one line would lower the opcodes
    // after it by one, and the host's calls would land in the wrong case.
    effOpen = 0,
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effGetVu,
    effSetSampleRate, // 10
    effSetBlockSize,
    effMainsChanged,
    // ptr is an ERect**: the plug-in stores the address of a rectangle it owns, which therefore
    // has to outlive the call.
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effEditDraw,
    effEditMouse,
    effEditKey,
    effEditIdle,
    effEditTop, // 20
    effEditSleep,
    effIdentify,
    // ptr is a void** that receives the address of the plug-in's data, and the result is its size
    // in bytes; the memory stays the plug-in's.
    effGetChunk,
    effSetChunk,
    // ptr is a VstEvents list for the block processed next; the plug-in has to copy what it needs,
    // since the list is the host's.
    effProcessEvents,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategories,
    effGetProgramNameIndexed,
    effCopyProgram, // 30
    effConnectInput,
    effConnectOutput,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effGetCurrentPosition,
    effGetDestinationBuffer,
    effOfflineNotify,
    effOfflinePrepare,
    effOfflineRun, // 40
    effProcessVarIo,
    effSetSpeakerArrangement,
    effSetBlockSizeAndSampleRate,
    effSetBypass,
    effGetEffectName,
    effGetErrorText,
    effGetVendorString,
    effGetProductString,
    effGetVendorVersion,
    effVendorSpecific, // 50
    effCanDo,
    effGetTailSize,
    effIdle,
    effGetIcon,
    effSetViewPosition,
    effGetParameterProperties,
    effKeysRequired,
    effGetVstVersion,
    effEditKeyDown,
    effEditKeyUp, // 60
    effSetEditKnobMode,
    effGetMidiProgramName,
    effGetCurrentMidiProgram,
    effGetMidiProgramCategory,
    effHasMidiProgramsChanged,
    effGetMidiKeyName,
    effBeginSetProgram,
    effEndSetProgram,
    effGetSpeakerArrangement,
    effShellGetNextPlugin, // 70
    effStartProcess,
    effStopProcess,
    effSetTotalSampleToProcess,
    effSetPanLaw,
    effBeginLoadBank,
    effBeginLoadProgram,
    effSetProcessPrecision,
    effGetNumMidiInputChannels,
    effGetNumMidiOutputChannels, // 79
};
// These pin the running count at a few points: a line added or dropped ahead of one shifts its
// value and stops the build. Swapping names between two pinned points shifts nothing, so their
// order has to be kept by hand.
static_assert(effSetSampleRate == 10 && effGetChunk == 23 && effProcessEvents == 25 && effCanDo == 51);
static_assert(effGetParameterProperties == 56 && effGetVstVersion == 58 && effStartProcess == 71);
static_assert(effGetNumMidiOutputChannels == 79);

// ---------------------------------------------------------------- opcodes, plug-in -> host

enum AudioMasterOpcodes : VstInt32 {
    audioMasterAutomate = 0,
    audioMasterVersion,
    audioMasterCurrentId,
    audioMasterIdle,
    audioMasterPinConnected,
    // Keeps number 5 occupied so that audioMasterWantMidi stays 6.
    audioMasterUnused5,
    audioMasterWantMidi,
    // The result is the address of a VstTimeInfo, which is why the callback returns a
    // pointer-sized integer; it can be zero, so test it before reading.
    audioMasterGetTime,
    audioMasterProcessEvents,
    audioMasterSetTime,
    audioMasterTempoAt, // 10
    audioMasterGetNumAutomatableParameters,
    audioMasterGetParameterQuantization,
    audioMasterIOChanged,
    audioMasterNeedIdle,
    audioMasterSizeWindow,
    audioMasterGetSampleRate,
    audioMasterGetBlockSize,
    audioMasterGetInputLatency,
    audioMasterGetOutputLatency,
    audioMasterGetPreviousPlug, // 20
    audioMasterGetNextPlug,
    audioMasterWillReplaceOrAccumulate,
    audioMasterGetCurrentProcessLevel,
    audioMasterGetAutomationState,
    audioMasterOfflineStart,
    audioMasterOfflineRead,
    audioMasterOfflineWrite,
    audioMasterOfflineGetCurrentPass,
    audioMasterOfflineGetCurrentMetaPass,
    audioMasterSetOutputSampleRate, // 30
    audioMasterGetOutputSpeakerArrangement,
    audioMasterGetVendorString,
    audioMasterGetProductString,
    audioMasterGetVendorVersion,
    audioMasterVendorSpecific,
    audioMasterSetIcon,
    audioMasterCanDo,
    audioMasterGetLanguage,
    audioMasterOpenWindow,
    audioMasterCloseWindow, // 40
    audioMasterGetDirectory,
    audioMasterUpdateDisplay,
    audioMasterBeginEdit,
    audioMasterEndEdit,
    audioMasterOpenFileSelector,
    audioMasterCloseFileSelector,
    audioMasterEditFile,
    audioMasterGetChunkFile,
    audioMasterGetInputSpeakerArrangement, // 49
};
static_assert(audioMasterWantMidi == 6 && audioMasterGetTime == 7 && audioMasterSizeWindow == 15);
static_assert(audioMasterCanDo == 37 && audioMasterUpdateDisplay == 42 && audioMasterEndEdit == 44);

// ---------------------------------------------------------------- string limits
// Each counts characters without the terminator: the buffer is one byte longer.

enum VstStringLimits : VstInt32 {
    kVstMaxProgNameLen = 24,
    kVstMaxParamStrLen = 8,
    kVstMaxVendorStrLen = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32,
    kVstMaxNameLen = 64,
    kVstMaxLabelLen = 64,
    kVstMaxShortLabelLen = 8,
    kVstMaxCategLabelLen = 24,
    kVstMaxFileNameLen = 100,
};

// ---------------------------------------------------------------- events

enum VstEventTypes : VstInt32 {
    kVstMidiType = 1,
    kVstAudioType = 2,
    kVstVideoType = 3,
    kVstParameterType = 4,
    kVstTriggerType = 5,
    kVstSysExType = 6,
};

enum VstMidiEventFlags : VstInt32 {
    kVstMidiEventIsRealtime = 1 << 0,
};

// The first four members are the same in the MIDI and SysEx records, so a reader can look at type
// through a VstEvent pointer and then cast to the matching record.
struct VstEvent {
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames; // sample offset inside the block the event belongs to
    VstInt32 flags;
    char data[16];
};

struct VstMidiEvent {
    VstInt32 type; // kVstMidiType
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 noteLength;
    VstInt32 noteOffset;
    char midiData[4]; // status and up to two data bytes; the fourth is reserved
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

// Larger than a VstEvent: 48 bytes against 32. Copying it as a VstEvent would stop just before
// sysexDump, so look at type before choosing how much to copy.
struct VstMidiSysexEvent {
    VstInt32 type; // kVstSysExType
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 dumpBytes;
    VstIntPtr resvd1;
    // Points to dumpBytes bytes kept outside the record; a copy of the record still shares them.
    char* sysexDump;
    VstIntPtr resvd2;
};

// Declared with two slots; the real list holds numEvents pointers.
struct VstEvents {
    VstInt32 numEvents;
    VstIntPtr reserved;
    // Room for n events is offsetof(VstEvents, events) + n * 8 bytes: five events need 16 + 40 =
    // 56, while sizeof(VstEvents) gives 32 and covers only two.
    VstEvent* events[2];
};

static_assert(sizeof(VstEvent) == 32 && sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, midiData) == 24 && offsetof(VstMidiEvent, noteOffVelocity) == 29);
static_assert(offsetof(VstMidiSysexEvent, sysexDump) == 32 && sizeof(VstMidiSysexEvent) == 48);
static_assert(offsetof(VstEvents, events) == 16);

// ---------------------------------------------------------------- time info

enum VstTimeInfoFlags : VstInt32 {
    kVstTransportChanged = 1 << 0,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    // The valid bits tell which members of VstTimeInfo were filled in; a member whose bit is clear
    // must not be used.
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

struct VstTimeInfo {
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos; // quarter notes
    double tempo;  // beats per minute
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    VstInt32 flags;
};
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64 && offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstTimeInfo) == 88);

// ---------------------------------------------------------------- pins, parameters, categories

enum VstPinPropertiesFlags : VstInt32 {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

enum VstSpeakerArrangementType : VstInt32 {
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
};

struct VstPinProperties {
    // Here the limit is the whole array, terminator included, so a text can have 63 characters.
    // With vst_strncpy pass kVstMaxLabelLen - 1: passing 64 could put the terminator at index 64,
    // which is the first byte of flags.
    char label[kVstMaxLabelLen];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};
static_assert(offsetof(VstPinProperties, flags) == 64 && offsetof(VstPinProperties, shortLabel) == 72);
static_assert(sizeof(VstPinProperties) == 128);

enum VstParameterFlags : VstInt32 {
    kVstParameterIsSwitch = 1 << 0,
    kVstParameterUsesIntegerMinMax = 1 << 1,
    kVstParameterUsesFloatStep = 1 << 2,
    kVstParameterUsesIntStep = 1 << 3,
    kVstParameterSupportsDisplayIndex = 1 << 4,
    kVstParameterSupportsDisplayCategory = 1 << 5,
    kVstParameterCanRamp = 1 << 6,
};

struct VstParameterProperties {
    // The step, range and display members count only when the matching VstParameterFlags bit is
    // set in flags.
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[kVstMaxLabelLen];
    VstInt32 flags;
    VstInt32 minInteger;
    VstInt32 maxInteger;
    VstInt32 stepInteger;
    VstInt32 largeStepInteger;
    char shortLabel[kVstMaxShortLabelLen];
    VstInt16 displayIndex;
    VstInt16 category;
    VstInt16 numParametersInCategory;
    VstInt16 reserved;
    char categoryLabel[kVstMaxCategLabelLen];
    char future[16];
};
static_assert(offsetof(VstParameterProperties, flags) == 76 && offsetof(VstParameterProperties, categoryLabel) == 112);
static_assert(sizeof(VstParameterProperties) == 152);

enum VstPlugCategory : VstInt32 {
    kPlugCategUnknown = 0,
    kPlugCategEffect,
    kPlugCategSynth,
    kPlugCategAnalysis,
    kPlugCategMastering,
    kPlugCategSpacializer,
    kPlugCategRoomFx,
    kPlugSurroundFx,
    kPlugCategRestoration,
    kPlugCategOfflineProcess,
    kPlugCategShell,
    kPlugCategGenerator,
    // One past the last category, 12 here; a bound for loops and checks, not something a plug-in
    // reports.
    kPlugCategMaxCount,
};

enum VstProcessLevels : VstInt32 {
    kVstProcessLevelUnknown = 0,
    kVstProcessLevelUser,
    kVstProcessLevelRealtime,
    kVstProcessLevelPrefetch,
    kVstProcessLevelOffline,
};

enum VstAutomationStates : VstInt32 {
    kVstAutomationUnsupported = 0,
    kVstAutomationOff,
    kVstAutomationRead,
    kVstAutomationWrite,
    kVstAutomationReadWrite,
};

enum VstProcessPrecision : VstInt32 {
    kVstProcessPrecision32 = 0,
    kVstProcessPrecision64,
};

// ---------------------------------------------------------------- editor

struct ERect {
    // The vertical edge comes first: an editor 800 wide and 600 high is {0, 0, 600, 800}. Each
    // edge is a 16-bit number, so none can exceed 32767.
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};
static_assert(sizeof(ERect) == 8);

// A key as effEditKeyDown/Up deliver it: index = character, value = virtual key, opt = modifiers.
struct VstKeyCode {
    VstInt32 character = 0;
    unsigned char virt = 0;
    unsigned char modifier = 0;
};

enum VstModifierKey : unsigned char {
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,
    MODIFIER_CONTROL = 1 << 3,
};

enum VstKnobMode : VstInt32 {
    kCircularMode = 0,
    kRelativCircularMode,
    kLinearMode,
};

// ---------------------------------------------------------------- bounded text

// Copies at most maxLength characters and always terminates: dst holds maxLength + 1 bytes.
// A null source gives an empty text.
inline char* vst_strncpy(char* dst, const char* src, std::size_t maxLength)
{
    // The limit is tested before src is read, so src needs no terminator if maxLength characters
    // can be read. Unlike std::strncpy, the bytes after the terminator are left alone.
    std::size_t length = 0;
    if (src)
        while (length < maxLength && src[length] != '\0') {
            dst[length] = src[length];
            ++length;
        }
    // length is at most maxLength here, so this is the write that needs the extra byte.
    dst[length] = '\0';
    return dst;
}

// Appends as much of src as fits so that dst keeps at most maxLength characters.
inline char* vst_strncat(char* dst, const char* src, std::size_t maxLength)
{
    // Stops at maxLength even if dst has no terminator up to there; no room is then left and the
    // call below only writes the terminator at dst[maxLength].
    std::size_t length = 0;
    while (length < maxLength && dst[length] != '\0')
        ++length;
    // With "Cut" in dst, maxLength 8 and "off frequency" as src, five characters fit and dst
    // becomes "Cutoff f". A null src leaves the text as it was.
    vst_strncpy(dst + length, src, maxLength - length);
    return dst;
}

// Length of a text that may lack its terminator within capacity bytes.
inline std::size_t vst_strnlen(const char* text, std::size_t capacity)
{
    // A result equal to capacity means that no terminator was found; the byte at text[capacity] is
    // not read.
    std::size_t length = 0;
    while (length < capacity && text[length] != '\0')
        ++length;
    return length;
}
