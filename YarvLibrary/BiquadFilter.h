#pragma once

#include "YarvLibrary/DenormalFlush.h"

// Second-order section in direct form I with double coefficients and float
// histories, plus the Butterworth (bilinear transform) designs the equaliser,
// the echo filters and the voice's decimator use.
//
// The decimator of the 4x oversampled voice is setLowpass(R / 2) at the rate
// 4R, R being the base rate: the cut-off sits at the base rate's Nyquist, an
// eighth of the oversampled rate (c = 1 / tan(pi / 8)). A cut-off at half of
// the oversampled rate itself would put both poles on the unit circle, which
// is why every design frequency is kept inside (0, 0.49 x rate).
struct BiquadFilter {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    float sampleRate = 44100.0f;

    float highpassHz = 20.0f;
    float lowpassHz = 19000.0f;
    float bandpassCentreHz = 1500.0f, bandpassWidthHz = 1500.0f;
    float bandRejectCentreHz = 1500.0f, bandRejectWidthHz = 1500.0f;

    // Clears the histories, stores the rate and recomputes the four designs
    // from their stored settings: low-pass, high-pass, band-pass, band-reject.
    // The band-reject design is the one left in force; owners that want
    // another set it again afterwards.
    void prepare(double rate) noexcept;
    void reset() noexcept { x1 = x2 = y1 = y2 = 0.0f; }

    void setHighpass(float hz) noexcept;
    void setLowpass(float hz) noexcept;
    void setBandpass(float centreHz, float widthHz) noexcept;
    void setBandReject(float centreHz, float widthHz) noexcept;

    float process(float x) noexcept
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = flushDenormal(float(y));
        return float(y);
    }

private:
    // A rate of 0 or NaN designs as if at 44.1 kHz rather than dividing by it.
    double designRate() const noexcept;
    // Design frequencies in radians per sample / 2 (pi f / rate), kept where
    // tan() is finite and positive.
    double halfAngle(float hz) const noexcept;
};
