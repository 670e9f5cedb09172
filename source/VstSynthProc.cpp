// The audio loop: one sample at a time, events first, then the voices and the
// master chain.

#include "source/VstSynth.h"

#include "Frameworks/Core/DspDisplayBuffer.h"
#include "Frameworks/Core/Modulations.h"
#include "YarvLibrary/DenormalFlush.h"
#include "source/ParameterIds.h"

#include <algorithm>
#include <cmath>

uint8_t VstSynth::readoutOf(float amount)
{
    const float scaled = std::fabs(amount) * 127.0f + 0.5f;
    return scaled < 255.0f ? uint8_t(int(scaled)) : uint8_t(255);
}

void VstSynth::updateReadouts()
{
    // The amount on the source's current target.
    const auto current = [](const SourceAmounts& amounts) {
        return amounts.target < uint64_t(TARGET_SLOTS) ? amounts.amount[amounts.target] : 0.0f;
    };
    m_wheelReadout = readoutOf(current(m_amounts[SOURCE_MOD_WHEEL]));
    m_touchReadout = readoutOf(current(m_amounts[SOURCE_AFTERTOUCH]));
}

void VstSynth::tickEnvelopes(uint32_t sounding, float* e1, float* e2, float* e3)
{
    // The amplitude and filter envelopes take three steps per sample (they
    // run at three times their set speed), the feedback envelope one.
    static_assert(AMPLITUDE_LANES == 0 && FILTER_LANES == EnvelopeLanes::vectorLanes, "one run ticks both sets");
    float thrice[2 * EnvelopeLanes::vectorLanes];
    float once[EnvelopeLanes::vectorLanes];
    m_envelopes.tickThrice(AMPLITUDE_LANES, 2 * EnvelopeLanes::vectorLanes, sounding | sounding << FILTER_LANES, thrice);
    m_envelopes.tick(FEEDBACK_LANES, EnvelopeLanes::vectorLanes, sounding, once);
    for (int v = 0; v < VOICE_SLOTS; ++v) {
        e1[v] = thrice[AMPLITUDE_LANES + v] * m_ampKeyTrackGain[v];
        e2[v] = thrice[FILTER_LANES + v];
        e3[v] = once[v];
    }
}

VstSynth::ControlChunk VstSynth::prepareControls()
{
    const SourceAmounts& wheel = m_amounts[SOURCE_MOD_WHEEL];
    const SourceAmounts& touch = m_amounts[SOURCE_AFTERTOUCH];
    ControlChunk chunk;
    VoiceControlLanes::Settings& lanes = chunk.lanes;
    // Aftertouch scales the pitch rather than being taken off it, so full
    // pressure lowers the note by the same semitone at every octave and bend.
    lanes.pitch = m_bendFactor * m_masterTuning.load(std::memory_order_relaxed) * m_octave;
    lanes.touchPitch = 1.0f - touch[TARGET_PITCH];
    chunk.pitchEnvelopeDepth = m_pitchEnvDepth.load(std::memory_order_relaxed);
    chunk.pitchEnvelope = int(chunk.pitchEnvelopeDepth + 0.5f) != 0;

    lanes.fmFromFilterEnvelope = p(ParameterId::FM_MOD_NUMBER) >= 0.5f;
    lanes.fmBase = p(ParameterId::FB_WAVE1);
    lanes.fmEnvelope = 2.0f * p(ParameterId::FM_ENV) - 1.0f;
    chunk.fmRatio = float(int(11.0f * p(ParameterId::FM_WAVE1)) + 1) * 0.5f;

    lanes.cutoffEnvelope = 2.0f * p(ParameterId::ADSR_FILTER) - 1.0f;
    chunk.resonance = p(ParameterId::RESO_FILTER);
    chunk.gain = p(ParameterId::GAIN_FILTER);
    chunk.filterType = m_filterType.load(std::memory_order_relaxed);
    chunk.glideRate = m_glideRate;

    lanes.harmonics = p(ParameterId::HARMONICS);
    const float harmonicEnvelope = p(ParameterId::ADSR2_HARM);
    lanes.harmonicEnvelope = harmonicEnvelope >= 0.6666f ? 2 : harmonicEnvelope >= 0.3333f ? 1 : 0;
    lanes.harmonicEnvelopeInverted = p(ParameterId::HARM_ENV_UP_OR_DOWN) >= 0.5f;
    lanes.wheelOnHarmonics = wheel.target == TARGET_HARMONICS;
    lanes.wheelHarmonics = wheel[TARGET_HARMONICS];
    lanes.touchOnHarmonics = touch.target == TARGET_HARMONICS;
    lanes.touchHarmonics = touch[TARGET_HARMONICS];

    lanes.feedback = p(ParameterId::FEEDBACK_AMOUNT) + wheel[TARGET_FEEDBACK] + touch[TARGET_FEEDBACK];

    const bool keyFollow = p(ParameterId::KF_FILTER) >= 0.5f;
    for (int v = 0; v < VOICE_SLOTS; ++v) {
        const float follow = keyFollow ? m_keyPosition[v] * 1.261f - 0.527f : 0.0f;
        m_controls.setVoice(v, p(ParameterId::FREQ_FILTER) + follow + wheel[TARGET_FILTER], m_keyTrackHarmonics[v],
            m_voices[v].harmonicSmoothing().coefficient());
    }
    return chunk;
}

void VstSynth::steerVoices(const ControlChunk& chunk, const VoiceControlLanes::Moves& moves, int voices,
    const bool* sounding, const float* e1, const float* e2, const float* e3)
{
    static_assert(POLY_VOICES == BurstSlot::playableVoices, "every voice that plays a burst has a lane");
    BurstSlot& slot = m_bursts.current();
    slot.renderVoices(sounding, m_burstRate, voices, 1.0 / double(moves.vibrato));
    m_controls.begin();
    for (int v = 0; v < voices; ++v) {
        if (!sounding[v])
            continue;
        m_voices[v].setBurstInput(flushDenormal(slot.heard(v) * 2.0f * m_burstGain));
        float pitchEnvelope = 1.0f;
        if (chunk.pitchEnvelope) {
            // Held while the envelope holds (its sustain): the power only when the exponent moves.
            const float semitones = chunk.pitchEnvelopeDepth * e2[v];
            if (!(semitones == m_pitchEnvelopeOf[v])) {
                m_pitchEnvelopeOf[v] = semitones;
                m_pitchEnvelope[v] = std::pow(1.0594631f, semitones);
            }
            pitchEnvelope = m_pitchEnvelope[v];
        }
        m_controls.enter(v, e1[v], e2[v], e3[v], pitchEnvelope, m_voices[v].harmonicSmoothing().state());
    }
    m_controls.run(chunk.lanes, moves, voices);

    for (int v = 0; v < voices; ++v) {
        if (!sounding[v])
            continue;
        SynthVoice& voice = m_voices[v];
        // Unchanged (no bend, vibrato or pitch envelope moving) it leaves the oscillators alone.
        const float pitch = m_controls.pitch(v);
        if (!(voice.pitchFactor() == pitch))
            voice.setPitchFactor(pitch);
        voice.setGlideRate(chunk.glideRate);
        voice.setFm(chunk.fmRatio, m_controls.fmAmount(v));
        VoiceFilterSection& filter = voice.filter();
        filter.setCutoff(m_controls.cutoff(v));
        filter.setResonance(chunk.resonance);
        filter.setGain(chunk.gain);
        filter.setType(chunk.filterType);
        voice.setSmoothedHarmonics(m_controls.harmonics(v));
        voice.matrix().setFeedbackAmount(m_controls.feedbackAmount(v));
        voice.setNoiseInput(m_controls.noise(v));
    }
}

void VstSynth::process(float**, float** outputs, int32_t sampleFrames)
{
    m_outputs = outputs;
    if (!outputs || !outputs[0] || !outputs[1] || sampleFrames <= 0 || !m_initialised) {
        if (outputs && outputs[0] && outputs[1])
            for (int32_t k = 0; k < sampleFrames; ++k)
                outputs[0][k] = outputs[1][k] = 0.0f;
        updateMtsStatus();
        return;
    }
    // A program that did not arrive whole still gets its curve.
    if (m_applyingProgram) {
        m_applyingProgram = false;
        m_master.drawCurveIfMoved();
    }
    float* out0 = outputs[0];
    float* out1 = outputs[1];

    // A host tempo that could not time a beat keeps the last one that could.
    if (std::isfinite(m_tempo) && m_tempo > 0.0)
        m_validTempo = m_tempo;
    m_master.echo().setDelayTimes(m_validTempo, m_sampleRate, p(ParameterId::DELAY_TIME1), p(ParameterId::DELAY_TIME2), p(ParameterId::SYNC1), p(ParameterId::SYNC2));

    BlockValues block;
    const bool matrixReady = m_modulations && m_modulations->getNumSources() > SOURCE_AFTERTOUCH;
    block.matrixReady = matrixReady;
    MasterChain::Settings& chain = block.chain;
    chain.reverbGainTarget = 1.0f - 0.25f * p(ParameterId::REVERB_SIZE) - 0.25f * p(ParameterId::REVERB_MIX);
    chain.fadeStep = 1.0f / float(std::max(int(m_sampleRate * 0.0063492064), 1));
    chain.dcCoefficient = float(87.96466 / m_sampleRate);
    chain.brightness = 4.0f * p(ParameterId::EQ_BRIGHT) + 0.5f;
    chain.equaliserOn = p(ParameterId::EQ_ON) >= 0.5f;
    chain.masterGain = 4.0f * p(ParameterId::EQ_GAIN) * p(ParameterId::EQ_GAIN) + 1.0f;
    chain.limiterOn = p(ParameterId::ON_OFF_SAT_LIM) >= 0.5f;
    chain.echoOn = p(ParameterId::ECHO_ON_OFF) >= 0.5f;
    chain.echoMix = p(ParameterId::MIX_TO_DELAYS);
    chain.echoFeedback = p(ParameterId::FEEDBACK_ECHO);
    chain.echoDry = 1.0f - p(ParameterId::DRY_WET_ECHO);
    chain.reverbOn = p(ParameterId::REVERB_ON);
    chain.pan = p(ParameterId::PAN);
    if (matrixReady) {
        for (Source source : { SOURCE_LFO1, SOURCE_MOD_WHEEL, SOURCE_AFTERTOUCH })
            m_amounts[source].target = m_modulations->getCurrentTarget(source);
    } else {
        for (SourceAmounts& amounts : m_amounts)
            amounts.target = TARGET_OFF;
    }
    updateReadouts();

    // Below 44.1 kHz the engine renders several samples per host sample and
    // decimates them, above 192 kHz one per several host samples, interpolated;
    // either way the MIDI events fall on the host's positions. An event due
    // at position d takes effect from host sample d - 1 on.
    const int down = m_converter.decimation();
    const int up = m_converter.interpolation();
    int32_t k = 0;
    while (k < sampleFrames) {
        dispatchEventsUntil(k + 1);
        if (down > 1) {
            float left[RateConverter::MAX_FACTOR];
            float right[RateConverter::MAX_FACTOR];
            renderEngineSamples(block, down, left, right);
            for (int step = 0; step < down; ++step)
                m_converter.push(left[step], right[step]);
            m_converter.decimate(out0[k], out1[k]);
            ++k;
        } else if (up > 1) {
            if (m_upPhase == 0) {
                float left = 0.0f;
                float right = 0.0f;
                renderEngineSamples(block, 1, &left, &right);
                m_converter.push(left, right);
            }
            m_converter.interpolate(m_upPhase, out0[k], out1[k]);
            m_upPhase = m_upPhase + 1 < up ? m_upPhase + 1 : 0;
            ++k;
        } else {
            // Everything up to the next event in one go.
            const int32_t next = nextEventPosition();
            const int32_t end = next > sampleFrames ? sampleFrames : std::max(next - 1, k + 1);
            renderEngineSamples(block, int(end - k), out0 + k, out1 + k);
            k = end;
        }
    }
    for (int32_t i = 0; i < sampleFrames; ++i) {
        out0[i] = flushDenormal(out0[i]);
        out1[i] = flushDenormal(out1[i]);
    }

    updateMtsStatus();
}

void VstSynth::renderEngineSamples(const BlockValues& block, int count, float* left, float* right)
{
    // A chunk ends where the silence detector looks at its window, so a
    // chunk that makes the engine fall silent ends there.
    while (count > 0) {
        const int n = m_active ? m_master.chunkLength(count) : std::min(count, MasterChain::CHUNK);
        renderChunk(block, n, left, right);
        left += n;
        right += n;
        count -= n;
    }
}

void VstSynth::renderChunk(const BlockValues& block, int count, float* outLeft, float* outRight)
{
    const bool active = m_active;
    renderVoices(count, active && block.matrixReady);
    if (active) {
        const SourceAmounts& lfo = m_amounts[SOURCE_LFO1];
        const MasterChain::Moves moves { lfo.target == TARGET_AMPLITUDE, lfo.target == TARGET_PAN,
            m_lfoDepth.load(std::memory_order_relaxed),
            p(ParameterId::GAIN_OUT) + m_amounts[SOURCE_AFTERTOUCH][TARGET_AMPLITUDE] };
        const MasterChain::Outcome outcome = m_master.process(block.chain, moves, count);
        if (outcome.silent)
            m_active = false;
        if (outcome.faults > 0)
            recoverFromFaults(outcome.faults);
    }

    const MasterChain::Chunk& chunk = m_master.chunk();
    for (int i = 0; i < count; ++i) {
        const float left = active ? chunk.left[i] : 0.0f;
        const float right = active ? chunk.right[i] : 0.0f;
        if (m_displayBuffer)
            m_displayBuffer->addSample(left, right, m_touchReadout, m_wheelReadout, m_bendReadout);
        if (m_fadeIn < 1.0f) {
            m_fadeIn += 0.001f;
            if (m_fadeIn >= 1.0f)
                m_fadeIn = 1.0f;
        }
        outLeft[i] = left * m_fadeIn;
        outRight[i] = right * m_fadeIn;
    }
}

void VstSynth::renderVoices(int count, bool modulate)
{
    MasterChain::Chunk& chunk = m_master.chunk();
    const bool active = m_active;
    const SourceAmounts& lfo = m_amounts[SOURCE_LFO1];
    // Between two events only LFO1 moves: what else the samples share is read once.
    const float noiseAmount = p(ParameterId::NOISE) + m_amounts[SOURCE_MOD_WHEEL][TARGET_NOISE]
        + m_amounts[SOURCE_AFTERTOUCH][TARGET_NOISE];
    const float tremoloDepth = p(ParameterId::TREM_VIBR_AMPLITUDE);
    const float wobbleDepth = p(ParameterId::TREM_VIBR_FILTER);
    // The matrix lengths follow the lags, the note and the rate; within a
    // chunk only LFO1 on the lags moves them.
    const bool lagsMove = lfo.target == TARGET_LAGS;
    // LFO1 with no target leaves its amounts neutral: set once, not per sample.
    const bool lfoMoves = lfo.target != TARGET_OFF;
    if (modulate && !lfoMoves)
        applyLfo1Modulation();
    ControlChunk controls {};
    if (active)
        controls = prepareControls();
    // The matrices' settings move only at events, between chunks.
    if (active)
        m_matrixLanes.loadSettings();
    for (int i = 0; i < count; ++i) {
        const float dither = (float(m_random.next()) / 32768.0f - 0.5f) * 1e-12f;
        const float noise = (float(m_random.next()) * 2.0f / 32768.0f - 1.0f) * noiseAmount;
        const float lfoValue = m_lfo1.tick(m_random);
        chunk.dither[i] = dither;
        if (!active)
            continue;
        if (modulate) {
            m_modulations->setSourceValue(SOURCE_LFO1, lfoValue);
            if (lfoMoves)
                applyLfo1Modulation();
        }

        const float t = m_tremolo.tickWithFade();
        const float tremolo = tremoloDepth * t;
        const float wobble = wobbleDepth * t;
        const double u = double(m_tremolo.rawOutput()) - 0.5;
        const double fade = double(m_tremolo.fadeLevel()) * double(m_tremolo.fadeLevel());
        const float vibrato = float(fade * (u * (u >= 0.0 ? m_vibratoUp : m_vibratoDown) + 1.0) + (1.0 - fade));

        followBurstSelection();
        float left = 0.0f;
        float right = 0.0f;
        // The matrix reads of all sounding voices first, side by side: they
        // depend on nothing the voices compute in this sample, and their
        // modulators draw from the generator in the voices' order as before.
        const int voices = std::min<int>(m_polyphony, VOICE_SLOTS);
        bool sounding[VOICE_SLOTS];
        uint32_t soundingVoices = 0;
        for (int v = 0; v < voices; ++v) {
            sounding[v] = m_envelopes.getState(AMPLITUDE_LANES + v) != AdsrEnvelope::IDLE
                || m_envelopes.getState(FILTER_LANES + v) != AdsrEnvelope::IDLE
                || m_envelopes.getState(FEEDBACK_LANES + v) != AdsrEnvelope::IDLE;
            soundingVoices |= uint32_t(sounding[v]) << v;
        }
        m_matrixLanes.read(sounding, voices, m_random);

        // Then stage by stage over all sounding voices, each voice keeping
        // its own order of operations: envelopes, controls, the matrix
        // feedback saturation (side by side), oscillators, filter, output.
        float e1[VOICE_SLOTS];
        float e2[VOICE_SLOTS];
        float e3[VOICE_SLOTS];
        tickEnvelopes(soundingVoices, e1, e2, e3);

        const VoiceControlLanes::Moves moves { lfo[TARGET_PITCH], lfo[TARGET_FILTER], lfo[TARGET_HARMONICS],
            lfo[TARGET_FEEDBACK], lfo[TARGET_NOISE], vibrato, tremolo, wobble, noise, dither };
        steerVoices(controls, moves, voices, sounding, e1, e2, e3);
        float amplitudes[VOICE_SLOTS];
        float feedbackEnvelopes[VOICE_SLOTS];
        for (int v = 0; v < voices; ++v) {
            if (!sounding[v])
                continue;
            amplitudes[v] = m_controls.amplitude(v);
            feedbackEnvelopes[v] = e3[v];
        }
        m_matrixLanes.saturate();

        // Oversampled voices fill one row per sub-step.
        float oscillators[SynthVoice::MAX_OVERSAMPLING][VOICE_SLOTS];
        m_oscillatorLanes.process(sounding, voices, &oscillators[0][0], VOICE_SLOTS);

        static_assert(VOICE_SLOTS <= FilterLanes::LANES, "every voice slot has its filter lane");
        VoiceFilterSection* sections[VOICE_SLOTS];
        for (int v = 0; v < voices; ++v)
            sections[v] = &m_voices[v].filter();
        m_filterLanes.process(sections, sounding, voices, &oscillators[0][0], VOICE_SLOTS);
        // Every voice runs at one oversampling.
        static_assert(VOICE_SLOTS <= DecimatorLanes::LANES, "every voice slot has its decimator lane");
        float filtered[VOICE_SLOTS];
        if (m_voices[0].oversampling() == 1) {
            for (int v = 0; v < voices; ++v)
                if (sounding[v])
                    filtered[v] = oscillators[0][v];
        } else {
            m_decimatorLanes.process(sounding, voices, &oscillators[0][0], VOICE_SLOTS, filtered);
        }

        float lefts[VOICE_SLOTS];
        float rights[VOICE_SLOTS];
        m_matrixLanes.mix(filtered, amplitudes, feedbackEnvelopes, lefts, rights);
        const float mix = p(ParameterId::OSC1_MIX);
        const float oscillatorLevel = mix == 0.5f ? 0.34f : mix;
        for (int v = 0; v < voices; ++v) {
            if (sounding[v]) {
                left += lefts[v];
                right += rights[v];
                // Heard from the next sample on.
                m_voices[v].setOscillatorLevel(oscillatorLevel);
            }
            if (lagsMove || i == 0)
                updateMatrixDelays(v);
        }
        chunk.left[i] = left;
        chunk.right[i] = right;
        chunk.lfoAmplitude[i] = lfo[TARGET_AMPLITUDE];
        chunk.lfoBandReject[i] = lfo[TARGET_BAND_REJECT];
        chunk.lfoPan[i] = lfo[TARGET_PAN];
    }
}

void VstSynth::followBurstSelection()
{
    // A burst left playing in a slot no longer selected would resume half way
    // when that slot is chosen again: a switch stops the old slot on every
    // voice. Before the first note there is no old slot, so the first burst
    // plays.
    const int selected = m_bursts.currentSlot();
    if (selected == m_playedBurstSlot)
        return;
    if (m_playedBurstSlot >= 0) {
        BurstSlot& old = m_bursts.slot(m_playedBurstSlot);
        for (int voice = 0; voice < VOICE_SLOTS; ++voice)
            old.stop(voice);
    }
    m_playedBurstSlot = selected;
}

void VstSynth::recoverFromFaults(uint32_t faults)
{
    // The chain has silenced the samples and its own state; the voices start
    // again from rest.
    resetVoices(float(m_sampleRate), false);
    m_faultCount += faults;
}
