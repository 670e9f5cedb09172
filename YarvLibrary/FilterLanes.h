#pragma once

#include <cstddef>

class VoiceFilterSection;

// The voice filters of all voice slots side by side. Each slot's controls,
// cut-off smoothing, set-up and mix stay in its VoiceFilterSection; the LP24
// ladder's two stages run here for all slots at once in vector lanes, in
// double as the ladder keeps them, the other types slot by slot in their
// sections. The ladder's stage states live here, so whoever resets or
// re-rates a section clears its slot here too.
class FilterLanes {
public:
    static constexpr int LANES = 16;

    FilterLanes() noexcept { clear(); }

    // Forgets the ladder states of every slot, or of one.
    void clear() noexcept;
    void clear(int slot) noexcept;

    // One base-rate sample of every active slot below `count` (all at one
    // oversampling): sub-step s of slot v is rows[s * stride + v], filtered
    // in place. Inactive slots and sections that are off keep their states.
    void process(VoiceFilterSection* const* sections, const bool* active, int count, float* rows,
        std::ptrdiff_t stride) noexcept;

    // The ladder stages' states, kept in arrays across the slots.
    struct LadderStates {
        alignas(64) double firstLow[LANES];
        alignas(64) double firstBand[LANES];
        alignas(64) double secondLow[LANES];
        alignas(64) double secondBand[LANES];
        alignas(64) double previousInput[LANES];
        alignas(64) double offset[LANES];
    };

private:
    LadderStates m_states;
};
