#pragma once
#include "YarvLibrary/CombFilter.h"
#include "YarvLibrary/DelayModulator.h"
#include "YarvLibrary/MatrixDelayLine.h"

class MatrixReadBank;
class RandomGenerator;

// The voice's three modulated delay lines, feeding each other and the voice
// signal back through a saturated, band-limited path; tuned to the note they
// ring as resonators, set in milliseconds they are delays ("memory"). Line 2
// leans left and line 3 right by the spread. Per sample: read(), then the
// voice computes its signal, then mix().
class PolyDelayMatrix {
public:
    enum Mode { standard = 0, balanced = 1, wet = 2 };
    static constexpr int lineCount = 3;

    PolyDelayMatrix() noexcept;

    void prepare(double sampleRate) noexcept;
    // Forgets what the rings hold; write indices, smoothed lengths and the
    // damping states run on.
    void reset() noexcept;

    void setDelayLengths(double length1, double length2, double length3) noexcept;
    void setLineLevels(float level1, float level2, float level3) noexcept;
    // 0..1 each: the modulator LFOs run at 12 x that in Hz.
    void setModulationRates(float rate1, float rate2, float rate3) noexcept;
    void setModulationDepths(float ms1, float ms2, float ms3) noexcept;
    void setSpread(float spread) noexcept { m_spread = spread; }
    void setMode(int mode) noexcept { m_mode = mode; }
    // 1 - the Matrix Damp parameter.
    void setDamping(float damping) noexcept { m_damping = damping; }
    void setFeedbackSign(float sign) noexcept { m_sign = sign; }
    // 0..5, written every sample from the feedback envelope.
    void setFeedbackAmount(float amount) noexcept { m_feedbackAmount = amount; }
    void setLengthSmoothing(int line, double coefficient) noexcept { m_lines[line].setSmoothing(coefficient); }
    void setTuningFactor(int line, double factor) noexcept { m_lines[line].setTuningFactor(factor); }

    // Reads every line louder than 0.001; false when none is.
    bool read(RandomGenerator& random) noexcept;
    // The same, with the line reads queued in `bank`: they are in place once
    // the bank has run, and mix() may follow.
    bool queueReads(RandomGenerator& random, MatrixReadBank& bank) noexcept;
    // Writes the feedback into the lines and gives the stereo pair for the
    // voice signal `dry`; `envelope` is the feedback envelope.
    void mix(float dry, float envelope, float& left, float& right) noexcept;
    // mix() in two halves, so the saturation of many voices can run side by
    // side: the value the feedback path saturates, false when it saturates
    // none (no line active, or no mode); then mix with tanh of that value.
    bool feedbackDrive(float& drive) const noexcept;
    void mixSaturated(float dry, float envelope, float saturated, float& left, float& right) noexcept;

    bool anyLineActive() const noexcept { return m_anyActive; }
    const MatrixDelayLine& line(int index) const noexcept { return m_lines[index]; }
    const DelayModulator& modulator(int index) const noexcept { return m_modulators[index]; }

    // What MatrixLanes reads and runs for many matrices at once.
    static bool lineActive(float level) noexcept { return level > 0.001f; }
    // The divisor of the balanced and wet modes' drive.
    static float activeCount(const bool active[lineCount], bool balancedMode) noexcept;
    // The feedback band's upper edge.
    float bandEdge(float lowest, float highest) const noexcept;
    MatrixDelayLine& line(int index) noexcept { return m_lines[index]; }
    CombFilter& comb() noexcept { return m_comb; }
    float level(int index) const noexcept { return m_levels[index]; }
    int mode() const noexcept { return m_mode; }
    float damping() const noexcept { return m_damping; }
    float feedbackSign() const noexcept { return m_sign; }
    float spread() const noexcept { return m_spread; }
    float feedbackAmount() const noexcept { return m_feedbackAmount; }
    float twoPiOverRate() const noexcept { return m_twoPiOverRate; }

private:
    void damp(float x, float f1, float f2) noexcept;
    void tuneComb() noexcept;

    MatrixDelayLine m_lines[lineCount];
    DelayModulator m_modulators[lineCount];
    CombFilter m_comb;
    float m_levels[lineCount] = {0.0f, 0.0f, 0.0f};
    float m_reads[lineCount] = {0.0f, 0.0f, 0.0f};
    bool m_active[lineCount] = {false, false, false};
    bool m_anyActive = false;

    float m_feedbackAmount = 0.0f;
    int m_mode = standard;
    float m_damping = 1.0f;
    float m_sign = 1.0f;
    float m_spread = 0.0f;
    float m_fb = 0.0f, m_h = 0.0f, m_l = 0.0f, m_p = 0.0f;

    double m_sampleRate = 44100.0;
    float m_twoPiOverRate = float(6.283185307179586 / 44100.0);
};
