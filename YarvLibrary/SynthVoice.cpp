/*
 * Renders one voice a base-rate sample at a time. The oscillator stage fills one value per
 * sub-step, the filter stage reduces these to one sample, and the output stage scales it by a
 * smoothed amplitude and mixes it through the delay matrix into left and right. Once a lane is
 * attached, OscillatorLanes takes over the oscillator stage and the setters forward to it, while
 * filter, matrix and amplitude stay here. The matrix has to be read before the output is mixed:
 * process() does so itself, processAfterReads() relies on its caller.
 */
#include "YarvLibrary/SynthVoice.h"

#include "Frameworks/Platform/Assert.h"
#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
} // namespace

SynthVoice::SynthVoice() noexcept
{
    m_harmonicSmoother.setTimeMs(57.0f);
    prepare(44100.0);
}

void SynthVoice::prepare(double sampleRate) noexcept
{
    // The voice runs at the single-precision rate the envelopes and the
    // engine's other per-voice blocks count in.
    const float rate = float(sampleRate);
    // A NaN rate fails the comparison and falls back to 44100 as well.
    m_sampleRate = rate > 1.0f ? double(rate) : 44100.0;
    m_twoPiOverRate = float(kTwoPi / m_sampleRate);
    m_frequency = 440.0f;
    m_normalizedTarget = 0.1f;
    m_hasPitch = false;
    m_fmCoefficient = 0.5f;
    m_fm.reset();
    m_amplitude = 0.0f;

    m_matrix.prepare(m_sampleRate);
    reset();
    m_filter.prepare(m_sampleRate, m_factor);
    // The square sub advances once per base-rate sample, so it is rated here and not in
    // rateOscillators().
    m_squareSub.sampleRate = m_sampleRate;
    rateOscillators();
    m_harmonicSmoother.prepare(float(m_sampleRate));
    if (m_lanes)
        m_lanes->prepare(m_lane, m_sampleRate);
}

// Brings a lane up to date with the settings this voice already holds. Only a pointer is kept, so
// the lanes must outlive their use by the voice.
void SynthVoice::attachOscillators(OscillatorLanes& lanes, int lane) noexcept
{
    QUORIN_ASSERT(lane >= 0 && lane < OscillatorLanes::capacity);
    m_lanes = &lanes;
    m_lane = lane;
    lanes.prepare(lane, m_sampleRate);
    // The lane takes the switch value, not the factor; setOversampling() splits it at 0.5.
    lanes.setOversampling(lane, m_factor == 4 ? 1.0f : 0.0f);
    // Before the first note m_frequency is only a default, so it is not passed on as a pitch.
    if (m_hasPitch)
        lanes.setNoteFrequency(lane, m_frequency);
    lanes.setGlideRate(lane, m_glideRate);
    lanes.setPitchFactor(lane, m_pitchFactor);
    lanes.setWave(lane, m_wave);
    lanes.setFm(lane, m_op2.ratio(), m_fmAmount);
    lanes.setHarmonicFactor(lane, m_harmonicFactor);
    lanes.setDuoRatio(lane, m_duoRatio);
    lanes.setAmMode(lane, m_am ? 1.0f : 0.0f);
    lanes.setKeyTrackedHighPass(lane, m_keyTrackedHighPass);
    lanes.setOscillatorLevel(lane, m_oscillatorLevel);
    lanes.setNoiseInput(lane, m_noiseInput);
    lanes.setBurstInput(lane, m_burstInput);
    lanes.setSubLevel(lane, m_subLevel);
    lanes.setSubWave(lane, m_subWave);
    lanes.setSubOctaveDown(lane, m_subOctaveDown);
    lanes.setBits(lane, m_bits);
}

// Clears the sounding state but keeps the settings, the pitch and the glide state, so the next
// note can still glide from the last one.
void SynthVoice::reset() noexcept
{
    // The carrier and modulator run at the oversampled rate, the sub's
    // operator at the base rate.
    const float baseRate = float(m_sampleRate);
    for (ModuleFMop* op : {&m_op1, &m_op2, &m_op3}) {
        op->prepare(op == &m_op3 ? baseRate : float(m_factor) * baseRate);
        op->reset();
    }
    m_matrix.reset();
    m_filter.reset();
    m_decimator.reset();
    // The amplitude smoothing starts from silence too, or the next note on
    // this voice would open at the level the reset cut off and fall from it.
    m_amplitude = 0.0f;
    if (m_lanes)
        m_lanes->reset(m_lane);
}

// Re-rates and restarts what runs on every sub-step. The sub's two sources are left out because
// they run at the base rate. m_factor must already hold the new value.
void SynthVoice::rateOscillators() noexcept
{
    const double rate = double(m_factor) * m_sampleRate;
    for (BlepOscillator* oscillator : {&m_main, &m_syncMaster, &m_duo}) {
        oscillator->sampleRate = rate;
        oscillator->reset();
    }
    for (ModuleFMop* op : {&m_op1, &m_op2}) {
        op->prepare(float(rate));
        op->reset();
    }
    m_fm.reset();
    m_fmCoefficient = FmWave::smoothingCoefficient(m_frequency, m_sampleRate);
    m_sync.reset();
    m_decimator.reset();
}

void SynthVoice::setOversampling(float value) noexcept
{
    if (m_lanes)
        m_lanes->setOversampling(m_lane, value);
    const int factor = value >= 0.5f ? 4 : 1;
    // Re-rating restarts every oscillator phase: only a new factor does that.
    if (factor == m_factor)
        return;
    // The glide state is in cycles per oversampled sample: keep its pitch.
    m_glideState *= float(m_factor) / float(factor);
    // Set after the glide state is rescaled, which needs the old factor, and before the calls
    // below, which read the new one. At 441 Hz and a 44100 Hz base rate, going from 1 to 4 turns
    // the state from 0.01 into 0.0025.
    m_factor = factor;
    rateOscillators();
    m_filter.prepare(m_sampleRate, m_factor);
    m_normalizedTarget = float(m_frequency / (m_factor * m_sampleRate));
}

void SynthVoice::setNoteFrequency(float hz) noexcept
{
    if (m_lanes)
        m_lanes->setNoteFrequency(m_lane, hz);
    m_frequency = hz;
    // In cycles per oversampled sample, the unit of the glide state.
    m_normalizedTarget = float(hz / (m_factor * m_sampleRate));
    // A glide needs a pitch to come from: the first note starts at its own.
    if (!m_hasPitch) {
        m_glideState = m_normalizedTarget;
        m_hasPitch = true;
    }
}

void SynthVoice::setGlideRate(float glideRate) noexcept
{
    m_glideRate = glideRate;
    // The filter is given the same glide rate as the pitch.
    m_filter.setGlideRate(glideRate);
    if (m_lanes)
        m_lanes->setGlideRate(m_lane, glideRate);
}

void SynthVoice::setPitchFactor(float pitchFactor) noexcept
{
    m_pitchFactor = pitchFactor;
    // With a lane attached the local oscillators no longer run, so the stored value is enough
    // here.
    if (m_lanes) {
        m_lanes->setPitchFactor(m_lane, pitchFactor);
        return;
    }
    m_op1.setPitch(pitchFactor);
    m_op2.setPitch(pitchFactor);
    m_op3.setPitch(pitchFactor);
    for (BlepOscillator* oscillator : {&m_main, &m_syncMaster, &m_duo, &m_squareSub})
        oscillator->pitchFactor = pitchFactor;
}

void SynthVoice::setFm(float ratio, float amount) noexcept
{
    if (m_lanes) {
        m_lanes->setFm(m_lane, ratio, amount);
        return;
    }
    m_op2.setRatio(ratio);
    // An amount of 1.5 becomes 1. The clamp covers the local path only; a lane receives the amount
    // as given.
    m_fmAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Restarts carrier and modulator at the oversampled rate; the sub's operator runs on undisturbed.
void SynthVoice::resetFmOperators() noexcept
{
    if (m_lanes)
        m_lanes->resetFmOperators(m_lane);
    for (ModuleFMop* op : {&m_op1, &m_op2}) {
        op->prepare(float(m_factor * m_sampleRate));
        op->reset();
    }
}

// The plain settings are kept here as well: a voice attached later hands
// them to its lane.
void SynthVoice::setWave(float wave) noexcept
{
    m_wave = wave;
    if (m_lanes)
        m_lanes->setWave(m_lane, wave);
}

void SynthVoice::setDuoRatio(float ratio) noexcept
{
    m_duoRatio = ratio;
    if (m_lanes)
        m_lanes->setDuoRatio(m_lane, ratio);
}

void SynthVoice::setAmMode(float x) noexcept
{
    // Reduced to a switch here, while the lane gets the raw value.
    m_am = x >= 0.5f;
    if (m_lanes)
        m_lanes->setAmMode(m_lane, x);
}

void SynthVoice::setKeyTrackedHighPass(bool on) noexcept
{
    m_keyTrackedHighPass = on;
    if (m_lanes)
        m_lanes->setKeyTrackedHighPass(m_lane, on);
}

void SynthVoice::setOscillatorLevel(float level) noexcept
{
    m_oscillatorLevel = level;
    if (m_lanes)
        m_lanes->setOscillatorLevel(m_lane, level);
}

void SynthVoice::setNoiseInput(float noise) noexcept
{
    m_noiseInput = noise;
    if (m_lanes)
        m_lanes->setNoiseInput(m_lane, noise);
}

void SynthVoice::setBurstInput(float burst) noexcept
{
    m_burstInput = burst;
    if (m_lanes)
        m_lanes->setBurstInput(m_lane, burst);
}

void SynthVoice::setSubLevel(float level) noexcept
{
    // The level also lowers the main signal, by up to a quarter at level 1; see the mix in
    // oscillatorStage().
    m_subLevel = level;
    if (m_lanes)
        m_lanes->setSubLevel(m_lane, level);
}

void SynthVoice::setSubWave(float wave) noexcept
{
    m_subWave = wave;
    if (m_lanes)
        m_lanes->setSubWave(m_lane, wave);
}

void SynthVoice::setSubOctaveDown(bool down) noexcept
{
    m_subOctaveDown = down;
    if (m_lanes)
        m_lanes->setSubOctaveDown(m_lane, down);
}

void SynthVoice::setBits(float bits) noexcept
{
    m_bits = bits;
    if (m_lanes)
        m_lanes->setBits(m_lane, bits);
}

void SynthVoice::setDelayLengths(double length1, double length2, double length3) noexcept
{
    // The delay settings have no lane counterpart, since the matrix stays with the voice.
    m_matrix.setDelayLengths(length1, length2, length3);
}

void SynthVoice::setLineLevels(float level1, float level2, float level3) noexcept
{
    m_matrix.setLineLevels(level1, level2, level3);
}

void SynthVoice::setModulationRates(float rate1, float rate2, float rate3) noexcept
{
    m_matrix.setModulationRates(rate1, rate2, rate3);
}

void SynthVoice::setModulationDepths(float ms1, float ms2, float ms3) noexcept
{
    m_matrix.setModulationDepths(ms1, ms2, ms3);
}

void SynthVoice::setSpread(float spread) noexcept
{
    m_matrix.setSpread(spread);
}

// Called once per sub-step. An unknown wave number returns the last value again, so the output
// holds its level and m_main is not read.
float SynthVoice::mainWave(int wave) noexcept
{
    switch (wave) {
    case fm:
        return m_fm.process(m_main, m_op1, m_op2, m_fmAmount, m_fmCoefficient);
    case saw:
        return float(m_main.saw());
    case square:
        return float(m_main.pulse(0.5));
    case pulse25:
        return float(m_main.pulse(0.25));
    case pulse12:
        return float(m_main.pulse(0.12));
    default:
        return m_waveValue;
    }
}

// Writes m_factor values, `stride` floats apart, so the buffer must reach index (m_factor - 1) *
// stride.
void SynthVoice::oscillatorStage(float* subSteps, std::ptrdiff_t stride) noexcept
{
    if (m_lanes) {
        // Only this voice's lane is marked to advance. The rows come back one per sub-step with a
        // column per lane, and just this lane's column is copied out.
        bool stepped[OscillatorLanes::capacity] = {};
        stepped[m_lane] = true;
        float rows[MAX_OVERSAMPLING][OscillatorLanes::capacity];
        m_lanes->process(stepped, m_lane + 1, &rows[0][0], OscillatorLanes::capacity);
        for (int step = 0; step < m_factor; ++step)
            subSteps[step * stride] = rows[step][m_lane];
        return;
    }
    const double factor = double(m_factor);
    const double rate = m_sampleRate;
    const double oversampledRate = factor * rate;

    if (m_glideRate < 100.0f) {
        // A one-pole step once per base-rate sample: 10 Hz at 44100 covers about 0.14 % of the
        // remaining distance each time. m_frequency then follows the glide instead of the note.
        m_glideState = flushDenormal(m_glideState + (m_normalizedTarget - m_glideState) * m_twoPiOverRate * m_glideRate);
        m_frequency = float(m_glideState * oversampledRate);
    } else {
        // Without glide the state follows the note, so switching glide on
        // later glides from the pitch last heard.
        m_glideState = m_normalizedTarget;
    }
    m_fmCoefficient = FmWave::smoothingCoefficient(m_frequency, rate);

    const double hz = m_frequency;
    const double mainHz = hz * m_harmonicFactor;
    // The 1 Hz floor keeps the increment positive. With a harmonic factor of 1.5 and a 220 Hz
    // note, the main oscillator runs at 330 Hz and the sync master at 220 Hz.
    m_main.increment = std::max(mainHz, 1.0) / oversampledRate;
    m_syncMaster.increment = std::max(hz, 1.0) / oversampledRate;
    const double subHz = hz * (m_subOctaveDown ? 0.5 : 1.0);
    m_squareSub.increment = std::max(subHz, 1.0) / rate;
    m_op3.setFrequency(float(subHz));
    if (m_duoRatio != 0.0f)
        m_duo.increment = std::max(double(m_duoRatio) * hz, 1.0) / oversampledRate;
    m_op1.setFrequency(float(mainHz));
    m_op2.setFrequency(float(mainHz));

    // The high-pass runs on every sub-step.
    const float highPassHz = m_keyTrackedHighPass ? std::clamp(m_frequency, 0.5f, 7200.0f) : 20.0f;
    // Divided by the factor because the filter steps that many times per base-rate sample: 20 Hz
    // at 44100 gives about 0.0028 without oversampling and 0.0007 with it.
    const float highPassCoefficient = m_twoPiOverRate * highPassHz / float(m_factor);

    // The noise and burst inputs and the sub are base-rate signals: each
    // holds over the sub-steps.
    float o[MAX_OVERSAMPLING];
    const int steps = m_factor;
    // At level 0 the main, sync and duo oscillators are not advanced, so they resume from where
    // they stood.
    if (m_oscillatorLevel > 0.0f) {
        const int wave = int(m_wave + 0.5f);
        // At a factor of 1 master and main share one frequency, and the sync step is skipped.
        const bool sync = m_harmonicFactor != 1.0f;
        for (int step = 0; step < steps; ++step) {
            // Kept in a member because mainWave() falls back on it.
            m_waveValue = mainWave(wave);
            if (sync)
                m_sync.process(m_syncMaster, m_main, m_op1, m_op2);
            const float duo = m_duoRatio <= 0.0f ? 0.0f : float(wave == fm ? m_duo.saturatedSine() : m_duo.saw());
            o[step] = (duo * 0.698f + m_waveValue) * m_oscillatorLevel + m_noiseInput;
        }
    } else {
        for (int step = 0; step < steps; ++step)
            o[step] = m_noiseInput;
    }

    float sub;
    // Below 0.5 the sub is the plain operator. At exactly 0.5 its output is fed back as
    // modulation, after the tick, so it acts on the next sample. Above 0.5 it is a square.
    if (m_subWave <= 0.5f) {
        sub = m_op3.tick();
        if (m_subWave == 0.5f)
            m_op3.setModulation(0.798f * sub);
    } else {
        sub = float(m_squareSub.pulse(0.5));
    }

    const bool reduce = m_bits <= 8.0f;
    float reducerSteps = 1.0f;
    if (reduce) {
        // Rounded to whole bits, each doubling the steps per unit: 3 bits give 8 steps, 8 give
        // 256, and 0 or less a single step.
        const int bits = int(m_bits + 0.5f);
        reducerSteps = bits <= 0 ? 1.0f : float(1 << std::min(bits, 8));
    }
    for (int step = 0; step < steps; ++step) {
        // With AM on, the sub multiplies the signal, so silence in either silences the product:
        // 0.5 with a sub of 0.5 at level 1 gives 2 * 0.5 * 0.5 = 0.5.
        float s = o[step];
        if (m_am)
            s = (2.0f * s + 1.0f) * sub * m_oscillatorLevel * s;

        const float highPass = s - m_highPassBand - m_highPassLow;
        m_highPassBand = flushDenormal(m_highPassBand + highPassCoefficient * highPass);
        // Uses the band value just updated, so the order of these two lines matters.
        m_highPassLow = flushDenormal(m_highPassLow + highPassCoefficient * m_highPassBand);

        // The sub and the burst join after the high-pass and are not filtered by it.
        float x = (1.0f - 0.25f * m_subLevel) * highPass + m_subLevel * sub + m_burstInput;

        // Rounds downwards: with 8 steps, 0.3 becomes 0.25 and -0.3 becomes -0.375. Near-silence
        // is left alone, since a tiny negative value would otherwise drop a whole step.
        if (reduce && std::fabs(x) > 1e-8f)
            x = std::clamp(std::floor(x * reducerSteps) / reducerSteps, -1.4f, 1.5f);
        subSteps[step * stride] = x;
    }
}

float SynthVoice::filterStage(float* subSteps, std::ptrdiff_t stride) noexcept
{
    if (m_factor == 1)
        return m_filter.process(subSteps[0]);
    // Filters the sub-steps in the buffer that the decimator reads next.
    m_filter.processSubSteps(subSteps, stride);
    return decimateSubSteps(subSteps, stride);
}

float SynthVoice::decimateSubSteps(const float* subSteps, std::ptrdiff_t stride) noexcept
{
    if (m_factor == 1)
        return subSteps[0];
    // Gathers the strided values into a contiguous block for the decimator.
    float four[MAX_OVERSAMPLING];
    for (int step = 0; step < MAX_OVERSAMPLING; ++step)
        four[step] = subSteps[step * stride];
    return m_decimator.process(four);
}

void SynthVoice::process(float& left, float& right, float amplitude, float feedbackEnvelope, RandomGenerator& random) noexcept
{
    m_matrix.read(random);
    float drive = 0.0f;
    // When the matrix reports no feedback drive, the tanh is skipped and the feedback input is 0.
    const float saturated = m_matrix.feedbackDrive(drive) ? std::tanh(drive) : 0.0f;
    processAfterReads(left, right, amplitude, feedbackEnvelope, saturated);
}

// For a caller that has already read the matrix and worked out the saturated feedback.
void SynthVoice::processAfterReads(float& left, float& right, float amplitude, float feedbackEnvelope, float saturated) noexcept
{
    float subSteps[MAX_OVERSAMPLING];
    oscillatorStage(subSteps);
    outputStage(filterStage(subSteps), amplitude, feedbackEnvelope, saturated, left, right);
}

void SynthVoice::outputStage(float filtered, float amplitude, float feedbackEnvelope, float saturated, float& left,
    float& right) noexcept
{
    // Moves 1 % of the way per base-rate sample, so a step from 0 to 1 is about half done after 69
    // samples.
    m_amplitude = flushDenormal(0.01f * amplitude + 0.99f * m_amplitude);
    m_matrix.mixSaturated(flushDenormal(filtered * m_amplitude), feedbackEnvelope, saturated, left, right);
}
