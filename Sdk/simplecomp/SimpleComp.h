#pragma once

#include "Sdk/simplecomp/AttRelEnvelope.h"

namespace chunkware_simple {

// Feed-forward compressor: the level of the louder channel in dB is compared
// with the threshold, the excess is smoothed with the attack/release follower,
// and both channels get the same gain (a linked stereo image does not wander).
//
// The ratio is the slope of the static curve above the threshold, in output dB
// per input dB: 1 leaves the signal alone, 0.25 is 4:1, 0 a hard limit.
class SimpleComp : public AttRelEnvelope {
public:
    SimpleComp() noexcept;

    void setThreshold(double dB) noexcept { m_thresholdDb = dB; }
    double getThreshold() const noexcept { return m_thresholdDb; }
    void setRatio(double ratio) noexcept { m_ratio = ratio; }
    double getRatio() const noexcept { return m_ratio; }

    // Back to an uncompressed state: the smoothed excess restarts at 0 dB.
    void initRuntime() noexcept { m_overDb = 0.0; }
    double overThresholdDb() const noexcept { return m_overDb; }

    void process(double& left, double& right) noexcept;

private:
    double m_thresholdDb = 0.0;
    double m_ratio = 1.0;
    double m_overDb = 0.0;
};

} // namespace chunkware_simple
