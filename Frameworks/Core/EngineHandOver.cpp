#include "Frameworks/Core/EngineHandOver.h"

#include "Frameworks/Core/DspEngine.h"
#include "Frameworks/PresetManager/Program.h"

#include <algorithm>
#include <cstring>

namespace {

int64_t nowNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A block is "coming" when the last one started within a few block intervals.
constexpr int64_t MIN_RUNNING_WINDOW_NANOS = 50'000'000;
constexpr int64_t MAX_RUNNING_WINDOW_NANOS = 1'000'000'000;

} // namespace

// Takes the token for the scope unless this thread already holds it.
class EngineHandOver::TokenHolder {
public:
    explicit TokenHolder(EngineHandOver& handOver) : m_handOver(handOver), m_owns(!handOver.holdsToken())
    {
        if (m_owns)
            m_handOver.takeToken();
    }
    ~TokenHolder()
    {
        if (m_owns)
            m_handOver.releaseAndCatchUp();
    }
    TokenHolder(const TokenHolder&) = delete;
    TokenHolder& operator=(const TokenHolder&) = delete;

private:
    EngineHandOver& m_handOver;
    bool m_owns;
};

EngineHandOver::EngineHandOver(DspEngine& engine, size_t numParams)
    : m_engine(engine)
    , m_numParams(numParams)
    , m_values(new std::atomic<float>[numParams])
    , m_changeCounts(new std::atomic<uint32_t>[numParams])
    , m_appliedCounts(new uint32_t[numParams])
{
    for (size_t i = 0; i < numParams; ++i) {
        m_values[i].store(0.0f, std::memory_order_relaxed);
        m_changeCounts[i].store(0, std::memory_order_relaxed);
        m_appliedCounts[i] = 0;
    }
    std::memset(m_carried, 0, sizeof m_carried);
    std::memset(&m_combined, 0, sizeof m_combined);
}

EngineHandOver::~EngineHandOver() = default;

bool EngineHandOver::tryTakeToken()
{
    // Sequentially consistent with the posting of values, so a value posted
    // while the token is taken is either seen by the holder or by the poster.
    if (m_token.exchange(true))
        return false;
    m_tokenOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return true;
}

void EngineHandOver::takeToken()
{
    // Only threads other than the audio thread wait, and at most for one block.
    while (!tryTakeToken())
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

void EngineHandOver::releaseToken()
{
    m_tokenOwner.store(std::thread::id(), std::memory_order_relaxed);
    m_token.store(false);
}

void EngineHandOver::releaseAndCatchUp()
{
    releaseToken();
    while (m_posted.load() != m_seen.load() && !isAudioRunning() && tryTakeToken()) {
        applyPendingValues();
        releaseToken();
    }
}

bool EngineHandOver::holdsToken() const
{
    return m_token.load(std::memory_order_acquire)
        && m_tokenOwner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

bool EngineHandOver::isAudioRunning() const
{
    if (m_rendering.load(std::memory_order_acquire))
        return true;
    const int64_t interval = m_blockIntervalNanos.load(std::memory_order_relaxed);
    const int64_t window = std::clamp(4 * interval, MIN_RUNNING_WINDOW_NANOS, MAX_RUNNING_WINDOW_NANOS);
    return nowNanos() - m_lastBlockStartNanos.load(std::memory_order_relaxed) < window;
}

void EngineHandOver::setParameter(size_t index, float value)
{
    if (index >= m_numParams)
        return;
    m_values[index].store(value, std::memory_order_relaxed);
    m_changeCounts[index].fetch_add(1);
    m_posted.fetch_add(1);
    // The host reads the value's text right after setting it: the engine
    // answers for it now, though the sound takes it only at the next block.
    m_engine.parameterPending(index, value);

    if (holdsToken()) {
        applyPendingValues();
        return;
    }
    // While blocks are coming the audio thread applies the value before its
    // next block; taking the token now could silence that block. The audio
    // thread itself (between blocks) may apply at once.
    const bool onAudioThread = m_audioThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
    if (isAudioRunning() && !onAudioThread)
        return;
    if (tryTakeToken()) {
        applyPendingValues();
        releaseAndCatchUp();
    }
}

void EngineHandOver::applyPendingValues()
{
    m_seen.store(m_posted.load());
    for (size_t i = 0; i < m_numParams; ++i) {
        const uint32_t count = m_changeCounts[i].load();
        if (count != m_appliedCounts[i]) {
            m_appliedCounts[i] = count;
            m_engine.setParameter(i, m_values[i].load(std::memory_order_relaxed));
            // A newer value posted meanwhile stays the one the texts show.
            if (m_changeCounts[i].load() != count)
                m_engine.parameterPending(i, m_values[i].load(std::memory_order_relaxed));
        }
    }
}

void EngineHandOver::applyProgram(const Program& program, ApplyMode mode)
{
    TokenHolder holder(*this);
    // Values that arrived before the program go first, so the program wins over them.
    applyPendingValues();
    m_engine.onProgramChange(program, mode);
    const size_t count = std::min(m_numParams, program.getNumValues());
    for (size_t i = 0; i < count; ++i)
        m_engine.setParameter(i, program.getValue(i));
}

void EngineHandOver::resume()
{
    TokenHolder holder(*this);
    applyPendingValues();
    m_engine.resume();
}

void EngineHandOver::suspend()
{
    {
        TokenHolder holder(*this);
        applyPendingValues();
        // A list the host gave but never rendered is not valid after the switch-off.
        m_pendingEvents.store(nullptr, std::memory_order_relaxed);
        m_engine.suspend();
    }
    // Nor are the events kept from silent blocks: a note-on replayed after the
    // resume would hang. The audio thread owns them, so it drops them itself,
    // seeing that they were kept before this count moved; counted after the
    // token is given back, so a block silenced by this very suspend counts as
    // before it.
    m_suspends.fetch_add(1);
}

void EngineHandOver::setSampleRate(double sampleRate)
{
    TokenHolder holder(*this);
    applyPendingValues();
    m_engine.setSampleRate(sampleRate);
}

int32_t EngineHandOver::processEvents(const VstEvents* events)
{
    // A list sent from another thread while a block renders would replace the
    // one in use; it is dropped, as the engine would drop it.
    if (m_rendering.load(std::memory_order_acquire) || !events)
        return 1;
    m_pendingEvents.store(events, std::memory_order_relaxed);
    return 1;
}

void EngineHandOver::processBlock(float** inputs, float** outputs, int32_t sampleFrames)
{
    renderBlock(inputs, outputs, sampleFrames, false, 0.0, 0.0);
}

void EngineHandOver::processBlockWithTime(float** inputs, float** outputs, int32_t sampleFrames, double ppqPos,
    double tempo)
{
    renderBlock(inputs, outputs, sampleFrames, true, ppqPos, tempo);
}

void EngineHandOver::renderBlock(float** inputs, float** outputs, int32_t sampleFrames, bool timed, double ppqPos,
    double tempo)
{
    const int64_t start = nowNanos();
    const int64_t previous = m_lastBlockStartNanos.exchange(start, std::memory_order_relaxed);
    if (start - previous < MAX_RUNNING_WINDOW_NANOS)
        m_blockIntervalNanos.store(start - previous, std::memory_order_relaxed);
    m_audioThread.store(std::this_thread::get_id(), std::memory_order_relaxed);

    const uint32_t suspends = m_suspends.load();
    if (!tryTakeToken()) {
        silenceBlock(outputs, sampleFrames);
        carryEvents(m_pendingEvents.exchange(nullptr, std::memory_order_relaxed), suspends);
        m_skippedBlocks.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    m_rendering.store(true, std::memory_order_release);
    applyPendingValues();
    if (const VstEvents* events = takeEventsForBlock())
        m_engine.processEvents(events);
    if (timed)
        m_engine.processBlockWithTime(inputs, outputs, sampleFrames, ppqPos, tempo);
    else
        m_engine.processBlock(inputs, outputs, sampleFrames);
    m_rendering.store(false, std::memory_order_release);
    releaseToken();
}

void EngineHandOver::silenceBlock(float** outputs, int32_t sampleFrames)
{
    if (!outputs || sampleFrames <= 0)
        return;
    for (int channel = 0; channel < 2; ++channel) {
        if (outputs[channel])
            std::memset(outputs[channel], 0, sizeof(float) * size_t(sampleFrames));
    }
}

void EngineHandOver::carryEvents(const VstEvents* events, uint32_t suspends)
{
    if (!events)
        return;
    if (m_numCarried > 0 && m_carriedSuspends != suspends)
        m_numCarried = 0;
    m_carriedSuspends = suspends;
    for (int32_t i = 0; i < events->numEvents && m_numCarried < MAX_CARRIED_EVENTS; ++i) {
        const VstEvent* event = events->events[i];
        if (!event || event->type != kVstMidiType)
            continue;
        VstMidiEvent& carried = m_carried[m_numCarried++];
        std::memcpy(&carried, event, sizeof carried);
        carried.deltaFrames = 0;
    }
}

// The carried events go first, at the start of the block, then the host's list.
const VstEvents* EngineHandOver::takeEventsForBlock()
{
    const VstEvents* hostEvents = m_pendingEvents.exchange(nullptr, std::memory_order_relaxed);
    if (m_numCarried > 0 && m_carriedSuspends != m_suspends.load())
        m_numCarried = 0;
    if (m_numCarried == 0)
        return hostEvents;
    int32_t count = 0;
    for (int32_t i = 0; i < m_numCarried; ++i)
        m_combined.events[count++] = reinterpret_cast<VstEvent*>(&m_carried[i]);
    if (hostEvents) {
        for (int32_t i = 0; i < hostEvents->numEvents && count < MAX_COMBINED_EVENTS; ++i)
            m_combined.events[count++] = hostEvents->events[i];
    }
    m_combined.numEvents = count;
    m_numCarried = 0;
    return reinterpret_cast<const VstEvents*>(&m_combined);
}
