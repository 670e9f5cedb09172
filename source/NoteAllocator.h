#pragma once
// Which voice plays which key. Poly: up to the voice count, free voices first,
// then a voice whose key is up but still sounds, then the oldest assignment.
// Mono: a stack of the held keys, whose top sounds (legato).
//
// Runs on the audio thread only; plain tables, no allocation.

#include "YarvLibrary/AdsrEnvelope.h"

#include <cstdint>

class NoteAllocator {
public:
    static constexpr int32_t TABLE_SIZE = 128;

    // Poly: the voice for the key. Mono: 0 when the key starts a new line (the
    // envelopes start), -1 when it joins a held legato line or is dropped
    // because the stack is full. amplitudeStates lists the amplitude
    // envelope's state (AdsrEnvelope::State) per voice slot; IDLE marks a
    // free voice.
    int32_t noteOn(int32_t key, int32_t velocity, const int32_t* amplitudeStates);
    // The voice whose envelopes are to be released, or -1.
    int32_t noteOff(int32_t key);
    // Mono: the key on top of the stack, or entry 0 when the stack is empty.
    int32_t currentNote() const;
    int32_t velocityOf(int32_t voice) const { return m_velocities[voice & 127]; }

    void setVoiceCount(int32_t count);
    void clear();
    void reset();

    int32_t voiceCount() const { return m_voiceCount; }
    int32_t activeCount() const { return m_activeCount; }
    int32_t top() const { return m_top; }
    bool isLegato() const { return m_legato; }
    int32_t noteAt(int32_t entry) const { return m_notes[entry & 127]; }

private:
    int32_t polyNoteOn(int32_t key, int32_t velocity, const int32_t* amplitudeStates);
    int32_t polyNoteOff(int32_t key);
    int32_t monoNoteOn(int32_t key, int32_t velocity);
    int32_t monoNoteOff(int32_t key);
    // Takes the key out of the mono stack, the entries above it moving down.
    bool removeFromStack(int32_t key);

    int32_t m_order[TABLE_SIZE] = {};
    int32_t m_notes[TABLE_SIZE] = {};
    int32_t m_velocities[TABLE_SIZE] = {};
    uint8_t m_released[TABLE_SIZE] = {};
    int32_t m_top = -1;
    int32_t m_activeCount = 0;
    int32_t m_voiceCount = 1;
    bool m_legato = false;
};
