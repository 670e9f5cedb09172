#pragma once
#include <cstdint>

// The engine's pseudo-random numbers: the sequence and the 0..32767 range of
// the Windows C runtime's rand(), which the sound was designed with. glibc's
// rand() has another range and takes a lock, so each engine holds one of these.
class RandomGenerator {
public:
    static constexpr int maxValue = 32767;

    explicit RandomGenerator(uint32_t seed = 1) noexcept : m_state(seed) {}
    void seed(uint32_t seed) noexcept { m_state = seed; }

    int next() noexcept
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFFu);
    }

private:
    uint32_t m_state;
};
