#pragma once

#include <algorithm>
#include <cstring>

// The circular buffer of one reverb comb or all-pass: a fixed length in
// samples, read and written at one index that advances once per sample.
template <int MaxLength>
class FreeReverbBuffer {
public:
    static constexpr int maxLength = MaxLength;

    void setLength(int length) noexcept
    {
        length = std::clamp(length, 1, MaxLength);
        if (length == m_length)
            return;
        m_length = length;
        m_index = 0;
        std::memset(m_data, 0, sizeof(m_data));
    }
    int length() const noexcept { return m_length; }

    // Zeroes the first `written` samples, all that a buffer restarted at 0
    // can hold after that many steps, and restarts at 0.
    void clear(int written) noexcept
    {
        std::memset(m_data, 0, size_t(std::clamp(written, 0, m_length)) * sizeof(float));
        m_index = 0;
    }

    float read() const noexcept { return m_data[m_index]; }
    void writeAndAdvance(float value) noexcept
    {
        m_data[m_index] = value;
        if (++m_index >= m_length)
            m_index = 0;
    }

private:
    float m_data[MaxLength] = {};
    int m_length = MaxLength;
    int m_index = 0;
};
