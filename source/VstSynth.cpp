#include "source/VstSynth.h"

#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/DspDisplayBuffer.h"
#include "Frameworks/Core/DspToPluginCoreInterface.h"
#include "Frameworks/Platform/Platform.h"
#include "Sdk/mtsesp/MtsEspClient.h"
#include "source/NoteAllocator.h"

#include <algorithm>
#include <cmath>

VstSynth::VstSynth(DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer, Modulations* modulations)
    : m_displayBuffer(displayBuffer), m_curveBuffer(curveBuffer), m_master(curveBuffer), m_modulations(modulations)
{
    // Until a program arrives the engine holds the definitions' defaults, so
    // every quantity it derives is in range from the start.
    for (size_t i = 0; i < NUM_PARAMETERS; ++i) {
        m_values[i].store(defaultValue(i), std::memory_order_relaxed);
        m_shownValues[i].store(defaultValue(i));
    }
    for (int key = 0; key < KEYS; ++key) {
        m_keyTrack[key] = 1.0f;
        m_noteTable[key] = 0.0f;
    }
    for (int voice = 0; voice < VOICE_SLOTS; ++voice) {
        m_keyPosition[voice] = 0.5f;
        m_keyTrackHarmonics[voice] = 1.0f;
        m_burstRate[voice] = 0.5f;
        m_voiceNote[voice] = -1;
        m_ampKeyTrackGain[voice] = 1.0f;
        m_voices[voice].attachOscillators(m_oscillatorLanes, voice);
        m_matrixLanes.attach(voice, m_voices[voice].matrix());
    }
    m_lfo1.setWave(Lfo::SQUARE);
    m_classicLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
}

VstSynth::~VstSynth()
{
    delete m_allocator;
    // Deregisters only a client the library counted, then deletes it.
    MTS_DeregisterClient(m_mtsClient);
    if (m_classicLocale)
        freelocale(m_classicLocale);
}

void VstSynth::init()
{
    if (!m_mtsClient)
        m_mtsClient = MTS_RegisterClient();

    double f = 8.175798915636872;
    for (int key = 0; key < KEYS; ++key) {
        m_noteTable[key] = float(f);
        f *= 1.059463094359;
    }

    m_polyphony = POLY_VOICES;
    if (!m_allocator)
        m_allocator = new NoteAllocator;
    m_allocator->setVoiceCount(POLY_VOICES);
    m_allocator->clear();

    // The rate set-up runs here too: a host that stays at the engine's
    // starting rate never changes it, and every rate-dependent coefficient
    // must still be set.
    setUpRate(m_sampleRate);

    const float rate = float(m_sampleRate);
    m_octave = 1.0f;
    m_master.init();
    m_lfoDepth.store(0.0f, std::memory_order_relaxed);
    m_lfoSignedDepth.store(0.0f, std::memory_order_relaxed);
    m_burstGain = 0.0f;
    m_commonBurstRate = 0.0f;

    for (int voice = 0; voice < VOICE_SLOTS; ++voice) {
        forEachEnvelope(voice, [&](int lane) {
            m_envelopes.reset(lane);
            m_envelopes.prepare(lane, rate);
        });
        m_envelopes.setRetriggerMode(AMPLITUDE_LANES + voice, true);
        m_envelopes.setRetriggerMode(FEEDBACK_LANES + voice, true);
        m_envelopes.setRetriggerMode(FILTER_LANES + voice, false);
        m_controls.prepareNoise(voice, rate);
        m_controls.resetNoise(voice);
        m_pitchEnvelope[voice] = 1.0f;
        m_pitchEnvelopeOf[voice] = 0.0f;
        m_voiceNote[voice] = -1;
        m_ampKeyTrackGain[voice] = 1.0f;
    }

    m_bendRange = 12.0;
    m_bendFactor = 1.0f;
    m_bendReadout = 0;
    m_masterTuning.store(1.0f, std::memory_order_relaxed);
    m_pitchEnvDepth.store(0.5f, std::memory_order_relaxed);
    m_active = false;

    m_keyTrackCentre = 64.0f;
    m_keyTrackSlope = 0.5f;
    m_keyTrackCurve = 1.0f;
    m_keyTrackAmplitude = 1.0f;
    for (int voice = 0; voice < VOICE_SLOTS; ++voice) {
        m_keyPosition[voice] = 0.5f;
        m_keyTrackHarmonics[voice] = 1.0f;
        m_burstRate[voice] = 0.5f;
    }
    for (float& entry : m_keyTrack)
        entry = 1.0f;

    // The key-tracking table belongs to the program, not to the modulation
    // sources: a resume resets the sources and keeps the table.
    resetModulationTargets();

    m_hold = false;
    m_bursts.loadFiles(Platform::getDataFilePath(""), m_polyphony);
    m_bursts.prepare(m_sampleRate);
    m_playedBurstSlot = -1;

    m_fadeIn = 1.0f;
    m_initialised = true;
}

void VstSynth::resume()
{
    // The delay rings are megabytes of address space that a program may only
    // reach minutes later; each first touch would be a page fault inside a
    // block. Once resident they stay, so later resumes skip the page walk.
    if (!m_resident) {
        Platform::makeResident(this, sizeof(*this));
        m_resident = true;
    }
    if (m_displayBuffer)
        m_displayBuffer->clearReadouts();
    resetModulationTargets();
    m_master.resume();
    updateMtsStatus();
}

void VstSynth::suspend()
{
    resetVoices(44100.0f, false);
    if (m_displayBuffer)
        m_displayBuffer->clearReadouts();
}

void VstSynth::onProgramChange(const Program&, ApplyMode)
{
    m_bursts.prepare(m_sampleRate);
    resetVoices(44100.0f, false);
    m_fadeIn = 0.0f;
    m_applyingProgram = true;
}

void VstSynth::eventsReceived(const VstEvents*) {}

void VstSynth::resetVoices(float sampleRate, bool retuneReverb)
{
    for (int voice = 0; voice < VOICE_SLOTS; ++voice) {
        forEachEnvelope(voice, [&](int lane) { m_envelopes.reset(lane); });
        m_voices[voice].reset();
        m_filterLanes.clear(voice);
        m_decimatorLanes.clear(voice);
        m_matrixLanes.restart(voice);
    }
    m_master.clearMemories(retuneReverb, sampleRate != 0.0f);
    for (MatrixInputs& inputs : m_matrixInputs)
        inputs.valid = false;
}

void VstSynth::sampleRateChanged(double sampleRate)
{
    // A host rate that needs the plan already running (asked for again, or
    // another way to name it) changes nothing.
    const RatePlan plan = planRate(sampleRate);
    if (m_initialised && plan == m_ratePlan) {
        m_sampleRate = m_ratePlan.engineRate;
        return;
    }
    setUpRate(sampleRate);
    // Every rate-dependent value comes from the program, so it is sent again.
    if (m_dspToPlugin && m_initialised)
        m_dspToPlugin->reapplyProgramToDsp();
}

VstSynth::RatePlan VstSynth::planRate(double hostRate)
{
    // The blocks hold buffers for up to 192 kHz and are voiced from 44.1 kHz
    // up. A rate that is not a number, or one too far out for a whole-number
    // factor, runs the engine at the nearest rate it takes, unconverted.
    constexpr double LOWEST = 44100.0;
    constexpr double HIGHEST = 192000.0;
    constexpr int MOST = RateConverter::MAX_FACTOR;
    if (!(hostRate > 0.0) || !std::isfinite(hostRate))
        return { float(LOWEST), 1, 1 };
    if (hostRate < LOWEST) {
        const int factor = int(std::ceil(LOWEST / hostRate - 1e-9));
        if (factor > MOST)
            return { float(LOWEST), 1, 1 };
        return { float(hostRate * factor), factor, 1 };
    }
    if (hostRate > HIGHEST) {
        const int factor = int(std::ceil(hostRate / HIGHEST - 1e-9));
        if (factor > MOST)
            return { float(HIGHEST), 1, 1 };
        return { float(hostRate / factor), 1, factor };
    }
    return { float(hostRate), 1, 1 };
}

void VstSynth::setUpRate(double hostRate)
{
    m_ratePlan = planRate(hostRate);
    const float rate = m_ratePlan.engineRate;
    if (m_ratePlan.decimation > 1)
        m_converter.setDecimation(m_ratePlan.decimation);
    else
        m_converter.setInterpolation(m_ratePlan.interpolation);
    m_upPhase = 0;

    m_master.prepare(rate);

    for (int voice = 0; voice < VOICE_SLOTS; ++voice) {
        m_voices[voice].prepare(rate);
        m_matrixLanes.restart(voice);
    }
    m_filterLanes.clear();
    m_decimatorLanes.clear();


    for (int voice = 0; voice < VOICE_SLOTS; ++voice) {
        forEachEnvelope(voice, [&](int lane) {
            m_envelopes.reset(lane);
            m_envelopes.prepare(lane, rate);
        });
        m_controls.prepareNoise(voice, rate);
        m_controls.resetNoise(voice);
    }


    m_lfo1.prepare(rate);
    m_tremolo.prepare(rate);

    m_bursts.prepare(rate);

    m_sampleRate = rate;

    m_voiceRefreshValid = false;
    for (MatrixInputs& inputs : m_matrixInputs)
        inputs.valid = false;
}
