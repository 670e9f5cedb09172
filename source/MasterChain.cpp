/*
 * Carries a stereo chunk in place through brightness, equaliser, master gain, optional limiter and
 * echo, reverb, DC removal and the final gain and pan. The chunk must be no longer than
 * chunkLength allows, because the silence decision has to fall on its last sample. Filter
 * memories, fades and counters carry over between chunks. Equaliser settings are held as atomics,
 * from which the filter sections are designed, and the drawn curve is computed from those sections
 * and published through the curve buffer. Call prepare before processing, since most coefficients
 * depend on the sample rate.
 */
#include "source/MasterChain.h"

#include "Frameworks/Core/DspCurveBuffer.h"
#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/StereoEqualiser.h"
#include "source/ParameterIds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// |H(e^jw)| of a section, from the cached cos w and cos 2w; a rounding that
// would make the power negative reads as 0.
float sectionMagnitude(const BiquadFilter& s, double cosW, double cos2W)
{
    // Squared magnitude of b0 + b1/z + b2/z^2 on the unit circle, multiplied out so that only the
    // two cosines are needed. For a high-pass with b = (w, -2w, w) at frequency 0, both cosines
    // are 1 and the terms 6 - 8 + 2 cancel to 0.
    const double numerator = s.b0 * s.b0 + s.b1 * s.b1 + s.b2 * s.b2 + 2.0 * (s.b0 + s.b2) * s.b1 * cosW
        + 2.0 * s.b0 * s.b2 * cos2W;
    const double denominator = 1.0 + s.a1 * s.a1 + s.a2 * s.a2 + 2.0 * (s.a2 + 1.0) * s.a1 * cosW + 2.0 * s.a2 * cos2W;
    // The negated comparisons also catch NaN, which a plain "<= 0" would let through.
    if (!(denominator > 0.0) || !(numerator > 0.0))
        return 0.0f;
    const double magnitude = std::sqrt(numerator / denominator);
    return std::isfinite(magnitude) ? float(magnitude) : 0.0f;
}

} // namespace

// The buffer may be null; updateEqCurve then draws nothing.
MasterChain::MasterChain(DspCurveBuffer* curveBuffer) : m_curveBuffer(curveBuffer)
{
    for (std::atomic<float>& setting : m_eqSettings)
        setting.store(0.0f, std::memory_order_relaxed);
    // A cosine of 1 stands for frequency 0, so the tables hold valid values until prepare computes
    // the real ones.
    for (int point = 0; point < CURVE_POINTS; ++point)
        m_curveCosine[point] = m_curveCosine2[point] = 1.0;
    m_outputGainSmoother.prepare(44100.0);
    // The gain starts at 0, so the first sound glides in.
    m_outputGainSmoother.reset(0.0f);
}

// Resets counters, fades and settings but leaves the filter coefficients and the reverb and echo
// memories alone.
void MasterChain::init()
{
    m_dcState[0] = m_dcState[1] = 0.0f;
    m_silenceSum = 0.0f;
    m_silenceCounter = 0;
    m_reverbMix = 0.0f;
    m_reverbFade = 0.0f;
    m_bandRejectCounter = 0;
    m_curveCounter = 0;
    // Zero means "not set yet": applyEqualiserSettings skips a section whose frequency or width is
    // 0, so the sections keep their present design.
    for (std::atomic<float>& setting : m_eqSettings)
        setting.store(0.0f, std::memory_order_relaxed);
    m_eqChanged = true;
}

// Sets the rate and times of the smoothers, then gives the sections a starting design that holds
// until settings arrive. A section needs its rate before a frequency can be turned into
// coefficients, so the order matters.
void MasterChain::prepare(float rate)
{
    m_sampleRate = rate;
    m_outputGainSmoother.prepare(rate);
    m_outputGainSmoother.setTimeMs(100.0f);
    for (Smoother* smoother : { &m_reverbMixSmoother, &m_reverbGainSmoother }) {
        smoother->prepare(rate);
        smoother->setTimeMs(57.0f);
    }

    for (BiquadFilter& section : m_eq) {
        section.prepare(rate);
        section.reset();
    }
    for (BiquadFilter& section : m_eqRejectSecond) {
        section.prepare(rate);
        section.reset();
    }
    m_eq[EQ_LOWPASS_L].setLowpass(8000.0f);
    m_eq[EQ_LOWPASS_R].setLowpass(8000.0f);
    for (int side = 0; side < 2; ++side) {
        m_eq[EQ_REJECT_L + side].setBandReject(2000.0f, 280.0f);
        m_eqRejectSecond[side].setBandReject(2000.0f, 280.0f);
    }
    setHighPass(111.0f, rate);

    // At 44100 Hz the formula gives about 0.356 and the lower limit of 0.5 applies; at 22050 Hz it
    // gives about 0.712, which is kept.
    for (Brightness& filter : m_brightness)
        filter.coefficient = std::min(std::max(float(6.283185307179586 * 2500.0 / rate), 0.5f), 7200.0f);

    m_limiter.prepare(rate);
    setLimiterThreshold(0.32f);

    m_echo.prepare(rate);
    m_echo.setFlutter(0.0f);
    resetEcho();

    // The cosines depend on the rate, so they are rebuilt here and the curve is marked for
    // redrawing.
    updateCurveCosines();
    m_curveDirty = true;
}

// Clears what the filters and reverbs remember while the equaliser coefficients stay. The echo
// lines are not touched here; resume and resetEcho empty those.
void MasterChain::clearMemories(bool retuneReverb, bool reverbLengthsFromRate)
{
    m_reverb1.clear();
    m_reverb2.mute();
    // The chain's own short memories go too, so nothing of the sound before
    // the reset trickles into the echo or out afterwards.
    for (Brightness& filter : m_brightness)
        filter.state = 0.0f;
    for (BiquadFilter& section : m_eq)
        section.reset();
    for (BiquadFilter& section : m_eqRejectSecond)
        section.reset();
    m_dcState[0] = m_dcState[1] = 0.0f;
    if (retuneReverb)
        m_reverb2.setLengths(reverbLengthsFromRate);
}

void MasterChain::resume()
{
    m_echo.clearLines();
    m_echo.restartCompressor();
}

int MasterChain::chunkLength(int count) const
{
    // The window term keeps the silence decision on a chunk's last sample. It is at least 1,
    // because the counter returns to 0 on reaching the window.
    return std::min({ count, CHUNK, int(SILENCE_WINDOW - m_silenceCounter) });
}

// Works on the samples already in m_chunk and reports whether the sound has died away and how many
// samples had to be muted.
MasterChain::Outcome MasterChain::process(const Settings& settings, const Moves& moves, int count)
{
    Chunk& chunk = m_chunk;
    if (moves.lfoOnAmplitude) {
        for (int i = 0; i < count; ++i) {
            chunk.left[i] *= chunk.lfoAmplitude[i];
            chunk.right[i] *= chunk.lfoAmplitude[i];
        }
    }
    brightnessStage(settings, count);
    equaliserStage(settings, count);
    for (int i = 0; i < count; ++i) {
        chunk.left[i] *= settings.masterGain;
        chunk.right[i] *= settings.masterGain;
    }
    if (settings.limiterOn)
        limiterStage(count);
    if (settings.echoOn)
        echoStage(settings, count);
    // Called even with the reverb off, because a reverb just switched off still has to fade out.
    reverbStage(settings, count);
    // Silence is judged before the output stage, so a closed output gain is not mistaken for a
    // finished sound.
    const bool silent = dcAndSilenceStage(settings, count);
    return { silent, outputStage(settings, moves, count) };
}

void MasterChain::brightnessStage(const Settings& settings, int count)
{
    float* channels[2] = { m_chunk.left, m_chunk.right };
    for (int side = 0; side < 2; ++side) {
        float* x = channels[side];
        float state = m_brightness[side].state;
        const float coefficient = m_brightness[side].coefficient;
        for (int i = 0; i < count; ++i) {
            // The difference from the low-passed past is the high part, and a share of it is added
            // back. With state 0, coefficient 0.5 and brightness 0.5, two inputs of 1 give 1.5 and
            // then 1.25.
            const float high = x[i] - state;
            state = flushDenormal(state + high * coefficient);
            x[i] += high * settings.brightness;
        }
        m_brightness[side].state = state;
    }
}

void MasterChain::equaliserStage(const Settings& settings, int count)
{
    Chunk& chunk = m_chunk;
    // Read once, so the whole chunk uses one mix value.
    const float mix = m_eqSettings[EQ_MIX].load(std::memory_order_relaxed);
    if (!settings.equaliserOn) {
        // The curve counter runs on while the equaliser is off, so changed settings are still
        // drawn and m_eqChanged is still released.
        advanceCurveCounter(count);
        return;
    }
    // Splits the chunk where the band-reject counter wraps. With the counter at 20 and 64 samples,
    // the stretches are 12, 32 and 20 long.
    for (int start = 0; start < count;) {
        // The sections' coefficients hold until the band-reject counter next
        // wraps: the samples up to there are filtered at once.
        const int end = std::min(count, start + (32 - m_bandRejectCounter));
        equaliseStereo(&m_eq[EQ_LOWPASS_L], &m_eq[EQ_REJECT_L], m_eqRejectSecond, &m_eq[EQ_HIGHPASS_L],
            chunk.left + start, chunk.right + start, chunk.dither + start, mix, end - start);
        // Per sample the band-reject counter counts first, then the curve's.
        advanceCurveCounter(end - start - 1);
        m_bandRejectCounter = (m_bandRejectCounter + (end - start)) & 31;
        // LFO1 moves the band-reject frequency every 32 samples.
        const float bandReject = chunk.lfoBandReject[end - 1];
        // After a settings change the LFO waits until the curve counter wraps and clears
        // m_eqChanged.
        if (m_bandRejectCounter == 0 && bandReject > 0.0f && !m_eqChanged) {
            // A setting of 1000 Hz with an LFO value of 0.25 gives 2000 Hz; 2000 Hz with a value
            // of 1 would give 16000 and is held at 12000.
            const float hz = std::min(
                std::max(m_eqSettings[EQ_BR_HZ].load(std::memory_order_relaxed) * 8.0f * bandReject, 25.0f),
                12000.0f);
            const float width = m_eqSettings[EQ_BW_HZ].load(std::memory_order_relaxed);
            if (width > 0.0f) {
                for (int side = 0; side < 2; ++side) {
                    m_eq[EQ_REJECT_L + side].setBandReject(hz, width);
                    m_eqRejectSecond[side].setBandReject(hz, width);
                }
                m_curveDirty = true;
            }
        }
        // The stretch's last sample is counted only after the retune, so if the curve counter
        // wraps on it, the curve drawn already has the new coefficients.
        advanceCurveCounter(1);
        start = end;
    }
}

void MasterChain::advanceCurveCounter(int samples)
{
    // The curve follows the coefficients; it is redrawn only when they moved.
    while (samples > 0) {
        // Stops at each wrap: from a counter of 100, 200 samples are taken as 28, 128 and 44. A
        // count of 0, as a one-sample stretch passes first, does nothing.
        const int step = std::min(samples, 128 - m_curveCounter);
        m_curveCounter += step;
        samples -= step;
        if (m_curveCounter >= 128) {
            m_curveCounter = 0;
            if (m_curveDirty)
                updateEqCurve();
            m_eqChanged = false;
        }
    }
}

void MasterChain::limiterStage(int count)
{
    for (int i = 0; i < count; ++i) {
        m_limiter.process(m_chunk.left[i], m_chunk.right[i]);
        // Doubling, about 6 dB, belongs to this stage, so it applies only while the limiter is on.
        m_chunk.left[i] *= 2.0f;
        m_chunk.right[i] *= 2.0f;
    }
}

void MasterChain::echoStage(const Settings& settings, int count)
{
    // Levels are handed over once and stay constant for the chunk.
    m_echo.setMix(settings.echoMix, settings.echoFeedback, settings.echoDry);
    for (int i = 0; i < count; ++i)
        m_echo.process(m_chunk.left[i], m_chunk.right[i]);
}

void MasterChain::reverbStage(const Settings& settings, int count)
{
    // Reverb, with a cross-fade when it is switched.
    const float reverbOn = settings.reverbOn;
    // Off and fully faded out: the chunk stays as it is.
    if (reverbOn < 0.5f && m_reverbFade <= 0.0f)
        return;
    const float fadeStep = 0.05f * settings.fadeStep;
    // Type 1 runs over the stretch at once: while it is on the whole chunk,
    // while it fades out up to the sample where the fade reaches 0.
    float* wetLeft = m_reverbScratch.left;
    float* wetRight = m_reverbScratch.right;
    int running = 0;
    if (reverbOn <= 0.5f) {
        float fade = m_reverbFade;
        // Rehearses the fade on a copy to count the samples that still need reverb. The arithmetic
        // must match the final loop's, or the wet signal would end too early or too late. A fade
        // of 0.03 with a step of 0.01 gives 3 samples.
        while (running < count && (reverbOn >= 0.5f || fade > 0.0f)) {
            if (reverbOn < 0.5f) {
                fade -= fadeStep;
                // Snaps the rounding residue to 0, so the fade really ends.
                if (fade < 0.0000001f)
                    fade = 0.0f;
            }
            ++running;
        }
        for (int i = 0; i < running; ++i) {
            wetLeft[i] = m_chunk.left[i] + m_chunk.dither[i];
            wetRight[i] = m_chunk.right[i] + m_chunk.dither[i];
        }
        m_reverb1.process(wetLeft, wetRight, running);
    } else {
        // Type 2 runs every sample while on, its levels gliding.
        float* wet = m_reverbScratch.wet;
        float* dry = m_reverbScratch.dry;
        for (int i = 0; i < count; ++i) {
            const float q = flushDenormal(m_reverbMixSmoother.process(m_reverbMix));
            // With setReverbMix at 0.5 the target is 0.225, so once settled wet is 0.675 and dry
            // is 0.775.
            wet[i] = 3.0f * q;
            dry[i] = 1.0f - q;
            const float gain = m_reverbGainSmoother.process(settings.reverbGainTarget);
            wetLeft[i] = gain * m_chunk.left[i] + m_chunk.dither[i];
            wetRight[i] = gain * m_chunk.right[i] + m_chunk.dither[i];
        }
        m_reverb2.process(wetLeft, wetRight, wet, dry, count);
    }
    if (reverbOn >= 0.5f && m_reverbFade >= 1.0f) {
        // Faded in: the fade stays at exactly 1 all through the chunk.
        const float fade = 1.0f;
        const bool typeTwo = reverbOn > 0.5f;
        for (int i = 0; i < count; ++i) {
            const float reverbLeft = typeTwo ? flushDenormal(wetLeft[i]) * 1.5f : wetLeft[i];
            const float reverbRight = typeTwo ? flushDenormal(wetRight[i]) * 1.5f : wetRight[i];
            // At fade 1 the dry term is a product with 0, which still turns a dry sample that is
            // not finite into NaN, so outputStage can catch it.
            m_chunk.left[i] = (1.0f - fade) * m_chunk.left[i] + fade * reverbLeft;
            m_chunk.right[i] = (1.0f - fade) * m_chunk.right[i] + fade * reverbRight;
        }
        m_reverbFade = fade;
        return;
    }
    for (int i = 0; i < count; ++i) {
        float& left = m_chunk.left[i];
        float& right = m_chunk.right[i];
        float reverbLeft = 0.0f;
        float reverbRight = 0.0f;
        // Beyond the running samples the wet value stays 0; the fade has reached 0 there too, so
        // the dry signal passes unchanged.
        if (i < running) {
            reverbLeft = wetLeft[i];
            reverbRight = wetRight[i];
        } else if (reverbOn > 0.5f) {
            reverbLeft = flushDenormal(wetLeft[i]) * 1.5f;
            reverbRight = flushDenormal(wetRight[i]) * 1.5f;
        }
        // The fade moves before it is used, so the first sample after switching on already has one
        // step of reverb.
        if (reverbOn >= 0.5f) {
            m_reverbFade = std::min(m_reverbFade + fadeStep, 1.0f);
        } else if (m_reverbFade > 0.0f) {
            m_reverbFade -= fadeStep;
            if (m_reverbFade < 0.0000001f)
                m_reverbFade = 0.0f;
        }
        left = (1.0f - m_reverbFade) * left + m_reverbFade * reverbLeft;
        right = (1.0f - m_reverbFade) * right + m_reverbFade * reverbRight;
    }
}

bool MasterChain::dcAndSilenceStage(const Settings& settings, int count)
{
    float* channels[2] = { m_chunk.left, m_chunk.right };
    for (int side = 0; side < 2; ++side) {
        float* x = channels[side];
        float state = m_dcState[side];
        for (int i = 0; i < count; ++i) {
            // The state follows the slow average of the signal, and subtracting it removes the
            // offset.
            state = flushDenormal(state + (x[i] - state) * settings.dcCoefficient);
            x[i] -= state;
        }
        m_dcState[side] = state;
    }

    // A quiet window without an echo tail ends processing; a chunk ends at
    // the window's end, so only its last sample can decide that.
    bool silent = false;
    for (int i = 0; i < count; ++i) {
        ++m_silenceCounter;
        if (m_silenceCounter < SILENCE_WINDOW) {
            m_silenceSum += std::fabs(m_chunk.left[i] + m_chunk.right[i]);
            // Starting from 0, additions under 0.000001 are discarded one by one, so a very faint
            // residue never builds up to a sum.
            if (m_silenceSum < 0.000001f)
                m_silenceSum = 0.0f;
        } else {
            // The window's last sample only triggers the decision and is not summed. The negated
            // test makes a NaN sum count as quiet.
            if (!(m_silenceSum >= 0.002048f))
                silent = !m_echo.tailActive();
            m_silenceCounter = 0;
            m_silenceSum = 0.0f;
        }
    }
    return silent;
}

uint32_t MasterChain::outputStage(const Settings& settings, const Moves& moves, int count)
{
    uint32_t faults = 0;
    // Squaring makes the control finer at low levels: 0.5 gives a gain of 0.25.
    const float target = moves.gainTarget * moves.gainTarget;
    // Applies gain and pan to one sample and returns false if the result had to be muted.
    const auto apply = [&](int i, float gain) {
        float& left = m_chunk.left[i];
        float& right = m_chunk.right[i];
        left *= (1.0f - settings.pan) * gain;
        right *= settings.pan * gain;

        if (moves.lfoOnPan) {
            // With depth 0.5 and an LFO value of 0.25, left is scaled by 0.625 and right by 0.875;
            // depth 0 leaves both alone.
            left *= (1.0f - moves.lfoDepth) + moves.lfoDepth * m_chunk.lfoPan[i];
            right *= 1.0f - moves.lfoDepth * m_chunk.lfoPan[i];
        }

        // Nothing that is not a number may leave: a fault upstream is heard
        // as a dropout, never passed to the host.
        if (std::isfinite(left) && std::isfinite(right))
            return true;
        // Besides muting the sample, the gain restarts from 0 so that sound glides back in, and
        // the echo lines are emptied so that bad values cannot recirculate.
        left = right = 0.0f;
        m_silenceSum = 0.0f;
        m_outputGainSmoother.reset(0.0f);
        m_echo.clearLines();
        ++faults;
        return false;
    };
    if (count <= 0)
        return faults;
    // A smoother whose step leaves it where it was has arrived: it stays
    // there until the target moves or a fault restarts it.
    const float before = m_outputGainSmoother.state();
    const float first = flushDenormal(m_outputGainSmoother.process(target));
    const bool arrived = m_outputGainSmoother.state() == before;
    int i = 1;
    // Once the gain has arrived, it is reused without stepping the smoother. A fault ends this
    // loop with i already past the muted sample, and the loop below goes on from there with the
    // restarted smoother.
    if (apply(0, first) && arrived)
        while (i < count && apply(i++, first)) {
        }
    for (; i < count; ++i)
        apply(i, flushDenormal(m_outputGainSmoother.process(target)));
    return faults;
}

// Maps a control from 0 to 1 onto a frequency or width by equal ratios: the high-pass runs from 20
// to 1600 Hz and reads about 179 Hz at 0.5. The low-pass spans 1580 to 20000 Hz, the band-reject
// 50 to 12000 Hz and its width 10 to 6800 Hz. The gain is close to linear.
float MasterChain::equaliserSettingOf(size_t index, float value)
{
    switch (index) {
    case ParameterId::EQ_HP_HZ:
        return 20.0f * std::pow(80.0f, value);
    case ParameterId::EQ_LP_HZ:
        return 1580.0f * std::pow(12.658228f, value);
    case ParameterId::EQ_BR_HZ:
        return 50.0f * std::pow(240.0f, value);
    case ParameterId::EQ_BR_BW:
        return 10.0f * std::pow(680.0f, value);
    case ParameterId::EQ_BR_GAIN:
        return 0.9999874f * value + 0.0000126f;
    default:
        return 0.0f;
    }
}

// Stores one setting and redesigns the sections from all of them. With drawCurve false the curve
// is only marked, so a run of changes can share one redraw through drawCurveIfMoved or the curve
// counter.
void MasterChain::setEqualiser(int index, float value, bool drawCurve)
{
    if (index < int(ParameterId::EQ_HP_HZ) || index > int(ParameterId::EQ_BR_GAIN))
        return;
    // The slot is the distance from the first equaliser id, so the ids must stay consecutive and
    // in the order of m_eqSettings.
    m_eqSettings[index - int(ParameterId::EQ_HP_HZ)].store(equaliserSettingOf(size_t(index), value),
        std::memory_order_relaxed);
    m_eqChanged = true;
    applyEqualiserSettings();
    m_curveDirty = true;
    if (drawCurve)
        updateEqCurve();
}

void MasterChain::drawCurveIfMoved()
{
    if (m_curveDirty)
        updateEqCurve();
}

void MasterChain::applyEqualiserSettings()
{
    // While a program arrives one value at a time the other settings may
    // still read 0: a section is designed only from a frequency it can take.
    const float lowpass = m_eqSettings[EQ_LP_HZ].load(std::memory_order_relaxed);
    const float reject = m_eqSettings[EQ_BR_HZ].load(std::memory_order_relaxed);
    const float width = m_eqSettings[EQ_BW_HZ].load(std::memory_order_relaxed);
    const float highpass = m_eqSettings[EQ_HP_HZ].load(std::memory_order_relaxed);
    for (int side = 0; side < 2; ++side) {
        if (lowpass > 0.0f)
            m_eq[EQ_LOWPASS_L + side].setLowpass(lowpass);
        // The band-reject needs both values, so it waits until frequency and width have arrived.
        if (reject > 0.0f && width > 0.0f) {
            m_eq[EQ_REJECT_L + side].setBandReject(reject, width);
            m_eqRejectSecond[side].setBandReject(reject, width);
        }
    }
    if (highpass > 0.0f)
        setHighPass(highpass, m_eq[EQ_HIGHPASS_L].sampleRate);
}

void MasterChain::setHighPass(float hz, float rate)
{
    // Butterworth high-pass from the bilinear transform; the frequency is kept
    // inside the band where tan() is finite and positive.
    const double limited = std::min(std::max(double(hz), 1.0), 0.49 * double(rate));
    // At a quarter of the rate v is 1, giving w of about 0.293, a1 of 0 and a2 of about 0.172.
    const double v = std::tan(3.141592653589793 * limited / double(rate));
    const double w = 1.0 / (1.0 + std::sqrt(2.0) * v + v * v);
    for (int side = 0; side < 2; ++side) {
        BiquadFilter& section = m_eq[EQ_HIGHPASS_L + side];
        // Holds the requested frequency, not the limited one behind the coefficients.
        section.highpassHz = hz;
        section.b0 = w;
        section.b1 = -2.0 * w;
        section.b2 = w;
        section.a1 = 2.0 * (v * v - 1.0) * w;
        section.a2 = (1.0 - std::sqrt(2.0) * v + v * v) * w;
    }
}

void MasterChain::setLimiterThreshold(float value)
{
    // The value counts in steps of -52 dB: 0.32 is -16.64 dB, a factor of about 0.147.
    m_limiter.setThreshold(std::pow(10.0f, value * -52.0f * 0.05f));
}

void MasterChain::setReverbSize(float value)
{
    // A larger size raises the room size and lowers the damping: 0 gives 0.7 and 0.8, 1 gives 0.98
    // and 0.4. Both are set before the single update.
    m_reverb2.setRoomSize(0.28f * value + 0.7f);
    m_reverb2.setDamping(0.4f * (2.0f - value));
    m_reverb2.update();
    m_reverb1.setSize(value);
}

void MasterChain::setReverbMix(float value)
{
    // Type 2 glides towards this squared value, while type 1 receives the plain one.
    m_reverbMix = 0.9f * value * value;
    m_reverb1.setMix(value);
}

void MasterChain::setEchoOn(bool on)
{
    const bool switched = on != m_echoOn;
    m_echoOn = on;
    m_echo.setEnabled(m_echoOn);
    // Only a real change resets the echo, so repeating the same state does not cut its tail.
    if (switched)
        resetEcho();
}

void MasterChain::resetEcho()
{
    m_echo.clear();
    m_echo.reset();
}

void MasterChain::updateCurveCosines()
{
    const double rate = m_sampleRate;
    for (int point = 0; point < CURVE_POINTS; ++point) {
        // Points are spaced by equal ratios, from 26 Hz at point 0 to 20000 Hz at point 511.
        const double f = 26.0 * std::pow(769.23077f, float(point) * 0.0019569471f);
        const double w = 6.283185307179586 * f / rate;
        m_curveCosine[point] = std::cos(w);
        m_curveCosine2[point] = std::cos(2.0 * w);
    }
    m_curveRate = rate;
}

void MasterChain::updateEqCurve()
{
    if (!m_curveBuffer)
        return;
    // Rebuilds the cosines if the rate has changed since they were computed.
    if (m_curveRate != double(m_sampleRate))
        updateCurveCosines();
    const float mix = m_eqSettings[EQ_MIX].load(std::memory_order_relaxed);
    for (int point = 0; point < CURVE_POINTS; ++point) {
        const double c1 = m_curveCosine[point];
        const double c2 = m_curveCosine2[point];
        // The left side stands for both, since the two sides get the same design.
        const float highpass = sectionMagnitude(m_eq[EQ_HIGHPASS_L], c1, c2);
        const float lowpass = sectionMagnitude(m_eq[EQ_LOWPASS_L], c1, c2);
        // The mix is the floor of the notch: at 0.25 a full rejection still reads 0.25, and at 1
        // the notch disappears.
        const float reject = mix + (1.0f - mix) * sectionMagnitude(m_eq[EQ_REJECT_L], c1, c2);
        // Draws the lowest of the three responses, not their product: 1, 0.8 and 0.3 give 0.3.
        m_curveBuffer->m_curve[point].store(std::min(std::min(highpass, lowpass), reject), std::memory_order_relaxed);
    }
    m_curveDirty = false;
}
