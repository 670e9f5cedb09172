#include "source/NoteAllocator.h"

int32_t NoteAllocator::noteOn(int32_t key, int32_t velocity, const int32_t* amplitudeStates)
{
    if (m_voiceCount == 1)
        return monoNoteOn(key, velocity);
    return polyNoteOn(key, velocity, amplitudeStates);
}

int32_t NoteAllocator::noteOff(int32_t key)
{
    if (m_voiceCount == 1)
        return monoNoteOff(key);
    return polyNoteOff(key);
}

int32_t NoteAllocator::currentNote() const
{
    return m_top >= 0 ? m_notes[m_top] : m_notes[0];
}

void NoteAllocator::setVoiceCount(int32_t count)
{
    if (count == m_voiceCount)
        return;
    reset();
    m_voiceCount = count > 0 ? (count < TABLE_SIZE ? count : TABLE_SIZE) : 1;
}

void NoteAllocator::clear()
{
    for (int32_t i = 0; i < TABLE_SIZE; ++i) {
        m_order[i] = 0;
        m_notes[i] = 0;
        m_velocities[i] = 0;
        m_released[i] = 0;
    }
    m_top = -1;
    m_activeCount = 0;
    m_legato = false;
}

void NoteAllocator::reset()
{
    clear();
    m_voiceCount = 1;
}

int32_t NoteAllocator::polyNoteOn(int32_t key, int32_t velocity, const int32_t* amplitudeStates)
{
    const int32_t count = m_voiceCount;
    for (int32_t voice = 0; voice < count; ++voice) {
        if (m_notes[voice] == key) {
            m_released[voice] = 0;
            return voice;
        }
    }

    int32_t chosen = -1;
    for (int32_t voice = 0; voice < count && amplitudeStates; ++voice) {
        if (amplitudeStates[voice] == AdsrEnvelope::IDLE) {
            chosen = voice;
            break;
        }
    }
    if (chosen < 0) {
        // The count is read before this key is counted: while a voice is free
        // of its key (released, still sounding) it is taken before any held one.
        if (m_activeCount < count) {
            for (int32_t voice = count - 1; voice >= 0; --voice) {
                if (m_notes[voice] == 0) {
                    chosen = voice;
                    break;
                }
            }
        }
        if (chosen < 0) {
            int32_t oldest = 0;
            bool found = false;
            for (int32_t voice = 0; voice < count; ++voice) {
                if (m_notes[voice] != 0 && (!found || m_order[voice] < m_order[oldest])) {
                    oldest = voice;
                    found = true;
                }
            }
            chosen = found ? oldest : 0;
        }
    }

    // A voice that takes over another key (stolen, or its envelope ended with
    // the key still down) keeps the count as it is, so the count stays the
    // number of voices that hold a key.
    if (m_notes[chosen] == 0 && m_activeCount < count)
        ++m_activeCount;
    m_notes[chosen] = key;
    m_velocities[chosen] = velocity;
    m_order[chosen] = m_top;
    ++m_top;
    m_released[chosen] = 0;
    return chosen;
}

int32_t NoteAllocator::polyNoteOff(int32_t key)
{
    for (int32_t voice = 0; voice < m_voiceCount; ++voice) {
        if (m_notes[voice] == key) {
            m_notes[voice] = 0;
            m_released[voice] = 0;
            if (m_activeCount > 0)
                --m_activeCount;
            return voice;
        }
    }
    return -1;
}

int32_t NoteAllocator::monoNoteOn(int32_t key, int32_t velocity)
{
    // A key struck again while held (a second note-on without a note-off)
    // moves to the top instead of being stacked twice, so its one note-off
    // releases it.
    const bool lineHeld = m_top >= 0;
    removeFromStack(key);
    // The stack holds TABLE_SIZE keys; a key beyond that is dropped and the
    // line goes on as it is.
    if (m_top >= TABLE_SIZE - 1)
        return -1;
    ++m_top;
    m_notes[m_top] = key;
    m_velocities[m_top] = velocity;
    m_released[m_top] = 0;
    m_legato = true;
    return lineHeld ? -1 : 0;
}

bool NoteAllocator::removeFromStack(int32_t key)
{
    int32_t found = -1;
    for (int32_t entry = 0; entry <= m_top; ++entry) {
        if (m_notes[entry] == key) {
            found = entry;
            break;
        }
    }
    if (found < 0)
        return false;
    for (int32_t entry = found; entry < m_top; ++entry) {
        m_notes[entry] = m_notes[entry + 1];
        m_velocities[entry] = m_velocities[entry + 1];
        m_released[entry] = m_released[entry + 1];
    }
    // The last key's entry stays readable: currentNote answers with it once
    // the stack is empty.
    if (m_top > 0)
        m_notes[m_top] = 0;
    m_released[m_top] = 0;
    --m_top;
    return true;
}

int32_t NoteAllocator::monoNoteOff(int32_t key)
{
    // A key that is not held (never pressed, or dropped from a full stack)
    // leaves the line alone.
    if (!removeFromStack(key))
        return -1;
    if (m_top < 0) {
        m_notes[1] = 0;
        m_released[0] = 0;
        m_released[1] = 0;
        m_legato = false;
        return 0;
    }
    return -1;
}
