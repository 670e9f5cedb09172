#pragma once
#include "YarvLibrary/HermiteInterpolation.h"

#include <cmath>
#include <cstdint>

// A power-of-two ring of floats with a write index and a fractional read.
//
// clear() must be cheap enough for the audio thread (program change, all
// sound off, suspend) even when the ring is megabytes long and full. So it
// zeroes nothing: it only forgets what was written before it, and reads treat
// every sample older than the clear as silence, exactly as if the ring had
// been zeroed. Once the ring has been written all the way round again, reads
// take the plain path.
template <uint32_t Size>
class DelayRing {
    static_assert(Size >= 4 && (Size & (Size - 1)) == 0, "ring size must be a power of two");

public:
    static constexpr uint32_t size = Size;
    static constexpr uint32_t mask = Size - 1;

    void clear() noexcept { m_written = 0; }

    uint32_t writeIndex() const noexcept { return m_writeIndex; }

    void write(float value) noexcept
    {
        m_data[m_writeIndex] = value;
        m_writeIndex = (m_writeIndex + 1) & mask;
        if (m_written < Size)
            ++m_written;
    }

    // Four-point Hermite read at `position`, an absolute ring position in 0..Size.
    float read(double position) const noexcept
    {
        if (m_written >= Size)
            return hermiteRead(m_data, mask, position);
        const int64_t whole = int64_t(position);
        const uint32_t first = uint32_t(whole) - 1u;
        // While the ring fills, most reads still fall wholly on samples
        // written since the clear: those take the plain path, which reads
        // the very same four samples at the very same fraction.
        const uint32_t oldestAge = (m_writeIndex - 1u - first) & mask;
        if (position >= 0.0 && position < double(Size) && oldestAge >= 3u && oldestAge < m_written)
            return hermiteRead(m_data, mask, position);
        float taps[4];
        for (uint32_t k = 0; k < 4; ++k)
            taps[k] = sampleAt((first + k) & mask);
        return hermiteRead(taps, 3, 1.0 + (position - double(whole)));
    }

    // Read `delay` samples behind the next write (delay 1 is the newest sample).
    float readBehind(double delay) const noexcept
    {
        double position = double(m_writeIndex) - delay;
        if (position < 0.0)
            position += double(Size);
        return readAnywhere(position);
    }

    // read() for any position, even one outside the ring or not a number.
    float readAnywhere(double position) const noexcept
    {
        if (!(position >= 0.0 && position < double(Size)))
            position = wrapped(position);
        return read(position);
    }

    // The four samples a read at `whole` plus a fraction interpolates, when
    // all of them were written since the last clear; false when read() has
    // to stand in silence for some of them.
    bool writtenTaps(uint32_t whole, float& before, float& at, float& after, float& afterNext) const noexcept
    {
        const uint32_t first = whole - 1u;
        if (m_written < Size) {
            const uint32_t oldestAge = (m_writeIndex - 1u - first) & mask;
            if (!(oldestAge >= 3u && oldestAge < m_written))
                return false;
        }
        before = m_data[first & mask];
        at = m_data[whole & mask];
        after = m_data[(whole + 1u) & mask];
        afterNext = m_data[(whole + 2u) & mask];
        return true;
    }

private:
    // Owners keep their delays inside the ring, but a delay computed from a
    // NaN or runaway modulation must still read some sample of it: the
    // conversion to an integer index is undefined for NaN and huge values.
    static double wrapped(double position) noexcept
    {
        const double inside = position - std::floor(position / double(Size)) * double(Size);
        return inside >= 0.0 && inside < double(Size) ? inside : 0.0;
    }

    float sampleAt(uint32_t index) const noexcept
    {
        const uint32_t age = (m_writeIndex - 1u - index) & mask;
        return age < m_written ? m_data[index] : 0.0f;
    }

    // Left unzeroed on purpose: a fresh ring has written nothing, so no read
    // reaches a sample that was not written since (see sampleAt), and a big
    // instance does not pay for zeroing megabytes it may never touch.
    float m_data[Size];
    uint32_t m_writeIndex = 0;
    uint32_t m_written = 0; // samples written since the last clear, at most Size
};
