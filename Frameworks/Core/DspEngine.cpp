/*
 * Carries the host's event list from processEvents() through the next block. The engine's
 * process() calls dispatchEventsUntil() as it advances, which feeds midiMessage(), and the list is
 * forgotten when the block ends. Only the pointer is kept, so the host's list must stay valid
 * until then.
 */
#include "Frameworks/Core/DspEngine.h"

#include "Frameworks/Core/ScopedFlushToZero.h"

#include <cstdint>

void DspEngine::setInterfaces(DspToPluginCoreInterface* dspToPlugin, DspToEditorInterface* dspToEditor)
{
    m_dspToPlugin = dspToPlugin;
    m_dspToEditor = dspToEditor;
}

void DspEngine::initState()
{
    m_sampleRate = 44100.0;
    m_tempo = 120.0;
    m_ppqPos = 0.0;
    m_inTimedProcess = false;
    forgetEvents();
}

int32_t DspEngine::processEvents(const VstEvents* events)
{
    if (m_inTimedProcess || !events)
        return 1;
    if (events->numEvents > 0) {
        m_events = events;
        m_numEvents = events->numEvents;
        m_nextEvent = 0;
    } else {
        forgetEvents();
    }
    eventsReceived(events);
    return 1;
}

void DspEngine::setSampleRate(double sampleRate)
{
    if (sampleRate == m_sampleRate)
        return;
    // Stored before the call, so getSampleRate() already gives the new rate inside
    // sampleRateChanged().
    m_sampleRate = sampleRate;
    sampleRateChanged(sampleRate);
}

void DspEngine::processBlock(float** inputs, float** outputs, int32_t sampleFrames)
{
    const ScopedFlushToZero flushToZero;
    process(inputs, outputs, sampleFrames);
    forgetEvents();
    m_inTimedProcess = false;
}

void DspEngine::processBlockWithTime(float** inputs, float** outputs, int32_t sampleFrames, double ppqPos,
    double tempo)
{
    // Set before process(), so that processEvents() cannot replace the list while it is being
    // read.
    m_inTimedProcess = true;
    m_ppqPos = ppqPos;
    m_tempo = tempo;
    const ScopedFlushToZero flushToZero;
    process(inputs, outputs, sampleFrames);
    m_inTimedProcess = false;
    forgetEvents();
}

void DspEngine::dispatchEventsUntil(int32_t position)
{
    if (!m_events || m_nextEvent < 0)
        return;
    while (m_nextEvent < m_numEvents) {
        const VstEvent* event = m_events->events[m_nextEvent];
        // A host may leave holes in its list; a missing event is passed over.
        if (event && event->deltaFrames > position)
            return;
        // Events of other types are consumed here too, without a message. With deltaFrames 0, 10,
        // 5 and position 4, the first is sent and the other two wait until position reaches 10.
        ++m_nextEvent;
        if (event && event->type == kVstMidiType) {
            const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
            midiMessage(uint8_t(midi->midiData[0]), uint8_t(midi->midiData[1]), uint8_t(midi->midiData[2]));
        }
    }
}

// Looks past holes without moving m_nextEvent. The event found may be of a type that
// dispatchEventsUntil() passes over.
int32_t DspEngine::nextEventPosition() const
{
    if (!m_events || m_nextEvent < 0)
        return INT32_MAX;
    for (int32_t next = m_nextEvent; next < m_numEvents; ++next)
        if (const VstEvent* event = m_events->events[next])
            return event->deltaFrames;
    return INT32_MAX;
}

void DspEngine::forgetEvents()
{
    m_events = nullptr;
    m_numEvents = 0;
    m_nextEvent = -1;
}
