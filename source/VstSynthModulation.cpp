// What the three modulation sources put on their targets, the key-tracking
// table, the delay-matrix lengths and the equaliser's response curve.

#include "source/VstSynth.h"

#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/Modulations.h"
#include "YarvLibrary/KeyTrackCurve.h"
#include "source/ParameterIds.h"

#include <algorithm>
#include <cmath>

namespace {

// What LFO1 leaves on its targets when it moves none of them.
void setLfoNeutral(float* amount)
{
    for (int target = 0; target < VstSynth::TARGET_SLOTS; ++target)
        amount[target] = 0.0f;
    for (VstSynth::Target scaled : { VstSynth::TARGET_NOISE, VstSynth::TARGET_AMPLITUDE, VstSynth::TARGET_FEEDBACK,
             VstSynth::TARGET_PITCH, VstSynth::TARGET_PAN })
        amount[scaled] = 1.0f;
}

} // namespace

void VstSynth::resetModulationTargets()
{
    for (Source source : { SOURCE_MOD_WHEEL, SOURCE_AFTERTOUCH })
        for (float& amount : m_amounts[source].amount)
            amount = 0.0f;
    setLfoNeutral(m_amounts[SOURCE_LFO1].amount);
}

void VstSynth::applyLfo1Modulation()
{
    SourceAmounts& lfo = m_amounts[SOURCE_LFO1];
    setLfoNeutral(lfo.amount);
    if (lfo.target == TARGET_OFF)
        return;
    const float y = m_modulations->getModulation(SOURCE_LFO1, lfo.target);
    const float d = m_lfoDepth.load(std::memory_order_relaxed);
    const float s = m_lfoSignedDepth.load(std::memory_order_relaxed);
    switch (lfo.target) {
    case TARGET_HARMONICS:
        lfo[TARGET_HARMONICS] = (y + 1.0f) * s * 0.5f * (1.0f - p(ParameterId::HARMONICS));
        break;
    case TARGET_NOISE:
        lfo[TARGET_NOISE] = 1.0f - (y + 1.0f) * d * 0.5f;
        break;
    case TARGET_AMPLITUDE:
        lfo[TARGET_AMPLITUDE] = 1.0f - (y + 1.0f) * d * 0.5f;
        break;
    case TARGET_LAGS:
        lfo[TARGET_LAGS] = (y + 1.0f) * d * 0.5f;
        break;
    case TARGET_FEEDBACK:
        lfo[TARGET_FEEDBACK] = (y + 1.0f) * s * 0.5f + (1.0f - std::fabs(s));
        break;
    case TARGET_BAND_REJECT:
        lfo[TARGET_BAND_REJECT] = (y + 1.0f) * d * 0.5f;
        break;
    case TARGET_PITCH:
        lfo[TARGET_PITCH] = float(std::pow(std::pow(2.0, 1.0 / 12.0), double(d) * 24.0 * double(y)));
        break;
    case TARGET_PAN:
        lfo[TARGET_PAN] = (y + 1.0f) * d * 0.5f + (1.0f - std::fabs(s));
        break;
    case TARGET_FILTER:
        lfo[TARGET_FILTER] = y * d;
        break;
    default:
        break;
    }
}

float VstSynth::addToLfoDepth(float c)
{
    // A controller fills at most the room between the depth and 1.
    const float added = c * (1.0f - p(ParameterId::LFO1_DEPTH));
    const float depth = p(ParameterId::LFO1_DEPTH) + added;
    m_lfoDepth.store(depth, std::memory_order_relaxed);
    m_lfoSignedDepth.store(2.0f * depth - 1.0f, std::memory_order_relaxed);
    return added;
}

void VstSynth::applyControllerModulation(Source source)
{
    SourceAmounts& amounts = m_amounts[source];
    for (float& amount : amounts.amount)
        amount = 0.0f;
    amounts.target = m_modulations->getCurrentTarget(source);
    if (amounts.target != TARGET_OFF)
        applyControllerAmount(source);
    updateReadouts();
}

void VstSynth::applyControllerAmount(Source source)
{
    SourceAmounts& amounts = m_amounts[source];
    const float c = m_modulations->getModulation(source, amounts.target);
    // The wheel moves the harmonics and the filter along its square, for a
    // finer hold near rest; pressure moves everything in proportion.
    const float curved = source == SOURCE_MOD_WHEEL ? c * c : c;
    switch (amounts.target) {
    case TARGET_HARMONICS:
        amounts[TARGET_HARMONICS] = curved * (1.0f - p(ParameterId::HARMONICS));
        break;
    case TARGET_NOISE:
        amounts[TARGET_NOISE] = c * (1.0f - p(ParameterId::NOISE));
        break;
    case TARGET_AMPLITUDE:
        amounts[TARGET_AMPLITUDE] = c * (1.0f - p(ParameterId::GAIN_OUT));
        break;
    case TARGET_FEEDBACK:
        amounts[TARGET_FEEDBACK] = c * (1.0f - p(ParameterId::FEEDBACK_AMOUNT));
        break;
    case TARGET_LFO_DEPTH:
        amounts[TARGET_LFO_DEPTH] = addToLfoDepth(c);
        break;
    case TARGET_PITCH: {
        const float semitone = float(std::pow(2.0, 1.0 / 12.0));
        // The pitch is scaled by (1 - amount), so full pressure bends down by
        // exactly one semitone (the factor becomes 2^(-1/12)).
        amounts[TARGET_PITCH] = 1.0f - std::pow(semitone, -c);
        break;
    }
    case TARGET_FILTER:
        amounts[TARGET_FILTER] = curved * (1.0f - p(ParameterId::FREQ_FILTER));
        break;
    default:
        break;
    }
}

void VstSynth::buildKeyTrackCurve(float* table, float centre, float slope, float curveType)
{
    static_assert(KEYS == KeyTrackCurve::KEYS, "one table entry per MIDI key");
    KeyTrackCurve::build(table, centre, slope, curveType);
}

void VstSynth::rebuildKeyTrack()
{
    m_keyTrackCentre = 80.0f * p(ParameterId::KT_CENTER) + 20.0f;
    m_keyTrackSlope = p(ParameterId::KT_SLOPE);
    m_keyTrackCurve = p(ParameterId::CURVE_TYPE_KT);
    buildKeyTrackCurve(m_keyTrack, m_keyTrackCentre, m_keyTrackSlope, m_keyTrackCurve);
}

void VstSynth::updateMatrixDelays(int voice)
{
    // Spelled out rather than looped over a table: this runs for every slot
    // every sample, and the looped form compiled to a stalled reload.
    const float lfoLags = m_amounts[SOURCE_LFO1][TARGET_LAGS];
    const float lag1 = std::min(std::max(p(ParameterId::LAG1) + lfoLags, 0.0f), 1.0f);
    const float lag2 = std::min(std::max(p(ParameterId::LAG2) + lfoLags, 0.0f), 1.0f);
    const float lag3 = std::min(std::max(p(ParameterId::LAG3) + lfoLags, 0.0f), 1.0f);
    const float lags[3] = { lag1, lag2, lag3 };
    const float memory = p(ParameterId::MEMORY);
    // Run every sample for every slot: the lengths are set again only when
    // something they come from moved (the table and rate moves clear the key).
    MatrixInputs& last = m_matrixInputs[voice];
    if (last.valid && last.lags[0] == lag1 && last.lags[1] == lag2 && last.lags[2] == lag3
        && last.memory == memory && last.note == m_voiceNote[voice] && last.rate == m_sampleRate)
        return;
    last = { { lag1, lag2, lag3 }, memory, m_voiceNote[voice], m_sampleRate, true };
    const double samplesPerMs = m_sampleRate * 0.001;
    double lengths[3];
    if (memory >= 0.33333334f) {
        const double ms = memory >= 0.6666667f ? 500.0 : 250.0;
        for (int line = 0; line < 3; ++line)
            lengths[line] = double(lags[line]) * ms * samplesPerMs;
    } else {
        const int key = m_voiceNote[voice];
        if (key < 25)
            return;
        for (int line = 0; line < 3; ++line)
            lengths[line] = 1000.0 / double(m_noteTable[(key - int(24.0f * lags[line] + 0.5f)) & 127]) * samplesPerMs;
    }
    m_voices[voice].setDelayLengths(lengths[0], lengths[1], lengths[2]);
    m_matrixLanes.loadLengths(voice);
}
