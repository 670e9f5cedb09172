#pragma once
#include "YarvLibrary/Lfo.h"

class RandomGenerator;

// Moves one matrix delay line's read point: the magnitude of a random-step
// LFO, smoothed by a 2 Hz one-pole, times a depth in samples. Runs at the
// voice rate but never below 22050 Hz.
class DelayModulator {
public:
    DelayModulator() noexcept;

    void prepare(double sampleRate) noexcept;
    void setRate(float hz) noexcept { m_lfo.setRate(hz); }
    void setDepthMs(float milliseconds) noexcept;

    // Read-point offset in samples, 0..131071.
    double tick(RandomGenerator& random) noexcept;

    // tick() in two halves, for MatrixReadBank: the LFO's step (which draws
    // from the generator), then the smoothing that the bank runs.
    float stepLfo(RandomGenerator& random) noexcept { return m_lfo.tick(random); }
    double smoothed() const noexcept { return m_smoothed; }
    double coefficient() const noexcept { return m_coefficient; }
    void setSmoothing(double absValue, double smoothed) noexcept
    {
        m_absValue = absValue;
        m_smoothed = smoothed;
    }
    static constexpr double largestOffset = 131071.0;

    float depthSamples() const noexcept { return m_depth; }
    // The LFO's sample-and-hold ramp, which MatrixLanes steps itself.
    const Lfo& lfo() const noexcept { return m_lfo; }

private:
    Lfo m_lfo;
    double m_rate = 44100.0;
    double m_absValue = 0.0;
    double m_smoothed = 0.0;
    double m_coefficient = 0.0;
    float m_depth = 0.0f;
};
