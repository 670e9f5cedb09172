#pragma once
// How state changes reach the engine while the audio thread renders, without
// the audio thread ever waiting or allocating.
//
// One token says who may touch the engine's state: the audio thread holds it
// for each block; any other thread holds it only while it changes the engine.
//
// - Single values (host automation from any thread, editor moves) never block:
//   each parameter has a slot (value and a change count). While the audio
//   thread is rendering, the values wait in their slots and the audio thread
//   applies every changed slot before its next block, so they land between
//   two blocks. While nothing renders, the caller applies them at once.
// - Whole programs, suspend, resume and rate changes take the token: the
//   caller waits (at most for the block in progress), applies the change
//   whole, and gives the token back. So the audio thread sees a program
//   change entirely or not at all, always between two samples.
// - A block that finds the token taken cannot touch the engine: it writes
//   silence and keeps its MIDI events for the start of the next block. That
//   only happens when a whole-program change is being applied, which resets
//   the voices and fades in anyway. A suspend drops the kept events.
//
// Calls that come back into the hand-over from inside a change (a rate change
// re-sending the program) run directly on the thread that holds the token.

#include "Frameworks/Core/ApplyMode.h"
#include "Sdk/vst2/VstAbi.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

class DspEngine;
class Program;

class EngineHandOver {
public:
    static constexpr int32_t MAX_CARRIED_EVENTS = 256;
    static constexpr int32_t MAX_COMBINED_EVENTS = 2048;

    EngineHandOver(DspEngine& engine, size_t numParams);
    ~EngineHandOver();
    EngineHandOver(const EngineHandOver&) = delete;
    EngineHandOver& operator=(const EngineHandOver&) = delete;

    // ---- any thread; never blocks
    void setParameter(size_t index, float value);

    // ---- threads other than the audio thread; wait for the block in progress
    // onProgramChange, then every value of the program's active set.
    void applyProgram(const Program& program, ApplyMode mode);
    void resume();
    void suspend();
    void setSampleRate(double sampleRate);

    // ---- the audio thread
    int32_t processEvents(const VstEvents* events);
    void processBlock(float** inputs, float** outputs, int32_t sampleFrames);
    void processBlockWithTime(float** inputs, float** outputs, int32_t sampleFrames, double ppqPos, double tempo);

    // Blocks that had to be silent because a change held the engine.
    uint64_t getSkippedBlocks() const { return m_skippedBlocks.load(std::memory_order_relaxed); }

private:
    class TokenHolder;

    bool tryTakeToken();
    void takeToken();
    void releaseToken();
    // Releases, then applies values that came in while the token was held
    // when no block is coming to apply them.
    void releaseAndCatchUp();
    bool holdsToken() const;
    bool isAudioRunning() const;
    void applyPendingValues();
    void renderBlock(float** inputs, float** outputs, int32_t sampleFrames, bool timed, double ppqPos, double tempo);
    void silenceBlock(float** outputs, int32_t sampleFrames);
    const VstEvents* takeEventsForBlock();
    void carryEvents(const VstEvents* events, uint32_t suspends);

    DspEngine& m_engine;
    const size_t m_numParams;

    std::atomic<bool> m_token { false };
    std::atomic<std::thread::id> m_tokenOwner {};

    // Value slots; the change count is published after the value (release).
    std::unique_ptr<std::atomic<float>[]> m_values;
    std::unique_ptr<std::atomic<uint32_t>[]> m_changeCounts;
    // Owned by the token holder: the count last applied per slot.
    std::unique_ptr<uint32_t[]> m_appliedCounts;
    // Values posted and values seen by the last application, over all slots.
    std::atomic<uint64_t> m_posted { 0 };
    std::atomic<uint64_t> m_seen { 0 };

    // Audio thread timing, to tell whether blocks are coming.
    std::atomic<int64_t> m_lastBlockStartNanos { INT64_MIN / 2 };
    std::atomic<int64_t> m_blockIntervalNanos { 0 };
    std::atomic<std::thread::id> m_audioThread {};
    std::atomic<bool> m_rendering { false };
    std::atomic<uint64_t> m_skippedBlocks { 0 };

    // The host's list for the next block (written and read on the audio
    // thread, but a host may send it from elsewhere), and (audio thread only) the MIDI
    // events of a silent block, replayed at the start of the next one.
    std::atomic<const VstEvents*> m_pendingEvents { nullptr };
    VstMidiEvent m_carried[MAX_CARRIED_EVENTS];
    int32_t m_numCarried = 0;
    // Suspends so far, and their count when the carried events were kept.
    std::atomic<uint32_t> m_suspends { 0 };
    uint32_t m_carriedSuspends = 0;
    struct CombinedEvents {
        int32_t numEvents;
        VstIntPtr reserved;
        VstEvent* events[MAX_COMBINED_EVENTS];
    };
    CombinedEvents m_combined;
};
