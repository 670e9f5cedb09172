#pragma once
#include "YarvLibrary/CombFilter.h"
#include "YarvLibrary/Ladder18.h"
#include "YarvLibrary/Ladder24.h"
#include "YarvLibrary/OnePoleSmoother.h"
#include "YarvLibrary/SaturatedSvf.h"
#include "YarvLibrary/Smoother.h"

#include <cstddef>

// The voice's filter stage: one of eight filter types, its cut-off and
// coefficient set-up per sample, and an equal-power mix of the filtered
// signal with the dry one. Oversampled, the filters run at the higher rate
// over the sub-steps of each sample while the smoothing, the set-up and the
// mix still count base-rate samples, so the controls move as fast as at 1x
// and the cut-off ranges stay where they are in Hz.
class VoiceFilterSection {
public:
    static constexpr int MAX_OVERSAMPLING = 4;

    enum Type {
        lowPass12 = 0,
        lowPass24 = 1,
        ladder24 = 2,
        ladder18 = 3,
        bandHighLadder = 4,
        highPass12 = 5,
        bandPass12 = 6,
        flanger = 7,
    };

    VoiceFilterSection() noexcept;

    // oversampling: 1 or up to MAX_OVERSAMPLING sub-steps per sample.
    void prepare(double sampleRate, int oversampling = 1) noexcept;
    // Clears every filter state and both comb rings; the smoothers run on.
    void reset() noexcept;

    // Out of 0..7 leaves the signal unfiltered and unmixed.
    void setType(int type) noexcept { m_type = type; }
    // 0..1 over 40 Hz .. 12 kHz; smoothed per sample.
    void setCutoff(float cutoff) noexcept { m_cutoffTarget = cutoff; }
    void setResonance(float resonance) noexcept { m_resonance = resonance; }
    void setGain(float gain) noexcept { m_gain = gain; }
    // Below 0.01 the whole section is off: no smoothing, no state change.
    void setDryWet(float dryWet) noexcept
    {
        m_dryWet = dryWet;
        m_on = dryWet >= 0.01f;
    }
    void setGlideRate(float glideRate) noexcept { m_glideRate = glideRate; }

    bool isOn() const noexcept { return m_on; }
    int type() const noexcept { return m_type; }

    // One sample of a section prepared without oversampling.
    float process(float input) noexcept;
    // One base-rate sample's oversampling() sub-steps in place, `stride`
    // floats apart.
    void processSubSteps(float* samples, std::ptrdiff_t stride) noexcept;
    int oversampling() const noexcept { return m_oversampling; }

    const SaturatedSvf& svf() const noexcept { return m_svf; }
    const Ladder18& lowPass18() const noexcept { return m_ladder18; }
    const Ladder24& lowPass24Ladder() const noexcept { return m_ladder24; }
    const CombFilter& comb() const noexcept { return m_comb; }

private:
    // The lanes run the ladder of many sections at once around their
    // smoothing, set-up and mix.
    friend class FilterLanes;

    void setUp(float cutoff) noexcept;
    bool filter(float input, float& wet) noexcept;
    void updateMix() noexcept;
    void run(float* samples, int count, std::ptrdiff_t stride) noexcept;

    SaturatedSvf m_svf;
    Ladder24 m_ladder24;
    Ladder18 m_ladder18;
    CombFilter m_comb;
    OnePoleSmoother m_cutoffSmoother;
    Smoother m_mixSmoother;

    double m_sampleRate = 44100.0;
    int m_oversampling = 1;
    double m_filterRate = 44100.0;
    int m_type = lowPass12;
    float m_cutoffTarget = 1.0f;
    float m_resonance = 0.0f;
    float m_gain = 0.0f;
    float m_dryWet = 0.0f;
    float m_glideRate = 101.0f;
    bool m_on = false;
    float m_cutoffOf = -1.0f; // the cut-off m_cutoffHz was taken for
    double m_cutoffHz = 40.0;
    float m_mixAngleOf = 0.0f;
    float m_dryGain = 1.0f;
    float m_wetGain = 0.0f;
};
