#pragma once

// Per-voice noise colour: two cascaded state-variable low-pass stages (12 dB
// each, damping 1). The engine tunes it to the note at every note-on.
struct VoiceNoiseFilter {
    struct Stage {
        float band = 0.0f;
        float low = 0.0f;
    };

    Stage stages[2];
    float g = float(6.283185307179586 * 6500.0 / 44100.0);
    float k = 1.0f;
    float sampleRate = 44100.0f;
    float cutoffHz = 6500.0f;

    // Keeps the cut-off; g follows the new rate.
    void prepare(double sampleRate) noexcept;
    // Limited to 0.5..7200 Hz: the two-stage form stays stable up to
    // g = sqrt(5) - 1, which 7200 Hz keeps clear of at 44.1 kHz and above.
    void setCutoff(float hz) noexcept;
    void reset() noexcept { stages[0] = stages[1] = Stage{}; }

    float process(float x) noexcept
    {
        float u = x;
        for (Stage& s : stages) {
            s.band += (u - (s.band * k + s.low)) * g;
            s.low += s.band * g;
            if (s.band > -1e-25f && s.band < 1e-25f)
                s.band = 0.0f;
            if (s.low > -1e-25f && s.low < 1e-25f)
                s.low = 0.0f;
            u = s.low;
        }
        return u;
    }
};
