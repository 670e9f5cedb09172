#pragma once

#include "Sdk/simplecomp/SimpleComp.h"

// The echo's wet-signal compressor: two independent channels whose settings
// and attack/release coefficients come from the simple compressor kit, with
// the per-sample gain computed here, and one make-up gain.
class StereoCompressor {
public:
    StereoCompressor() noexcept;

    void prepare(double sampleRate) noexcept;
    void setThreshold(double dB) noexcept;
    void setRatio(double ratio) noexcept;
    void setMakeup(float gain) noexcept { m_makeup = gain; }
    // The envelopes restart uncompressed.
    void restart() noexcept;

    double threshold() const noexcept { return m_thresholdDb; }
    double ratio() const noexcept { return m_ratio; }
    float makeup() const noexcept { return m_makeup; }

    void process(float& left, float& right) noexcept
    {
        left = processChannel(left, m_overDb[0]);
        right = processChannel(right, m_overDb[1]);
    }

private:
    float processChannel(float x, double& overDb) const noexcept;
    void readBack() noexcept;

    chunkware_simple::SimpleComp m_channels[2];
    double m_thresholdDb = 0.0;
    double m_ratio = 1.0;
    double m_attackCoef = 0.0;
    double m_releaseCoef = 0.0;
    double m_overDb[2] = {0.0, 0.0};
    float m_quietBelow = 0.0f; // levels below this are never over the threshold
    float m_makeup = 1.0f;
};
