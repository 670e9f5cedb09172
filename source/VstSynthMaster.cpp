// The master chain, one stage at a time over a chunk of the voices' sum:
// brightness, equaliser, master gain, limiter, echo, reverbs, DC blocker,
// silence detector, output gain and balance.

#include "source/VstSynth.h"

#include "YarvLibrary/DenormalFlush.h"
#include "source/ParameterIds.h"

#include <algorithm>
#include <cmath>

// Runs the finished sum of the voices through the stages in place: each stage reads and rewrites
// the left and right samples of m_chunk, so the order of calls is the order of the signal. Filter
// states, smoothers, the reverb fade and the counters are members and carry on from one chunk to
// the next. The silence detector works before outputStage, so turning down the output gain or
// moving the balance does not count as silence. The detector may clear m_active, which noteOnOff
// sets again.
void VstSynth::masterChain(const BlockValues& block, int count)
{
    Chunk& chunk = m_chunk;
    if (m_amounts[SOURCE_LFO1].target == TARGET_AMPLITUDE) {
        for (int i = 0; i < count; ++i) {
            chunk.left[i] *= chunk.lfoAmplitude[i];
            chunk.right[i] *= chunk.lfoAmplitude[i];
        }
    }
    brightnessStage(block, count);
    equaliserStage(block, count);

    for (int i = 0; i < count; ++i) {
        chunk.left[i] *= block.masterGain;
        chunk.right[i] *= block.masterGain;
    }

    // The doubling belongs to the limiter branch; with the limiter off the level passes unchanged.
    if (block.limiterOn) {
        for (int i = 0; i < count; ++i) {
            m_limiter.process(chunk.left[i], chunk.right[i]);
            chunk.left[i] *= 2.0f;
            chunk.right[i] *= 2.0f;
        }
    }

    if (block.echoOn) {
        m_echo.setMix(block.echoMix, block.echoFeedback, block.echoDry);
        for (int i = 0; i < count; ++i)
            m_echo.process(chunk.left[i], chunk.right[i]);
    }

    reverbStage(block, count);
    dcAndSilenceStage(block, count);
    outputStage(block, count);
}

// A one-pole low-pass follows the input, and what it leaves over, the high part, is added back
// scaled by brightness. With state 0.2, input 0.6, coefficient 0.5 and brightness 1, high is 0.4,
// the state becomes 0.4 and the output 1.0. Brightness 0 changes nothing, yet the state keeps
// following.
void VstSynth::brightnessStage(const BlockValues& block, int count)
{
    const float brightness = block.brightness;
    float* channels[2] = { m_chunk.left, m_chunk.right };
    for (int side = 0; side < 2; ++side) {
        float* x = channels[side];
        Brightness& filter = m_brightness[side];
        float state = filter.state;
        const float coefficient = filter.coefficient;
        for (int i = 0; i < count; ++i) {
            const float high = x[i] - state;
            state = flushDenormal(state + high * coefficient);
            x[i] += high * brightness;
        }
        filter.state = state;
    }
}

void VstSynth::equaliserStage(const BlockValues& block, int count)
{
    Chunk& chunk = m_chunk;
    const float mix = m_eqSettings[EQ_MIX].load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        if (block.equaliserOn) {
            float* channels[2] = { &chunk.left[i], &chunk.right[i] };
            for (int side = 0; side < 2; ++side) {
                float& x = *channels[side];
                // The index EQ_LOWPASS_L + side needs each right filter to come directly after its
                // left one.
                const float y = m_eq[EQ_LOWPASS_L + side].process(x + chunk.dither[i]);
                const float r = m_eqRejectSecond[side].process(m_eq[EQ_REJECT_L + side].process(y));
                // A mix of 1 bypasses the two band-rejects in series, 0 takes only their output;
                // the high-pass comes last either way.
                x = m_eq[EQ_HIGHPASS_L + side].process(y * mix + (1.0f - mix) * r);
            }
            // LFO1 moves the band-reject frequency every 32 samples.
            m_bandRejectCounter = (m_bandRejectCounter + 1) & 31;
            const float bandReject = chunk.lfoBandReject[i];
            if (m_bandRejectCounter == 0 && bandReject > 0.0f && !m_eqChanged) {
                // A setting of 1000 with an LFO value of 0.5 gives 4000; 3000 with 1 gives 24000
                // and is held at 12000.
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
        }

        // The curve follows the coefficients; it is redrawn only when they moved.
        if (++m_curveCounter >= 128) {
            m_curveCounter = 0;
            if (m_curveDirty)
                updateEqCurve();
            m_eqChanged = false;
        }
    }
}

void VstSynth::reverbStage(const BlockValues& block, int count)
{
    // Reverb, with a cross-fade when it is switched.
    Chunk& chunk = m_chunk;
    const float reverbOn = block.reverbOn;
    // Once the fade has run out, a switched-off reverb costs nothing.
    if (reverbOn < 0.5f && m_reverbFade <= 0.0f)
        return;
    for (int i = 0; i < count; ++i) {
        float& left = chunk.left[i];
        float& right = chunk.right[i];
        const float dither = chunk.dither[i];
        float reverbLeft = 0.0f;
        float reverbRight = 0.0f;
        // Asked again for each sample, because the fade can reach zero in the middle of a chunk.
        if (reverbOn >= 0.5f || m_reverbFade > 0.0f) {
            if (reverbOn <= 0.5f) {
                reverbLeft = left + dither;
                reverbRight = right + dither;
                m_reverb1.process(reverbLeft, reverbRight);
            } else {
                // The mix glides per sample: q = 0.5 sets wet to 1.5 and dry to 0.5.
                const float q = flushDenormal(m_reverbMixSmoother.process(m_reverbMix));
                m_reverb2.setWet(3.0f * q);
                m_reverb2.setDry(1.0f - q);
                m_reverb2.update();
                const float gain = m_reverbGainSmoother.process(block.reverbGainTarget);
                float wetLeft = gain * left + dither;
                float wetRight = gain * right + dither;
                m_reverb2.process(wetLeft, wetRight);
                reverbLeft = flushDenormal(wetLeft) * 1.5f;
                reverbRight = flushDenormal(wetRight) * 1.5f;
            }
        }
        if (reverbOn >= 0.5f) {
            // With a fadeStep of 1 the fade takes about 20 samples.
            m_reverbFade = std::min(m_reverbFade + 0.05f * block.fadeStep, 1.0f);
        } else if (m_reverbFade > 0.0f) {
            m_reverbFade -= 0.05f * block.fadeStep;
            // Snaps a tiny or negative rest to exactly zero, which the early return above relies
            // on.
            if (m_reverbFade < 0.0000001f)
                m_reverbFade = 0.0f;
        }
        // At full fade only the reverb's output remains, so the dry part must come from the reverb
        // itself.
        left = (1.0f - m_reverbFade) * left + m_reverbFade * reverbLeft;
        right = (1.0f - m_reverbFade) * right + m_reverbFade * reverbRight;
    }
}

void VstSynth::dcAndSilenceStage(const BlockValues& block, int count)
{
    Chunk& chunk = m_chunk;
    float* channels[2] = { chunk.left, chunk.right };
    for (int side = 0; side < 2; ++side) {
        float* x = channels[side];
        float state = m_dcState[side];
        for (int i = 0; i < count; ++i) {
            // The state tracks the slow offset and is updated before it is subtracted: from state
            // 0, an input of 1 with coefficient 0.01 leaves 0.99, and a constant input fades to
            // zero.
            state = flushDenormal(state + (x[i] - state) * block.dcCoefficient);
            x[i] -= state;
        }
        m_dcState[side] = state;
    }

    // Silence detector: a quiet window without an echo tail ends processing.
    // A chunk ends at the window's end, so only its last sample can do that.
    for (int i = 0; i < count; ++i) {
        ++m_silenceCounter;
        if (m_silenceCounter < SILENCE_WINDOW) {
            m_silenceSum += std::fabs(chunk.left[i] + chunk.right[i]);
            // Keeps minute residues from adding up to an audible sum over a long window.
            if (m_silenceSum < 0.000001f)
                m_silenceSum = 0.0f;
        } else {
            // The negated comparison also counts a sum that is not a number as quiet. A loud
            // window leaves m_active as it was.
            if (!(m_silenceSum >= 0.002048f))
                m_active = m_echo.tailActive();
            m_silenceCounter = 0;
            m_silenceSum = 0.0f;
        }
    }
}

void VstSynth::outputStage(const BlockValues& block, int count)
{
    Chunk& chunk = m_chunk;
    // Pressure fills only the room up to 1: a gain of 0.5 with half pressure gives 0.75, squared
    // below to 0.5625.
    const float gainTarget = p(ParameterId::GAIN_OUT) + m_amounts[SOURCE_AFTERTOUCH][TARGET_AMPLITUDE];
    const bool panMoves = m_amounts[SOURCE_LFO1].target == TARGET_PAN;
    const float depth = m_lfoDepth.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        float& left = chunk.left[i];
        float& right = chunk.right[i];
        const float gain = flushDenormal(m_outputGainSmoother.process(gainTarget * gainTarget));
        left *= (1.0f - block.pan) * gain;
        right *= block.pan * gain;

        if (panMoves) {
            // At depth 0 both factors are 1; at depth 1 a pan value of 0.25 leaves a quarter on
            // the left and three quarters on the right.
            left *= (1.0f - depth) + depth * chunk.lfoPan[i];
            right *= 1.0f - depth * chunk.lfoPan[i];
        }

        // Nothing that is not a number may leave: a fault upstream is
        // heard as a dropout, never passed to the host.
        if (!std::isfinite(left) || !std::isfinite(right))
            recoverFromFault(left, right);
    }
}
