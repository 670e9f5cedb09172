#pragma once
// The equaliser's response curve and the MTS-ESP status, written by the
// engine now and then and copied by the editor at idle without a flag (a copy
// may mix two writes; it is only shown). Atomic cells keep the two threads
// off each other's memory.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

struct DspCurveBuffer {
    static constexpr size_t CURVE_POINTS = 512;
    static constexpr size_t STATUS_SIZE = 128;

    DspCurveBuffer()
    {
        for (std::atomic<float>& point : m_curve)
            point.store(0.0f, std::memory_order_relaxed);
        for (std::atomic<char>& character : m_mtsStatus)
            character.store('\0', std::memory_order_relaxed);
    }
    DspCurveBuffer(const DspCurveBuffer&) = delete;
    DspCurveBuffer& operator=(const DspCurveBuffer&) = delete;

    // Always leaves a terminator inside the 128 bytes.
    void setMtsStatus(const char* text) noexcept
    {
        const size_t length = text ? std::min(std::strlen(text), STATUS_SIZE - 1) : 0;
        for (size_t i = 0; i < length; ++i)
            m_mtsStatus[i].store(text[i], std::memory_order_relaxed);
        m_mtsStatus[length].store('\0', std::memory_order_relaxed);
    }
    // destination holds STATUS_SIZE bytes.
    void copyMtsStatus(char* destination) const noexcept
    {
        for (size_t i = 0; i < STATUS_SIZE; ++i)
            destination[i] = m_mtsStatus[i].load(std::memory_order_relaxed);
        destination[STATUS_SIZE - 1] = '\0';
    }

    std::atomic<float> m_curve[CURVE_POINTS];
    std::atomic<bool> m_mtsConnected { false };
    std::atomic<char> m_mtsStatus[STATUS_SIZE];
};
