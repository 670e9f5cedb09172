/*
 * Runs three modulated delay lines with a shared feedback path. read() or queueReads() leaves the
 * levelled line outputs in m_reads; feedbackDrive() sums them into one drive value, and
 * mixSaturated() band-limits its tanh, writes the result with the voice signal into the lines and
 * forms the stereo pair from the same m_reads. Each mix therefore needs a fresh read before it,
 * and a queued read needs its bank run in between.
 */
#include "YarvLibrary/PolyDelayMatrix.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/MatrixReadBank.h"

#include <algorithm>
#include <cmath>

PolyDelayMatrix::PolyDelayMatrix() noexcept
{
    // The balanced mode's comb always rings this hard and this loud; only its
    // tuning follows line 1.
    m_comb.setFeedback(0.89f);
    m_comb.setGain(1.0f);
    prepare(44100.0);
}

void PolyDelayMatrix::prepare(double sampleRate) noexcept
{
    m_sampleRate = sampleRate > 1.0 ? sampleRate : 44100.0;
    m_twoPiOverRate = float(6.283185307179586 / m_sampleRate);
    for (DelayModulator& modulator : m_modulators)
        modulator.prepare(m_sampleRate);
    m_comb.prepare(m_sampleRate);
    tuneComb();
}

// An octave above line 1's pitch.
void PolyDelayMatrix::tuneComb() noexcept
{
    // A base length of 99 samples at 44100 Hz rings at 441 Hz, so the comb goes to 882 Hz.
    const double combHz = 2.0 * m_sampleRate / (m_lines[0].baseLength() + 1.0);
    m_comb.setFrequency(std::clamp(combHz, 45.0, 5500.0));
}

void PolyDelayMatrix::reset() noexcept
{
    for (MatrixDelayLine& line : m_lines)
        line.reset();
    m_comb.reset();
}

void PolyDelayMatrix::setDelayLengths(double length1, double length2, double length3) noexcept
{
    m_lines[0].setLength(length1);
    m_lines[1].setLength(length2);
    m_lines[2].setLength(length3);
    tuneComb();
}

void PolyDelayMatrix::setLineLevels(float level1, float level2, float level3) noexcept
{
    m_levels[0] = level1;
    m_levels[1] = level2;
    m_levels[2] = level3;
}

void PolyDelayMatrix::setModulationRates(float rate1, float rate2, float rate3) noexcept
{
    m_modulators[0].setRate(rate1 * 12.0f);
    m_modulators[1].setRate(rate2 * 12.0f);
    m_modulators[2].setRate(rate3 * 12.0f);
}

void PolyDelayMatrix::setModulationDepths(float ms1, float ms2, float ms3) noexcept
{
    m_modulators[0].setDepthMs(ms1);
    m_modulators[1].setDepthMs(ms2);
    m_modulators[2].setDepthMs(ms3);
}

bool PolyDelayMatrix::read(RandomGenerator& random) noexcept
{
    m_anyActive = false;
    for (int i = 0; i < lineCount; ++i) {
        m_active[i] = lineActive(m_levels[i]);
        if (m_active[i]) {
            m_reads[i] = m_lines[i].read(m_modulators[i].tick(random)) * m_levels[i];
            m_anyActive = true;
        } else {
            m_reads[i] = 0.0f;
        }
    }
    return m_anyActive;
}

bool PolyDelayMatrix::queueReads(RandomGenerator& random, MatrixReadBank& bank) noexcept
{
    m_anyActive = false;
    for (int i = 0; i < lineCount; ++i) {
        m_active[i] = lineActive(m_levels[i]);
        m_reads[i] = 0.0f;
        if (m_active[i]) {
            // The bank gets the address of m_reads[i], so this object must stay in place until the
            // bank has run; the zero set above holds for lines that queue nothing.
            bank.add(m_lines[i], m_modulators[i], m_modulators[i].stepLfo(random), m_levels[i], &m_reads[i]);
            m_anyActive = true;
        }
    }
    return m_anyActive;
}

void PolyDelayMatrix::damp(float x, float f1, float f2) noexcept
{
    // Without feedback the band is emptied, so m_h - m_l adds nothing and no old remainder returns
    // when the amount rises.
    if (m_feedbackAmount <= 0.001f) {
        m_h = m_l = 0.0f;
        return;
    }
    m_h = flushDenormal(m_h + (x * m_fb - m_h) * m_twoPiOverRate * f1);
    m_l = flushDenormal(m_l + (m_h - m_l) * m_twoPiOverRate * f2);
}

// The feedback band's upper edge follows line 1's pitch and the damping.
float PolyDelayMatrix::bandEdge(float lowest, float highest) const noexcept
{
    // With damping 1, length 99 and 44100 Hz this is 11.01 * 441, about 4855 Hz; with damping 0 it
    // is 4.4 Hz and the lower clamp takes over.
    const float w = (11.0f * m_damping * m_damping + 0.01f) * float(m_sampleRate)
                    / (float(m_lines[0].baseLength()) + 1.0f);
    return std::clamp(w, lowest, highest);
}

// Line 1 counts a hair more than 1 in the balanced mode, so only line 2
// active never divides by 0.
float PolyDelayMatrix::activeCount(const bool active[lineCount], bool balancedMode) noexcept
{
    float count = balancedMode ? (active[0] ? 1.0001f : 0.0001f) : float(active[0]);
    return count + float(active[1]) + float(active[2]);
}

bool PolyDelayMatrix::feedbackDrive(float& drive) const noexcept
{
    if (!m_anyActive)
        return false;
    const float sum = m_reads[0] + m_reads[1] + m_reads[2];
    const float amount = m_feedbackAmount;
    switch (m_mode) {
    case standard: drive = 0.3f * sum * amount; return true;
    // Three reads of 0.2 at amount 1 give 0.6 / 3.0001 - 0.1, about 0.1. The offset makes the tanh
    // lopsided; its constant part cancels later in m_h - m_l.
    case balanced: drive = sum / activeCount(m_active, true) * amount - 0.1f; return true;
    case wet: drive = sum / activeCount(m_active, false) * amount; return true;
    default: return false;
    }
}

void PolyDelayMatrix::mix(float dry, float envelope, float& left, float& right) noexcept
{
    float drive = 0.0f;
    const float saturated = feedbackDrive(drive) ? std::tanh(drive) : 0.0f;
    mixSaturated(dry, envelope, saturated, left, right);
}

void PolyDelayMatrix::mixSaturated(float dry, float envelope, float saturated, float& left, float& right) noexcept
{
    // Returns before any write, so the rings and filter states stand still while no line is
    // active.
    if (!m_anyActive) {
        left = right = dry;
        return;
    }
    const float a1 = m_reads[0], a2 = m_reads[1], a3 = m_reads[2];
    float values[lineCount] = {0.0f, 0.0f, 0.0f};

    switch (m_mode) {
    case standard: {
        m_fb = flushDenormal(saturated);
        damp(0.93f, 3800.0f * m_damping * m_damping + 0.001f, 120.0f - 98.0f * m_damping);
        // Averaging with the previous u is a one-pole low-pass that passes steady signals at full
        // gain; here it smooths the feedback along with the voice.
        const float u = flushDenormal(((m_h - m_l) * envelope + dry + m_p) * 0.5f);
        m_p = u;
        values[0] = u * m_sign;
        values[1] = values[2] = u;
        break;
    }
    case balanced: {
        m_fb = flushDenormal(0.93f * saturated);
        const float w = bandEdge(180.0f, 2300.0f);
        // Both filters follow m_fb side by side here, not in a chain as in damp(), and they are
        // not cleared at low feedback.
        m_h = flushDenormal(m_h + w * m_twoPiOverRate * (m_fb - m_h));
        m_l = flushDenormal(m_l + (m_fb - m_l) * m_twoPiOverRate * 16.0f);
        m_fb = flushDenormal(m_comb.process((m_h - m_l) * 0.5f));
        // Not used for v; it keeps m_p following the voice for the modes that read it.
        m_p = flushDenormal((dry + m_p) * 0.5f);
        const float v = flushDenormal(envelope * m_fb + dry);
        values[0] = values[2] = v;
        values[1] = v * m_sign;
        break;
    }
    case wet: {
        m_fb = flushDenormal(saturated);
        damp(0.8277f, bandEdge(20.0f, 5500.0f), 16.0f);
        m_p = flushDenormal((dry + m_p) * 0.5f);
        const float v = flushDenormal((m_h - m_l) * envelope + m_p);
        values[0] = values[1] = v;
        values[2] = v * m_sign;
        break;
    }
    default:
        break;
    }
    // With at least one line active the silent ones are written too, so they already hold recent
    // signal when their level comes up.
    for (int i = 0; i < lineCount; ++i)
        m_lines[i].write(values[i]);

    const float s = m_spread;
    // Spread 0 puts all lines equally on both sides; spread 1 leaves a1 + a2 left and a1 + a3
    // right; at 0.5 the left gets a1 + a2 + 0.5 * a3.
    const float shared = (a2 + a3) * (1.0f - s);
    switch (m_mode) {
    case standard:
        left = (s * a2 + shared + a1) * 0.9f + dry;
        right = (s * a3 + shared + a1) * 0.9f + dry;
        break;
    case balanced:
    case wet: {
        const float direct = dry * (m_mode == balanced ? 0.01f : 0.001f);
        left = s * a2 + shared + a1 + direct;
        right = s * a3 + shared + a1 + direct;
        break;
    }
    default:
        left = right = 0.0f;
        break;
    }
    // Sums of tiny line reads can land below the float range; none may leave the voice.
    left = flushDenormal(left);
    right = flushDenormal(right);
}
