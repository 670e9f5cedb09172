#pragma once
#include "YarvLibrary/DelayModulator.h"
#include "YarvLibrary/MatrixDelayLine.h"

// The delay-matrix reads of every sounding voice in one sample, side by side:
// the length smoothing, the read positions and the Hermite interpolation of
// all queued lines run as structure-of-arrays loops in vector instructions
// (AVX2 where the processor has it, 128-bit vectors elsewhere, chosen at run
// time). Each line keeps its own order of operations, so a line read here
// gives exactly what MatrixDelayLine::read gives.
//
// Per sample: clear(), add() every line to read (with its modulator's LFO
// stepped in the voices' order beforehand, or with an offset of its own),
// run(); then each result, and each modulator's smoothing, is in place.
class MatrixReadBank {
public:
    // Ten voice slots of three lines, rounded up to whole vectors.
    static constexpr int capacity = 32;

    void clear() noexcept { m_count = 0; }
    // Queues a read of `line` at `modulationOffset`; run() stores the value
    // times `level` in *result. A full bank runs what it holds first.
    void add(MatrixDelayLine& line, double modulationOffset, float level, float* result) noexcept;
    // The same, the offset taken from `modulator` (as its tick() would give it)
    // after its LFO gave `lfoValue`.
    void add(MatrixDelayLine& line, DelayModulator& modulator, float lfoValue, float level, float* result) noexcept;
    void run() noexcept;

    int size() const noexcept { return m_count; }

private:
    int queue(MatrixDelayLine& line, float level, float* result) noexcept;

    // 1 where the modulator gives the offset, 0 where m_offset holds it.
    alignas(64) double m_modulated[capacity] = {};
    alignas(64) double m_lfo[capacity] = {};
    alignas(64) double m_modulatorSmoothed[capacity] = {};
    alignas(64) double m_modulatorCoefficient[capacity] = {};
    alignas(64) double m_depth[capacity] = {};
    alignas(64) double m_target[capacity] = {};
    alignas(64) double m_smoothed[capacity] = {};
    alignas(64) double m_coefficient[capacity] = {};
    alignas(64) double m_offset[capacity] = {};
    alignas(64) double m_writeIndex[capacity] = {};
    alignas(64) double m_position[capacity] = {};
    alignas(64) double m_whole[capacity] = {};
    alignas(64) float m_fraction[capacity] = {};
    alignas(64) float m_before[capacity] = {};
    alignas(64) float m_at[capacity] = {};
    alignas(64) float m_after[capacity] = {};
    alignas(64) float m_afterNext[capacity] = {};
    alignas(64) float m_level[capacity] = {};
    alignas(64) float m_value[capacity] = {};
    MatrixDelayLine* m_lines[capacity] = {};
    DelayModulator* m_modulators[capacity] = {};
    float* m_results[capacity] = {};
    int m_count = 0;
};
