#pragma once

#include "YarvLibrary/TDecimator4x.h"

#include <cstddef>

// The 4x decimators of all voice slots side by side: each slot's histories
// live here as rows across the slots, and one call brings every sounding
// slot's four sub-steps back to the base rate in vector lanes, bit for bit
// what that slot's own TDecimator4x gives (each lane adds in the order it
// does). All slots share one write position per history; a slot that does
// not run keeps its samples where they are and is turned to the shared
// position when it runs again. While only a few slots run, each runs in a
// TDecimator4x of its own (a vector step would cost more than they do),
// its samples carried over when it goes from one way to the other.
class DecimatorLanes {
public:
    static constexpr int LANES = 16;
    static constexpr int STEPS = 4; // sub-steps per base-rate sample
    static constexpr int HALF_BAND_TAPS = TDecimator4x::kHalfBandTaps;
    static constexpr int LOWPASS_TAPS = TDecimator4x::kLowpassTaps;
    static constexpr int ALONE = 3; // up to this many running slots run alone

    DecimatorLanes() noexcept;

    // Forgets the histories of every slot, or of one, as TDecimator4x::reset() does.
    void clear() noexcept;
    void clear(int slot) noexcept;

    // One base-rate sample of every active slot below `count`: sub-step s of
    // slot v is rows[s * stride + v], its output out[v]. Inactive slots keep
    // their histories and their out[v].
    void process(const bool* active, int count, const float* rows, std::ptrdiff_t stride, float* out) noexcept;

    // Everything the vector step reads and writes, kept in rows across the
    // slots. Each history is kept twice in a row, as TDecimator4x keeps it,
    // so a window never wraps.
    struct Rows {
        alignas(64) float halfBand[2 * HALF_BAND_TAPS][LANES];
        alignas(64) float lowpass[2 * LOWPASS_TAPS][LANES];
        // The sub-steps and outputs of the slots that do not fill a whole
        // vector; the others are read and written where the caller has them.
        alignas(64) float input[STEPS][LANES];
        alignas(64) float output[LANES];
        alignas(64) float running[LANES]; // 1 where the slot runs, else 0
        // The taps, one zero past the low-pass's end as in TDecimator4x.
        float halfBandTaps[HALF_BAND_TAPS];
        float lowpassTaps[LOWPASS_TAPS + 1];
        int halfBandNewest; // the shared positions before the step
        int lowpassNewest;
    };

private:
    void align(int slot) noexcept;
    void moveAlone(int slot) noexcept;
    void moveIntoRows(int slot) noexcept;

    Rows m_rows;
    // Where each slot's newest samples are: the shared position while it
    // runs, where it stopped while it does not.
    int m_halfBandAt[LANES];
    int m_lowpassAt[LANES];
    TDecimator4x m_alone[LANES];
    bool m_isAlone[LANES];
};
