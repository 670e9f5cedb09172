#pragma once

#include "YarvLibrary/DelayRing.h"

#include <cstdint>

// One delay line of the stereo echo: a ring and a delay that glides towards
// the requested time (0.0001 of the way per sample), so time changes bend the
// pitch briefly instead of clicking.
//
// 2^21 samples hold 10.9 s at 192 kHz (47 s at 44.1 kHz): the longest free
// time (2 s) at every rate, and a synced bar down to about 22 BPM even at
// 192 kHz.
class EchoLine {
public:
    static constexpr uint32_t ringSize = 1u << 21;
    static constexpr double minDelay = 4.0;
    static constexpr double maxDelay = double(ringSize - 1);

    // Forgets everything written so far at no cost: the line reads silence
    // until it is written again. The glide position is kept.
    void clear() noexcept { m_ring.clear(); }

    // Moves the glide one step towards `requestedDelay` (samples) and reads there.
    float read(double requestedDelay) noexcept;
    void write(float value) noexcept { m_ring.write(value); }

    double smoothedDelay() const noexcept { return m_smoothedDelay; }

private:
    DelayRing<ringSize> m_ring;
    double m_smoothedDelay = minDelay;
};
