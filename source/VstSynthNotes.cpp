// MIDI messages and note events: voices, envelopes, pitch of a new note.

#include "source/VstSynth.h"

#include "Frameworks/Core/Modulations.h"
#include "source/NoteAllocator.h"
#include "source/ParameterIds.h"

#include <algorithm>
#include <cmath>

void VstSynth::midiMessage(uint8_t status, uint8_t data1, uint8_t data2)
{
    const uint8_t kind = status & 0xF0;
    const int a = data1 & 0x7F;
    const int b = data2 & 0x7F;
    const bool matrixReady = m_modulations && m_modulations->getNumSources() > SOURCE_AFTERTOUCH;
    switch (kind) {
    case 0xE0: {
        const int v = b * 128 + a;
        m_bendFactor = std::pow(1.0594631f, float((float(v) * 6.1042607e-05f * 2.0f - 1.0f) * m_bendRange));
        m_bendReadout = v - 8192;
        break;
    }
    case 0xD0:
    case 0xA0:
        if (matrixReady) {
            m_modulations->setSourceValue(SOURCE_AFTERTOUCH, std::max(float(kind == 0xD0 ? a : b) * 0.007874016f, 0.0001f));
            applyControllerModulation(SOURCE_AFTERTOUCH);
        }
        break;
    case 0xB0:
        switch (a) {
        case 1:
            if (matrixReady) {
                m_modulations->setSourceValue(SOURCE_MOD_WHEEL, float(b) * 0.007874016f);
                applyControllerModulation(SOURCE_MOD_WHEEL);
            }
            break;
        case 64:
        case 66:
            m_hold = float(b) * 0.007874016f > 0.5f;
            for (int voice = 0; voice < m_polyphony && voice < VOICE_SLOTS; ++voice) {
                forEachEnvelope(voice, [&](int lane) { m_envelopes.setHold(lane, m_hold); });
            }
            break;
        case 120:
            resetVoices(44100.0f, false);
            break;
        case 123:
            for (int voice = 0; voice < VOICE_SLOTS; ++voice)
                forEachEnvelope(voice, [&](int lane) { m_envelopes.noteOff(lane); });
            break;
        default:
            break;
        }
        break;
    case 0x90:
        noteOnOff(a, b, b > 0);
        break;
    case 0x80:
        noteOnOff(a, b, false);
        break;
    default:
        break;
    }
}

void VstSynth::noteOnOff(int note, int velocity, bool isOn)
{
    m_active = true;
    if (!m_allocator)
        return;
    int key = note & 127;
    if (key < 12)
        key += 12;
    else if (key > 116)
        key -= 12;
    if (isOn)
        noteOn(key, std::min(std::max(velocity, 0), 127));
    else
        noteOff(key);
}

void VstSynth::noteOn(int key, int velocity)
{
    const bool mono = m_polyphony == 1;
    const int allocated = m_allocator->noteOn(key, velocity, m_envelopes.states(AMPLITUDE_LANES));
    // A key beyond the full mono stack is dropped: nothing changes.
    if (mono && allocated < 0 && m_allocator->currentNote() != key)
        return;
    // A legato key joins a held line. When the line was let go with keys
    // still recorded (all notes off, all sound off, a program change while
    // keys were down), the new key starts the envelopes again, whether the
    // line is still releasing or already silent, or nothing would sound
    // until every recorded key came up.
    const bool silentLine
        = mono && (!m_envelopes.gate(AMPLITUDE_LANES) || m_envelopes.getState(AMPLITUDE_LANES) == AdsrEnvelope::IDLE);
    const bool starts = allocated >= 0 || silentLine;
    const int voice = mono ? 0 : std::min(std::max(allocated, 0), VOICE_SLOTS - 1);
    if (starts) {
        const int w = m_allocator->velocityOf(allocated >= 0 ? allocated : m_allocator->top());
        m_envelopes.noteOn(AMPLITUDE_LANES + voice, w);
        const double wd = double(w);
        const int feedbackVelocity = int((79.473 - 0.579 * wd) / (1.0 - 0.009444 * wd + 0.0000163 * wd * wd));
        m_envelopes.noteOn(FEEDBACK_LANES + voice, feedbackVelocity);
        m_envelopes.noteOn(FILTER_LANES + voice, w);
    }

    const double ratio = mtsRetuneRatio(key);
    tuneVoice(voice, key, ratio);
    m_controls.setNoiseCutoff(voice, float(double(m_noteTable[key]) * 0.5 * ratio + 2100.0));

    if (voice == 0 && !m_lfo1.fading())
        m_lfo1.restart();

    const double period = 1000.0
        / (double(m_masterTuning.load(std::memory_order_relaxed)) * double(m_octave) * double(m_noteTable[key]) * ratio
            + 0.0001);
    m_bursts.tuneResonator(period, voice);
    m_bursts.trigger(voice);

    float rate = m_commonBurstRate;
    if (p(ParameterId::BURST_PITCH_VELO) >= 0.5f)
        rate = std::min(std::max(m_commonBurstRate - float(velocity) * 0.007874016f * 0.789f, 0.08333333f), 1.9833333f);
    m_burstRate[voice] = rate;

    const float t = m_keyTrack[key];
    const bool outsideDeadZone = p(ParameterId::KT_SLOPE) < 0.499f || p(ParameterId::KT_SLOPE) > 0.501f;
    if (p(ParameterId::KT_TO_HARMONICS) < 0.5f)
        m_keyTrackHarmonics[voice] = 1.0f;
    else if (outsideDeadZone)
        m_keyTrackHarmonics[voice] = t;

    // Key tracking on the amplitude scales the gain the envelopes start with;
    // a legato note keeps the gain its line started with.
    if (starts) {
        const float g = m_envelopes.velocityGain(AMPLITUDE_LANES + voice);
        float tracked = g;
        if (p(ParameterId::KT_TO_AMPLITUDE) >= 0.5f) {
            if (outsideDeadZone)
                m_keyTrackAmplitude = t;
            tracked = m_keyTrackAmplitude * g;
        }
        if (tracked < 0.001f)
            tracked = 0.0f;
        else if (tracked > 1.0f)
            tracked = 1.0f;
        m_ampKeyTrackGain[voice] = g > 0.0f ? tracked / g : 0.0f;
    }

    m_keyPosition[voice] = float(key - 12) / 127.0f;
}

void VstSynth::noteOff(int key)
{
    const int voice = m_allocator->noteOff(key);
    if (voice >= 0 && voice < VOICE_SLOTS)
        forEachEnvelope(voice, [&](int lane) { m_envelopes.noteOff(lane); });
    if (m_polyphony == 1 && m_allocator->isLegato()) {
        // The line glides back to the key now on top.
        const int current = m_allocator->currentNote();
        if (current > 0)
            tuneVoice(0, current, mtsRetuneRatio(current));
    }
}

void VstSynth::tuneVoice(int voice, int key, double ratio)
{
    const float frequency = float(double(m_noteTable[key & 127]) * ratio);
    m_voices[voice].setNoteFrequency(frequency);
    m_voiceNote[voice] = key;
    updateMatrixDelays(voice);
}
