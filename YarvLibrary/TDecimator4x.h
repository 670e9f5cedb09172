#pragma once

#include <array>
#include <cstddef>

// Brings the voice's 4x oversampled wave back to the base rate R in two
// steps, so that what lies above R/2 cannot fold back into the band we hear:
//   4R -> 2R: a 19-tap half-band FIR; it only has to keep 2R's band free of
//             what would fold into 0..R/2 (above 1.5 R), so a short one does.
//   2R -> R:  a 49-tap FIR low-pass with its stop band from R/2 up: at least
//             62 dB down there, within 0.35 dB up to 0.363 R (16 kHz at 44.1).
// Both are Kaiser-windowed sincs designed relative to R, so the response is
// the same at every base rate. Each output costs 2 x 10 + 49 multiplies,
// which vectorise, instead of eight serial biquads at 4R. The filters delay
// by 14.25 samples at R, counted from the last of the four inputs: output n
// is the wave as it was at base-rate time n - 13.5.
class TDecimator4x {
public:
    static constexpr int kHalfBandTaps = 19;
    static constexpr int kLowpassTaps = 49;

    TDecimator4x() noexcept;

    void reset() noexcept;
    // Four consecutive samples at 4R in, one sample at R out.
    float process(const float* fourSamples) noexcept;

    // The designed taps, for the decimators that run side by side; the
    // low-pass's run has one zero tap past its end.
    const float* halfBandTaps() const noexcept { return m_halfBand.data(); }
    const float* lowpassTaps() const noexcept { return m_lowpass.data(); }
    // The samples each filter holds, newest first (kHalfBandTaps and
    // kLowpassTaps of them), to carry a decimator's state over and back.
    void saveHistory(float* halfBand, float* lowpass) const noexcept;
    void loadHistory(const float* halfBand, const float* lowpass) noexcept;

private:
    // Histories kept twice in a row, so the newest N samples are always one
    // contiguous run: no wrap inside the dot products.
    template <int N>
    struct History {
        std::array<float, 2 * N> samples {};
        int newest = 0;
        void push(float x) noexcept
        {
            newest = newest == 0 ? N - 1 : newest - 1;
            samples[std::size_t(newest)] = x;
            samples[std::size_t(newest + N)] = x;
        }
        const float* window() const noexcept { return &samples[std::size_t(newest)]; }
        void load(const float* window) noexcept
        {
            newest = 0;
            for (int k = 0; k < N; ++k)
                samples[std::size_t(k)] = samples[std::size_t(k + N)] = window[k];
        }
    };

    float halfBandStep(float first, float second) noexcept;

    std::array<float, kHalfBandTaps> m_halfBand {};
    // One zero tap past the end rounds the vector read up to 48.
    std::array<float, kLowpassTaps + 1> m_lowpass {};
    History<kHalfBandTaps> m_halfBandHistory;
    History<kLowpassTaps> m_lowpassHistory;
};
