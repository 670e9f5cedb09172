#pragma once

#include "YarvLibrary/DenormalFlush.h"

// y = b0 x + b1 x[-1] + a1 y[-1]: the first-order section the reverb's DC
// blockers and damping low-passes are made of. Note the sign: a1 is the pole.
class TFirstrOrderFilterKernel {
public:
    virtual ~TFirstrOrderFilterKernel();

    virtual float process(float x) noexcept
    {
        const float y = b0 * x + b1 * m_x1 + a1 * m_y1;
        m_x1 = flushDenormal(x);
        m_y1 = flushDenormal(y);
        return y;
    }

    virtual void reset() noexcept { m_x1 = m_y1 = 0.0f; }

    void setCoefficients(float newB0, float newB1, float newA1) noexcept
    {
        b0 = newB0;
        b1 = newB1;
        a1 = newA1;
    }

protected:
    float m_x1 = 0.0f;
    float m_y1 = 0.0f;
    float b0 = 1.0f;
    float b1 = 0.0f;
    float a1 = 0.0f;
};
