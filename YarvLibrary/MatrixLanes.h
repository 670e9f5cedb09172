#pragma once
#include "YarvLibrary/PolyDelayMatrix.h"
#include "YarvLibrary/VectorTanh.h"

#include <cstdint>

class RandomGenerator;

// The lanes' arrays: per line, lane line x slots + slot; per slot, lane slot.
// Flags are 1 or 0 in the width of the values they select.
struct MatrixLaneState {
    // Voice slots, rounded up to whole vectors.
    static constexpr int slots = 16;
    static constexpr int lineCount = PolyDelayMatrix::lineCount;
    static constexpr int lanes = lineCount * slots;

    // Per line.
    alignas(64) float lfoValue[lanes] = {};
    alignas(64) float lfoStep[lanes] = {};
    alignas(64) float held[lanes] = {};
    alignas(64) float level[lanes] = {};
    alignas(64) double reading[lanes] = {};
    alignas(64) double modulatorSmoothed[lanes] = {};
    alignas(64) double modulatorCoefficient[lanes] = {};
    alignas(64) double depth[lanes] = {};
    alignas(64) double lengthTarget[lanes] = {};
    alignas(64) double smoothedLength[lanes] = {};
    alignas(64) double lengthCoefficient[lanes] = {};
    alignas(64) double writeIndex[lanes] = {};
    alignas(64) double position[lanes] = {};
    alignas(64) double whole[lanes] = {};
    alignas(64) float fraction[lanes] = {};
    alignas(64) float reads[lanes] = {};
    alignas(64) float writes[lanes] = {};

    // The reading lines' taps, one after another (room for whole vectors).
    alignas(64) float before[lanes] = {};
    alignas(64) float at[lanes] = {};
    alignas(64) float after[lanes] = {};
    alignas(64) float afterNext[lanes] = {};
    alignas(64) float tapFraction[lanes] = {};
    alignas(64) float tapLevel[lanes] = {};
    alignas(64) float tapValue[lanes] = {};

    // Per slot.
    alignas(64) float sounding[slots] = {};
    alignas(64) float mixing[slots] = {};
    alignas(64) float standard[slots] = {};
    alignas(64) float balanced[slots] = {};
    alignas(64) float wet[slots] = {};
    alignas(64) float balancedCount[slots] = {};
    alignas(64) float wetCount[slots] = {};
    alignas(64) float feedbackAmount[slots] = {};
    alignas(64) float saturated[slots + kVectorTanhPadding] = {};
    alignas(64) float twoPiOverRate[slots] = {};
    alignas(64) float standardHigh[slots] = {};
    alignas(64) float standardLow[slots] = {};
    alignas(64) float balancedEdge[slots] = {};
    alignas(64) float wetEdge[slots] = {};
    alignas(64) float sign[slots] = {};
    alignas(64) float spread[slots] = {};
    alignas(64) float filtered[slots] = {};
    alignas(64) float amplitudeIn[slots] = {};
    alignas(64) float envelope[slots] = {};
    alignas(64) float amplitude[slots] = {};
    alignas(64) float dry[slots] = {};
    alignas(64) float fb[slots] = {};
    alignas(64) float h[slots] = {};
    alignas(64) float l[slots] = {};
    alignas(64) float p[slots] = {};
    alignas(64) float combInput[slots] = {};
    alignas(64) float left[slots] = {};
    alignas(64) float right[slots] = {};
};

// The delay matrices of all voice slots, advanced side by side in vector
// instructions (chosen at run time). Each slot's PolyDelayMatrix keeps its
// rings, its comb and its settings; from attach() on, the per-sample state
// lives here, read and written in place: the modulators' ramps and
// smoothing, the smoothed lengths, the line reads, the feedback path and the
// voice's amplitude smoothing. Each lane keeps the scalar matrix's own order
// of operations, so a slot sounds exactly as its PolyDelayMatrix alone (after
// SynthVoice's amplitude smoothing) would; a slot that is not sounding does
// not move at all.
//
// Per sample, with the same slots sounding throughout: read(), then
// saturate() once the slots' feedback amounts are set, then mix(). After
// loadSettings() the settings are taken from each matrix when it next sounds;
// loadLengths() takes its lengths at once.
class MatrixLanes {
public:
    static constexpr int slots = MatrixLaneState::slots;
    static constexpr int lineCount = PolyDelayMatrix::lineCount;

    MatrixLanes() noexcept;
    MatrixLanes(const MatrixLanes&) = delete;
    MatrixLanes& operator=(const MatrixLanes&) = delete;

    // `matrix` as it stands after construction; it must outlive the lanes.
    void attach(int slot, PolyDelayMatrix& matrix) noexcept;
    void loadSettings() noexcept;
    void loadLengths(int slot) noexcept;
    // The slot's voice was reset: its amplitude smoothing starts from
    // silence again, and its settings are taken anew when it next sounds.
    void restart(int slot) noexcept;

    // The first `count` entries of `sounding` say which slots sound; the
    // modulators draw from `random` in the slots' order, lines in order.
    void read(const bool* sounding, int count, RandomGenerator& random) noexcept;
    // tanh of each sounding slot's feedback drive, by vectorTanh.
    void saturate() noexcept;
    // The output stage: the voice signals, amplitudes and feedback envelopes
    // of the slots in, their stereo pairs out (sounding slots only).
    void mix(const float* filtered, const float* amplitude, const float* envelope, float* left, float* right) noexcept;

    float amplitude(int slot) const noexcept { return m_state.amplitude[slot]; }

private:
    void setSounding(const bool* sounding, int count) noexcept;
    void loadLines(int slot) noexcept;
    void stepRamps(RandomGenerator& random) noexcept;
    void readTaps() noexcept;
    void writeLines() noexcept;

    PolyDelayMatrix* m_matrices[slots] = {};
    const DelayRing<MatrixDelayLine::ringSize>* m_rings[MatrixLaneState::lanes] = {};
    MatrixLaneState m_state;
    // In the slots' order, lines in order within a slot.
    int m_readingLanes[MatrixLaneState::lanes] = {};
    int m_readingCount = 0;
    int m_fallbackLanes[MatrixLaneState::lanes] = {};
    int m_fallbackCount = 0;
    bool m_anyActive[slots] = {};
    uint32_t m_attachedSlots = 0;
    // Slots whose settings are still to be taken: each is taken once it sounds.
    uint32_t m_staleSlots = 0;
    uint32_t m_soundingSlots = 0;
    uint32_t m_balancedSlots = 0; // sounding, in the balanced mode, a line active
    unsigned m_modes = 0;         // of the slots mixing their lines, a bit per mode
    // The vector code runs over the slots up to the last sounding one.
    int m_slotCount = 0;
    bool m_masksValid = false;
};
