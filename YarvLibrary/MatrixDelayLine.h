#pragma once
#include "YarvLibrary/DelayRing.h"

// One of the voice's three matrix delay lines: a 131072-sample ring read at
// a smoothed, tuned length minus a modulation offset.
class MatrixDelayLine {
public:
    static constexpr uint32_t ringSize = 131072;

    // The engine's length in samples; 2 samples of the loop are elsewhere.
    void setLength(double samples) noexcept;
    void setSmoothing(double coefficient) noexcept { m_smoothingCoefficient = coefficient; }
    void setTuningFactor(double factor) noexcept { m_tuningFactor = factor; }

    float read(double modulationOffset) noexcept;

    // The parts of read() that MatrixReadBank runs for many lines at once.
    double lengthTarget() const noexcept { return m_baseLength * m_tuningFactor; }
    double smoothingCoefficient() const noexcept { return m_smoothingCoefficient; }
    void setSmoothedLength(double length) noexcept { m_smoothedLength = length; }
    void setModulationOffset(double offset) noexcept { m_modulationOffset = offset; }
    // The longest read delay: room for the four taps.
    static constexpr double longestDelay = double(ringSize - 4);
    const DelayRing<ringSize>& ring() const noexcept { return m_ring; }
    void write(float value) noexcept { m_ring.write(value); }
    // Forgets what the ring holds; the smoothed length runs on.
    void reset() noexcept { m_ring.clear(); }

    double baseLength() const noexcept { return m_baseLength; }
    double smoothedLength() const noexcept { return m_smoothedLength; }

private:
    DelayRing<ringSize> m_ring;
    double m_baseLength = 1.0;
    double m_smoothedLength = 0.0;
    double m_smoothingCoefficient = 0.12;
    double m_modulationOffset = 0.0;
    double m_tuningFactor = 1.0;
};
