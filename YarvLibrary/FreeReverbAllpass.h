/*
 * Delays its input in a feedback loop and outputs the delayed sample minus the new one.
 */
#pragma once

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/FreeReverbBuffer.h"

// Schroeder all-pass: diffuses the combs' echoes without colouring them.
class FreeReverbAllpass {
public:
    // Fits the longest delay set by FreeReverb, 555 + 23 samples.
    static constexpr int maxLength = 578;

    void setLength(int length) noexcept { m_buffer.setLength(length); }
    int length() const noexcept { return m_buffer.length(); }
    void setFeedback(float feedback) noexcept { m_feedback = feedback; }
    void clear(int written) noexcept { m_buffer.clear(written); }

    float process(float input) noexcept
    {
        const float delayed = flushDenormal(m_buffer.read());
        // At feedback 0.5 an impulse of 1 gives -1 at once, then 1, 0.5 and 0.25, one buffer
        // length apart.
        m_buffer.writeAndAdvance(input + delayed * m_feedback);
        return delayed - input;
    }

private:
    FreeReverbBuffer<maxLength> m_buffer;
    float m_feedback = 0.5f;
};
