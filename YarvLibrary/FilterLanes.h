#pragma once

#include <cstddef>

class VoiceFilterSection;

// The voice filters of all voice slots side by side. Each slot's controls,
// cut-off smoothing, coefficient set-up and mix stay in its
// VoiceFilterSection; the filter steps of the state-variable types, the two
// ladders and their states live here and run for all slots at once in vector
// lanes, in double as the filters keep them. The flanger runs slot by slot in
// its section. Whoever resets or re-rates a section clears its slot here too.
class FilterLanes {
public:
    static constexpr int LANES = 16;
    static constexpr int MAX_STEPS = 4; // sub-steps per sample

    FilterLanes() noexcept { clear(); }

    // Forgets every filter state of every slot, or of one, as
    // VoiceFilterSection::reset() does.
    void clear() noexcept;
    void clear(int slot) noexcept;
    // Forgets what VoiceFilterSection::prepare() forgets: the ladders' states.
    void rerate(int slot) noexcept;

    // One base-rate sample of every active slot below `count` (all at one
    // oversampling): sub-step s of slot v is rows[s * stride + v], filtered
    // in place. Inactive slots and sections that are off keep their states.
    void process(VoiceFilterSection* const* sections, const bool* active, int count, float* rows,
        std::ptrdiff_t stride) noexcept;

    // The filter states, kept in arrays across the slots.
    struct States {
        // SaturatedSvf
        alignas(64) double s0[LANES];
        alignas(64) double s1[LANES];
        alignas(64) double s2[LANES];
        alignas(64) double s3[LANES];
        alignas(64) double band[LANES];
        alignas(64) double highPass[LANES];
        alignas(64) float x1[LANES];
        alignas(64) float y1[LANES];
        alignas(64) float y2[LANES];
        alignas(64) float y3[LANES];
        alignas(64) float y4[LANES];
        alignas(64) float ladderHighPass[LANES];
        // Ladder18
        alignas(64) double stage1[LANES];
        alignas(64) double stage2[LANES];
        alignas(64) double stage3[LANES];
        // Ladder24
        alignas(64) double firstLow[LANES];
        alignas(64) double firstBand[LANES];
        alignas(64) double secondLow[LANES];
        alignas(64) double secondBand[LANES];
        alignas(64) double previousInput[LANES];
        alignas(64) double offset[LANES];
    };

    // What one call hands the vector steps: each slot's filter type + 1 (0
    // where it does not run here), the coefficients its section set up, and
    // each sub-step's inputs and wet outputs, LANES apart. Kept here so no
    // call clears them first.
    struct Controls {
        alignas(64) double kind[LANES];
        alignas(64) double coefficient[LANES]; // g of the SVF or the ladder; the LP18's pole
        alignas(64) double feedback[LANES];    // k of the SVF or the LP18; the ladder's damping
        alignas(64) double drive[LANES];
        alignas(64) double cubic[LANES];
        alignas(64) float ladderFeedback[LANES];
        alignas(64) double input[MAX_STEPS * LANES];
        alignas(64) double wet[MAX_STEPS * LANES];
        int steps;
    };

private:
    States m_states;
    Controls m_controls {};
    bool m_kindsSet = false; // some kind is not 0
};
