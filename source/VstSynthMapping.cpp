// From a parameter value to the quantities the DSP blocks use.

#include "source/VstSynth.h"

#include "Frameworks/Core/Modulations.h"
#include "source/NoteAllocator.h"
#include "source/ParameterIds.h"

#include <algorithm>
#include <cmath>

namespace {

// The three-way quantiser of the switches with three positions.
int quantiseThree(float x)
{
    // The borders belong to the lower position at 0.25 and to the middle one at 0.75. The even
    // positions 0, 0.5 and 1 give 0, 1 and 2.
    if (x <= 0.25f)
        return 0;
    return x <= 0.75f ? 1 : 2;
}

// What the voices' delay matrix is built from.
constexpr int DELAY_PARAMETERS[] = { ParameterId::SPEED1, ParameterId::RANGE1, ParameterId::ON1, ParameterId::SPEED2,
    ParameterId::RANGE2, ParameterId::ON2, ParameterId::SPEED3, ParameterId::RANGE3, ParameterId::ON3, ParameterId::STEREO };
// Derived from the list, so the loops of refreshVoiceMatrix follow when a parameter is added;
// m_voiceRefreshValues has to hold at least this many values.
constexpr int DELAY_PARAMETER_COUNT = int(sizeof(DELAY_PARAMETERS) / sizeof(DELAY_PARAMETERS[0]));

} // namespace

float VstSynth::getParameter(size_t index)
{
    // Answers with the shown value, not the one in m_values, so a value announced through
    // parameterPending can be read back before setParameter has applied it. An index out of range
    // reads as 0.
    return index < NUM_PARAMETERS ? m_shownValues[index].load() : 0.0f;
}

float VstSynth::decode(size_t index, float value)
{
    // Hosts, files and chunks may hand over anything: the program keeps the
    // value as given, the engine works with it limited to 0..1 (a value that
    // is not a number reads as the default), so no table index, frequency or
    // division leaves its range.
    const float n = std::isnan(value) ? defaultValue(index) : value;
    // The test for NaN has to come first, because std::max and std::min in this argument order
    // would pass a NaN through. 1.7 becomes 1, -0.2 becomes 0, and the infinities end at the
    // limits.
    return std::min(std::max(n, 0.0f), 1.0f);
}

// Announces a value without touching the engine: only m_shownValues changes here, and m_values
// waits for setParameter.
void VstSynth::parameterPending(size_t index, float value)
{
    if (index < NUM_PARAMETERS)
        m_shownValues[index].store(decode(index, value));
}

void VstSynth::setParameter(size_t index, float value)
{
    if (index >= NUM_PARAMETERS)
        return;
    const float n = decode(index, value);
    // Stored before anything is derived, because helpers such as setEnvelopeTimes,
    // setMatrixTunings and refreshVoiceMatrix read their inputs through p() and do not receive n.
    m_values[index].store(n, std::memory_order_relaxed);
    m_shownValues[index].store(n);
    const int i = int(index);

    // Voice assignments of the index itself.
    switch (i) {
    case ParameterId::WAVE: {
        // The FM operators restart when the wave becomes FM, not each time a
        // host sends the FM position again.
        const int wave = int(4.0f * n + 0.5f);
        // Wave 0 is FM. The comparison needs the old m_waveSetting, so it stands before the
        // assignment below.
        const bool becomesFm = wave == 0 && m_waveSetting != 0;
        m_waveSetting = wave;
        for (SynthVoice& voice : m_voices) {
            voice.setWave(4.0f * n);
            if (becomesFm)
                voice.resetFmOperators();
        }
        break;
    }
    case ParameterId::FEEDBACK_PHASE:
        for (SynthVoice& voice : m_voices)
            voice.matrix().setFeedbackSign(n < 0.5f ? 1.0f : -1.0f);
        break;
    case ParameterId::HIGH_PASS_FIXED_FILTER:
        for (SynthVoice& voice : m_voices)
            voice.setKeyTrackedHighPass(n > 0.5f);
        break;
    case ParameterId::SUB_OSC:
        for (SynthVoice& voice : m_voices)
            voice.setSubLevel(n);
        break;
    case ParameterId::SUB_WAVE:
        // Values strictly between 0.4 and 0.6 snap to exactly 0.5, so the middle position need not
        // be hit precisely; others pass unchanged.
        for (SynthVoice& voice : m_voices)
            voice.setSubWave(n > 0.4f && n < 0.6f ? 0.5f : n);
        break;
    case ParameterId::SUB_8VA:
        for (SynthVoice& voice : m_voices)
            voice.setSubOctaveDown(n >= 0.5f);
        break;
    case ParameterId::DRY_WET_FILTER:
        for (SynthVoice& voice : m_voices)
            voice.filter().setDryWet(n);
        break;
    case ParameterId::BITS_SCALER:
        // Falls with the square root, fast at first: n = 0 gives 8.01, n = 0.25 already 4.005 and
        // n = 1 gives 0.
        for (SynthVoice& voice : m_voices)
            voice.setBits(8.01f - 8.01f * std::sqrt(std::fabs(n)));
        break;
    case ParameterId::GLIDE_DELAYS:
        for (SynthVoice& voice : m_voices) {
            // A frequency from 980 at n = 0 down to 1 at n = 1, turned into radians per sample. At
            // a rate of 48000, n = 0.5 gives about 31.3 * 6.283 / 48000 = 0.0041. It depends on
            // the voice's sample rate at the time of this call.
            const double coefficient = std::pow(980.0, 1.0 - double(n)) * (6.283185307179586 / voice.sampleRate());
            for (int line = 0; line < PolyDelayMatrix::lineCount; ++line)
                voice.matrix().setLengthSmoothing(line, coefficient);
        }
        break;
    case ParameterId::OVERSAMPLE_X4:
        // The slot number addresses the voice, its filter lane and its decimator lane alike, so
        // the three have to keep the same order.
        for (int v = 0; v < VOICE_SLOTS; ++v) {
            // A new factor re-rates the voice's filter, which clears its
            // ladders, and starts its decimator afresh.
            const int factor = m_voices[v].oversampling();
            m_voices[v].setOversampling(n);
            if (m_voices[v].oversampling() != factor) {
                m_filterLanes.rerate(v);
                m_decimatorLanes.clear(v);
            }
        }
        break;
    case ParameterId::AM_MAIN_SUB:
        for (SynthVoice& voice : m_voices)
            voice.setAmMode(n);
        break;
    case ParameterId::MATRIX_MODE: {
        // Three equal parts: below a third is mode 0, below two thirds mode 1, the rest mode 2.
        const int mode = n < 0.33333334f ? 0 : (n < 0.6666667f ? 1 : 2);
        for (SynthVoice& voice : m_voices)
            voice.matrix().setMode(mode);
        break;
    }
    case ParameterId::MATRIX_DAMP:
        for (SynthVoice& voice : m_voices)
            voice.matrix().setDamping(1.0f - n);
        break;
    // Both parameters end in one tuning factor per line, so a change of either recomputes it from
    // the two together.
    case ParameterId::MATRIX_PITCH:
    case ParameterId::MATRIX_8VA_SHIFT:
        setMatrixTunings();
        break;
    default:
        break;
    }
    // Called for every parameter; it compares its own inputs and returns at once when none of them
    // has changed.
    refreshVoiceMatrix();

    // Polyphony.
    if (i == ParameterId::POLY_MONO)
        setPolyMono(n);

    // Envelopes.
    switch (i) {
    // Each time depends on its own parameter and on the common stretch, so a change of any of the
    // four sets all three times again.
    case ParameterId::ATTACK1:
    case ParameterId::DECAY1:
    case ParameterId::RELEASE1:
    case ParameterId::ENV_TIME1:
        setEnvelopeTimes(true);
        break;
    case ParameterId::ATTACK_F:
    case ParameterId::DECAY_F:
    case ParameterId::RELEASE_F:
    case ParameterId::ENV_TIME2:
        setEnvelopeTimes(false);
        break;
    case ParameterId::SUSTAIN1:
        setSustain(true, n);
        break;
    case ParameterId::SUSTAIN_F:
        setSustain(false, n);
        break;
    case ParameterId::REPEAT1:
        setRepeat(true, n);
        break;
    case ParameterId::REPEAT_F:
        setRepeat(false, n);
        break;
    case ParameterId::VELOCITY_SENS1:
        for (int voice = 0; voice < VOICE_SLOTS; ++voice) {
            // The amplitude lane follows the parameter, while the feedback lane of the same voice
            // gets a fixed sensitivity whatever n is.
            m_envelopes.setVelocitySensitivity(AMPLITUDE_LANES + voice, n);
            m_envelopes.setVelocitySensitivity(FEEDBACK_LANES + voice, 0.7746496f);
        }
        break;
    case ParameterId::VELOCITY_SENS_F:
        forEachVoiceLane(FILTER_LANES, [&](int lane) { m_envelopes.setVelocitySensitivity(lane, n); });
        break;
    case ParameterId::FEEDBACK_ATTACK:
        // The square gives finer control of short times: n = 0.5 gives 4 * 0.25 + 0.001 = 1.001.
        // The added 0.001 keeps the attack above zero.
        forEachVoiceLane(FEEDBACK_LANES, [&](int lane) { m_envelopes.setAttack(lane, n * n * 4.0f + 0.001f); });
        break;
    case ParameterId::FEEDBACK_RELEASE:
        forEachVoiceLane(FEEDBACK_LANES, [&](int lane) { m_envelopes.setRelease(lane, n * n * 26.0f); });
        break;
    default:
        break;
    }

    // Engine values, equaliser, reverb, limiter, tuning, LFOs, key tracking,
    // modulation targets and echo.
    m_master.beginSetting();
    switch (i) {
    case ParameterId::OCTAVE:
        // An octave as a frequency factor: half, unchanged or double. The upper border belongs to
        // the middle position.
        m_octave = n < 0.33333334f ? 0.5f : (n <= 0.6666667f ? 1.0f : 2.0f);
        break;
    case ParameterId::MASTER_TUNING:
        m_masterTuning.store(masterTuningRatioOf(n), std::memory_order_relaxed);
        break;
    case ParameterId::PITCH_ENV:
        m_pitchEnvDepth.store(96.0f * n - 48.0f, std::memory_order_relaxed);
        break;
    case ParameterId::REVERB_SIZE:
        m_master.setReverbSize(n);
        break;
    case ParameterId::REVERB_MIX:
        m_master.setReverbMix(n);
        break;
    case ParameterId::EQ_HP_HZ:
    case ParameterId::EQ_LP_HZ:
    case ParameterId::EQ_BR_HZ:
    case ParameterId::EQ_BR_BW:
    case ParameterId::EQ_BR_GAIN:
        // The last argument is false while a program is being applied; the curve is then handled
        // once, by drawCurveIfMoved at the end of this method, and not for each equaliser
        // parameter.
        m_master.setEqualiser(i, n, !m_applyingProgram);
        break;
    case ParameterId::BURST_GAIN:
        m_burstGain = n * n;
        break;
    case ParameterId::LFO1_TYPE:
        m_lfo1.setWave(std::min(int(8.0f * n + 0.45f), 10));
        break;
    case ParameterId::LFO1_SPEED:
        m_lfo1.setRate(24.99f * n * n + 0.01f);
        break;
    case ParameterId::LFO1_DELAY:
        m_lfo1.setDelay(10.0f * n);
        break;
    case ParameterId::LFO1_DEPTH:
        // The depth is kept in two forms, plain 0..1 and signed -1..1, so n = 0.75 is stored as
        // 0.75 and 0.5. Both have to be set together.
        m_lfoDepth.store(n, std::memory_order_relaxed);
        m_lfoSignedDepth.store(2.0f * n - 1.0f, std::memory_order_relaxed);
        break;
    case ParameterId::PB_RANGE:
        m_bendRange = double(int(24.5f * n));
        break;
    case ParameterId::KT_CENTER:
    case ParameterId::KT_SLOPE:
    case ParameterId::CURVE_TYPE_KT:
        rebuildKeyTrack();
        break;
    case ParameterId::MENU_FILTER:
        m_filterType.store(int(7.0f * n + 0.5f), std::memory_order_relaxed);
        break;
    case ParameterId::GLIDE:
        // Exponential from 101 at n = 0 to about 1 at n = 1; the middle gives about 10.
        m_glideRate = 101.0f * std::pow(0.00990099f, n);
        break;
    case ParameterId::DEPTH_SAT_LIM:
        m_master.setLimiterThreshold(n);
        break;
    case ParameterId::OUT_BOOST_SAT_LIM:
        m_master.setLimiterBoost(n);
        break;
    case ParameterId::DUO_PITCH:
        setDuo(n);
        break;
    case ParameterId::BURST_FILE_SELECTOR:
        // Rounds to one of the slots 0 to 11; n = 0.5 gives 6.
        m_bursts.selectSlot(int(11.0f * n + 0.5f));
        break;
    case ParameterId::BURST_RESO_FILTER:
        m_burstMode = int(4.0f * n + 0.5f);
        m_bursts.setResonatorMode(m_burstMode);
        break;
    case ParameterId::LFO1_TARGETS:
        selectModulationTarget(SOURCE_LFO1, n);
        break;
    case ParameterId::CC_TARGETS:
        selectModulationTarget(SOURCE_MOD_WHEEL, n);
        break;
    case ParameterId::AT_TARGETS:
        selectModulationTarget(SOURCE_AFTERTOUCH, n);
        break;
    case ParameterId::TREM_VIBR_RATE:
        m_tremolo.setRate(std::max(24.99f * n * n + 0.01f, 1e-11f));
        break;
    case ParameterId::TREM_VIBR_DELAY:
        m_tremoloDelay = n;
        m_tremolo.setRandomDepth(n);
        break;
    case ParameterId::TREM_VIBR_PITCH: {
        // Up to 5 semitones, rising with the square of n. The ways up and down are kept apart
        // because the same interval is not the same frequency distance: n = 1 gives about 0.335 up
        // and 0.251 down.
        const double depth = 5.0 * double(n) * double(n);
        m_vibratoUp = std::pow(2.0, depth / 12.0) - 1.0;
        m_vibratoDown = 1.0 - std::pow(2.0, -depth / 12.0);
        break;
    }
    case ParameterId::CROSSFEED:
        m_master.echo().setCrossfeed(n);
        break;
    case ParameterId::DRY_WET_ECHO: {
        // The gain goes from about 0.707 at n = 0 to 1 at n = 1 and is the same for both channels.
        const float wet = std::sqrt((n + 1.0f) * 0.5f);
        m_master.echo().setWetGains(wet, wet);
        break;
    }
    case ParameterId::ECHO_LR:
        m_master.echo().setExchange(n, 1.0f - n);
        break;
    case ParameterId::ECHO_LP:
    case ParameterId::ECHO_HP:
        // Either parameter sets both filters from the stored values, with the same curves as the
        // texts: lowpass 500 to 20000, highpass 20 to 6000.
        m_master.echo().setLowpass(500.0f * std::pow(40.0f, p(ParameterId::ECHO_LP)));
        m_master.echo().setHighpass(20.0f * std::pow(300.0f, p(ParameterId::ECHO_HP)));
        break;
    case ParameterId::ECHO_ANA:
        m_master.echo().setFlutter(n);
        break;
    case ParameterId::ECHO_PITCH:
        m_master.echo().setPitchLeft(n, m_sampleRate);
        m_master.echo().setPitchRight(n, m_sampleRate);
        break;
    case ParameterId::ECHO_ON_OFF: {
        m_master.setEchoOn(n >= 0.5f);
        break;
    }
    case ParameterId::D_TIME_AT:
        m_commonBurstRate = 1.9f * n + 0.08333333f;
        break;
    default:
        // Relies on the tuning identifiers being contiguous. One changed note rebuilds the whole
        // table.
        if (i >= ParameterId::TUNE_C && i <= ParameterId::TUNE_B)
            buildNoteTable();
        break;
    }

    // A program counts as complete when the last index arrives, so whoever applies one has to end
    // with parameter NUM_PARAMETERS - 1. Until then m_applyingProgram stays set and the
    // equaliser's drawing stays deferred.
    if (m_applyingProgram && index + 1 == NUM_PARAMETERS) {
        m_applyingProgram = false;
        m_master.drawCurveIfMoved();
    }
}

void VstSynth::refreshVoiceMatrix()
{
    float values[DELAY_PARAMETER_COUNT];
    for (int k = 0; k < DELAY_PARAMETER_COUNT; ++k)
        values[k] = p(DELAY_PARAMETERS[k]);
    // While m_voiceRefreshValid is false the values are passed on even if they equal the stored
    // ones, so clearing it forces a full refresh.
    bool same = m_voiceRefreshValid;
    for (int k = 0; k < DELAY_PARAMETER_COUNT && same; ++k)
        same = values[k] == m_voiceRefreshValues[k];
    if (same)
        return;
    for (int k = 0; k < DELAY_PARAMETER_COUNT; ++k)
        m_voiceRefreshValues[k] = values[k];
    m_voiceRefreshValid = true;
    for (SynthVoice& voice : m_voices) {
        voice.setLineLevels(p(ParameterId::ON1), p(ParameterId::ON2), p(ParameterId::ON3));
        // The factor 10 is the one the RANGE texts show. A value used in this loop has to be
        // listed in DELAY_PARAMETERS too, or its change would go unnoticed.
        voice.setModulationDepths(10.0f * p(ParameterId::RANGE1), 10.0f * p(ParameterId::RANGE2), 10.0f * p(ParameterId::RANGE3));
        voice.setModulationRates(p(ParameterId::SPEED1), p(ParameterId::SPEED2), p(ParameterId::SPEED3));
        voice.setSpread(p(ParameterId::STEREO));
    }
}

void VstSynth::setEnvelopeTimes(bool amplitude)
{
    const int attack = amplitude ? ParameterId::ATTACK1 : ParameterId::ATTACK_F;
    const int decay = amplitude ? ParameterId::DECAY1 : ParameterId::DECAY_F;
    const int release = amplitude ? ParameterId::RELEASE1 : ParameterId::RELEASE_F;
    // The stretch runs from 1 to 17 and multiplies all three times. With ATTACK1 at 0.5 and
    // ENV_TIME1 at 0.25 it is 5, and the attack becomes 0.25 * 5 * 2 + 0.001 = 2.501 seconds.
    // Attack and decay have a small minimum; release can be 0.
    const float stretch = 16.0f * p(amplitude ? ParameterId::ENV_TIME1 : ParameterId::ENV_TIME2) + 1.0f;
    const float attackSeconds = p(attack) * p(attack) * stretch * 2.0f + 0.001f;
    const float decaySeconds = p(decay) * p(decay) * stretch * 2.0f + 0.01f;
    const float releaseSeconds = p(release) * p(release) * stretch * 2.0f;
    forEachVoiceLane(amplitude ? AMPLITUDE_LANES : FILTER_LANES, [&](int lane) {
        m_envelopes.setAttack(lane, attackSeconds);
        m_envelopes.setDecay(lane, decaySeconds);
        m_envelopes.setRelease(lane, releaseSeconds);
    });
}

void VstSynth::setRepeat(bool amplitude, float value)
{
    // The cast cuts toward zero: 0 is off, values below 0.5 give mode 1, from 0.5 mode 2, and
    // exactly 1 gives mode 3. For 0.3, int(-0.6) is 0, so the mode is 1.
    const int mode = value <= 0.0f ? 0 : 1 - int(-2.0f * value);
    // Setting the mode cancels a pending repeat: only a new mode does that.
    int& setting = m_repeatSetting[amplitude ? 0 : 1];
    // The amplitude and filter envelopes remember their modes separately, at 0 and 1 of
    // m_repeatSetting.
    if (mode == setting)
        return;
    setting = mode;
    forEachVoiceLane(amplitude ? AMPLITUDE_LANES : FILTER_LANES,
        [&](int lane) { m_envelopes.setRepeat(lane, mode > 0, mode); });
}

void VstSynth::setSustain(bool amplitude, float value)
{
    forEachVoiceLane(
        amplitude ? AMPLITUDE_LANES : FILTER_LANES, [&](int lane) { m_envelopes.setSustain(lane, value); });
}

void VstSynth::setPolyMono(float value)
{
    // Hosts send values again unchanged during automation playback; only a
    // real switch between mono and poly resets the sounding notes.
    const bool mono = value >= 0.5f;
    if (m_monoSetting == (mono ? 1 : 0))
        return;
    m_monoSetting = mono ? 1 : 0;
    // A switch ends everything that sounds: voices and envelopes are reset first, then the
    // allocator forgets its notes before it gets the new voice count. Without the clearing it
    // would still hold notes whose voices have been reset.
    resetVoices(float(m_sampleRate), true);
    for (int voice = 0; voice < VOICE_SLOTS; ++voice) {
        forEachEnvelope(voice, [&](int lane) {
            m_envelopes.reset(lane);
            m_envelopes.setRetriggerMode(lane, mono);
        });
    }
    m_polyphony = mono ? 1 : POLY_VOICES;
    // The allocator may be absent; m_polyphony is set in either case.
    if (m_allocator) {
        m_allocator->clear();
        m_allocator->setVoiceCount(m_polyphony);
    }
}

float VstSynth::masterTuningRatioOf(float value)
{
    // Value 0.5 is the ratio 1, and the ends lie 2.5 semitones below and above, about 0.866 and
    // 1.155. setParameter and the tuning text share this method, so they agree.
    const float semitone = float(std::pow(2.0, 1.0 / 12.0));
    return std::pow(semitone, 5.0f * value - 2.5f);
}

void VstSynth::setDuo(float value)
{
    // Loaded first because decodeDuo may leave both untouched; the present interval is then stored
    // and sent to the voices again.
    float ratio = m_duoRatio.load(std::memory_order_relaxed);
    int32_t interval = m_duoInterval.load(std::memory_order_relaxed);
    decodeDuo(value, ratio, interval);
    m_duoRatio.store(ratio, std::memory_order_relaxed);
    m_duoInterval.store(interval, std::memory_order_relaxed);
    for (SynthVoice& voice : m_voices)
        voice.setDuoRatio(ratio);
}

void VstSynth::decodeDuo(float value, float& ratio, int32_t& interval)
{
    // The first 0.01 switches the second pitch off, marked by ratio 0. Up to 0.5 follows a
    // continuous detune, where 0.25 gives 1.001 + 0.05 = 1.051, and above it come fixed intervals:
    // 0.6 gives 1.3333334 and number 3. Between 0.8846154 and 0.9615385, as for 0.92, nothing is
    // written, so callers have to pass in initialised variables.
    if (value >= 0.0f && value <= 0.01f) {
        ratio = 0.0f;
        interval = 0;
    } else if (value <= 0.5f) {
        ratio = 1.001f + 0.2f * value;
        interval = 1;
    } else if (value <= 0.5769231f) {
        ratio = 1.25f;
        interval = 2;
    } else if (value <= 0.6538461f) {
        ratio = 1.3333334f;
        interval = 3;
    } else if (value <= 0.7307692f) {
        ratio = 1.5f;
        interval = 4;
    } else if (value <= 0.8076923f) {
        ratio = 1.6666666f;
        interval = 5;
    } else if (value <= 0.8846154f) {
        ratio = 1.77f;
        interval = 6;
    } else if (value >= 0.9615385f && value <= 1.1f) {
        ratio = 2.0f;
        interval = 7;
    }
}

void VstSynth::setMatrixTunings()
{
    // One semitone either way: pitch 0 gives the factor 1.0595, pitch 1 about 0.944, and exactly
    // 0.5 leaves it at 1. Each shift step halves it, so pitch 0.5 with shift 1.0 ends at 0.25.
    const float power = 1.0f - 2.0f * p(ParameterId::MATRIX_PITCH);
    float tuning = power == 0.0f ? 1.0f : std::pow(1.05946309f, power);
    const int shift = quantiseThree(p(ParameterId::MATRIX_8VA_SHIFT));
    tuning *= shift == 0 ? 1.0f : (shift == 1 ? 0.5f : 0.25f);
    for (SynthVoice& voice : m_voices)
        for (int line = 0; line < PolyDelayMatrix::lineCount; ++line)
            voice.matrix().setTuningFactor(line, tuning);
}

void VstSynth::selectModulationTarget(uint64_t source, float value)
{
    // Has to come before m_targetCounts is indexed, since source is used as the index there.
    if (!m_modulations || m_modulations->getNumSources() <= source)
        return;
    // The list of names is fetched once per source; the first program is
    // applied before any audio runs, so the audio thread never allocates here.
    if (m_targetCounts[source] == 0)
        m_targetCounts[source] = m_modulations->getAllowedTargetNames(source).size();
    const size_t count = m_targetCounts[source];
    // The count is unsigned, so count - 1 would wrap round to a huge number for an empty list.
    if (count == 0)
        return;
    const float limited = std::min(std::max(value, 0.0f), 1.0f);
    // Spreads 0..1 evenly over the list and rounds: with 5 targets, 0.6 gives 2.9 and so position
    // 2. The limit below keeps the position inside the list whatever the float rounding does.
    const uint64_t k = uint64_t(float(count - 1) * limited + 0.5f);
    m_modulations->selectTarget(source, std::min<uint64_t>(k, count - 1));
}


// quantiseThree is local to this file; this member gives formatDisplay the same thresholds.
int VstSynth::quantise(float x)
{
    return quantiseThree(x);
}
