#pragma once

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/FreeReverbBuffer.h"

// One of the reverb's low-pass feedback combs: the damping low-pass sits in
// the loop, so high frequencies die away faster than low ones.
class FreeReverbComb {
public:
    static constexpr int maxLength = 1639;

    void setLength(int length) noexcept { m_buffer.setLength(length); }
    int length() const noexcept { return m_buffer.length(); }
    void setFeedback(float feedback) noexcept { m_feedback = feedback; }
    void setDamping(float damping) noexcept
    {
        m_damp1 = damping;
        m_damp2 = 1.0f - damping;
    }
    // See FreeReverbBuffer::clear; the damping state goes too.
    void clear(int written) noexcept
    {
        m_buffer.clear(written);
        m_store = 0.0f;
    }

    float process(float input) noexcept
    {
        const float output = flushDenormal(m_buffer.read());
        m_store = flushDenormal(output * m_damp2 + m_store * m_damp1);
        m_buffer.writeAndAdvance(input + m_store * m_feedback);
        return output;
    }

private:
    FreeReverbBuffer<maxLength> m_buffer;
    float m_feedback = 0.0f;
    float m_damp1 = 0.0f;
    float m_damp2 = 1.0f;
    float m_store = 0.0f;
};
