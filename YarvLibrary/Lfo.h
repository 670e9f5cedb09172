#pragma once

class RandomGenerator;

// Low-frequency generator with nine shapes (ramps, a rounded square, a sine,
// smoothed noise, sample-and-hold) and a delayed fade-in after restart().
// The noise and sample-and-hold shapes draw from the engine's generator, which
// the owner passes to every tick() so one engine keeps one random sequence.
class Lfo {
public:
    enum Wave {
        TRIANGLE = 0,
        RAMP_UP = 1,
        SQUARE = 2,
        RAMP_DOWN = 3,
        SINE = 4,
        NOISE1 = 5,
        SAMPLE_HOLD1 = 6,
        NOISE2 = 7,
        SAMPLE_HOLD2 = 8,
    };

    // The noise smoothing is reset to 200 Hz until the next setRate; the ramp
    // keeps its period and the fade-in its delay in seconds.
    void prepare(double sampleRate) noexcept;
    void setRate(float hz) noexcept;
    void setDelay(float seconds) noexcept;
    void setWave(int wave) noexcept;
    // Re-arms the fade: the running output fades out over 50 steps, then in
    // again over the delay. The phase runs on.
    void restart() noexcept;

    float tick(RandomGenerator& random) noexcept;

    // Uniform in -1..1 from a 0..32767 draw.
    static float randomValue(RandomGenerator& random) noexcept;

    int wave() const noexcept { return m_wave; }
    bool fading() const noexcept { return m_fading; }
    float increment() const noexcept { return m_increment; }
    float noiseCoefficient() const noexcept { return m_noiseCoefficient; }
    float noiseGain() const noexcept { return m_noiseGain; }
    float fadeIncrement() const noexcept { return m_fadeIncrement; }

private:
    float triangleStep() noexcept;
    float rampIncrement(float hz) const noexcept;

    float m_value = -1.0f;
    float m_noiseState = 0.0f;
    float m_increment = 0.0f;
    int m_wave = SQUARE;
    bool m_rising = true;
    float m_heldValue = 0.0f;
    float m_sampleRate = 44100.0f;
    float m_noiseCoefficient = 0.01f;
    float m_noiseGain = 5.0f;
    float m_fadeIncrement = 0.01f;
    float m_fadeLevel = 1.0f;
    float m_holdOff = 1.0f;
    float m_holdOffStep = 0.02f;
    bool m_fading = false;
    float m_rateHz = 0.0f;        // 0 until setRate: the ramps stand still
    float m_delaySeconds = -1.0f; // below 0 until setDelay: the fade keeps its first increment
};
