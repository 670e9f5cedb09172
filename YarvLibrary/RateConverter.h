#pragma once

// Whole-number rate change between the engine and a host whose rate the
// engine does not run at: below 44.1 kHz the engine runs at a multiple of the
// host's rate and its output is decimated, above 192 kHz it runs at a
// fraction and its output is interpolated up. Both use a linear-phase FIR: a
// sinc with its -6 dB point at 0.45 of the lower rate under a Blackman-Harris
// window, so the band from half the lower rate up (what would alias or come
// back as an image) is about 90 dB down while 0.4 of it passes.
//
// Stereo, all memory inline and sized for the largest factor; the design
// (setDecimation, setInterpolation) runs when the rate changes, the per-sample
// steps on the audio thread.
class RateConverter {
public:
    static constexpr int MAX_FACTOR = 8;
    static constexpr int TAPS_PER_FACTOR = 80;
    static constexpr int MAX_TAPS = TAPS_PER_FACTOR * MAX_FACTOR + 1;

    // factor engine samples per host sample (1 switches conversion off).
    void setDecimation(int factor) noexcept;
    // factor host samples per engine sample.
    void setInterpolation(int factor) noexcept;
    // Forgets the history; the design stays.
    void reset() noexcept;

    int decimation() const noexcept { return m_decimating ? m_factor : 1; }
    int interpolation() const noexcept { return m_decimating ? 1 : m_factor; }
    // Delay of the filter in samples of the higher rate.
    int latency() const noexcept { return (m_taps - 1) / 2; }

    // One engine sample in.
    void push(float left, float right) noexcept;
    // Decimation: the host sample after the last factor pushes.
    void decimate(float& left, float& right) const noexcept;
    // Interpolation: host sample number phase (0..factor-1) after the last push.
    void interpolate(int phase, float& left, float& right) const noexcept;

private:
    static constexpr int RING = 1024; // a power of two above MAX_TAPS
    static_assert(RING > MAX_TAPS, "the ring holds a whole filter's history");

    void design(int factor, bool decimating) noexcept;
    // The newest count samples of each channel against taps, newest first.
    void filter(const float* taps, int count, float& left, float& right) const noexcept;

    int m_factor = 1;
    bool m_decimating = true;
    int m_taps = 1;
    // Decimation: the taps in order. Interpolation: phase p's taps
    // (factor x h[p + q x factor]) at p x MAX_TAPS + q.
    float m_coefficients[MAX_TAPS * MAX_FACTOR] = {};
    int m_phaseTaps = 1;
    // Each sample is written twice, RING apart, so a filter's window is one
    // contiguous run whatever the write position.
    float m_history[2][2 * RING] = {};
    int m_write = 0;
};
