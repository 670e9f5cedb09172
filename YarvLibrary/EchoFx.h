#pragma once

#include "YarvLibrary/BiquadFilter.h"
#include "YarvLibrary/EchoLine.h"
#include "YarvLibrary/PitchShifterPair.h"
#include "YarvLibrary/RandomTriangleLfo.h"
#include "YarvLibrary/Smoother.h"
#include "YarvLibrary/StereoCompressor.h"

// The master chain's stereo echo: two lines fed from a high-passed mono sum,
// each with its own time, a feedback path through low-pass, high-pass and
// tanh saturation, crossfeed between the lines, an optional pitch shift of the
// repeats and a tape-like flutter of the times; the wet signal is compressed,
// given its gains, optionally exchanged between the sides and mixed with the
// dry signal.
//
// The tail flag says whether the echo may still sound. It stays on until
// everything that went into the lines (input, repeats, pitch shifters) has
// been silent for longer than the longest delay, so a repeat still on its way
// through a long line is always played; then the lines freeze, costing
// nothing, until sound comes back.
//
// The object holds about 17 MB of rings inline: keep it inside a heap-allocated owner.
class EchoFx {
public:
    EchoFx() noexcept;

    // Re-rates filters (states cleared, designs kept), compressor, input
    // high-pass, wet-gain smoothers, flutter and pitch shifters.
    void prepare(double sampleRate) noexcept;
    // Compressor back to its working settings (-26 dB, 10:1, make-up 9.976) and on.
    void reset() noexcept;
    // Resume: forgets every trace of earlier sound (lines, filter and shifter
    // states, input high-pass, compressor envelopes, tail flag) and keeps the
    // settings. Cheap enough for the audio thread whatever was played before.
    void clearLines() noexcept;
    // Switching the echo on or off, and rate changes: clearLines, and the wet
    // gains start again from 1.
    void clear() noexcept;
    void restartCompressor() noexcept { m_compressor.restart(); }

    // time and sync 0..1 per line. Free below sync 0.5: 4 samples to 2 s.
    // Synced: 1 to 32 32nd notes at `tempo` (a tempo of 0 or less counts as 120).
    void setDelayTimes(double tempo, double sampleRate, float time1, float time2,
        float sync1, float sync2) noexcept;
    // v 0..1 for -7..+7 semitones; the centre switches the shifters off.
    void setPitchLeft(float v, double sampleRate) noexcept;
    void setPitchRight(float v, double sampleRate) noexcept;
    // Above 0.25 the times flutter; above 0.52 faster and deeper.
    void setFlutter(float v) noexcept;
    void setCrossfeed(float v) noexcept { m_crossfeed = v; }
    void setWetGains(float left, float right) noexcept;
    // A and W: the share of the left and of the right wet signal sent right.
    void setExchange(float a, float w) noexcept;
    void setLowpass(float hz) noexcept;
    void setHighpass(float hz) noexcept;
    void setEnabled(bool enabled) noexcept { m_sides[0].enabled = m_sides[1].enabled = enabled; }
    void setCompressorOn(bool on) noexcept { m_compressorOn = on; }

    // share: how much of the input goes to the right line; feedback 0..1;
    // dry: the dry share of the output.
    void setMix(float share, float feedback, float dry) noexcept
    {
        m_share = share;
        m_feedback = feedback;
        m_dry = dry;
    }
    // One stereo sample in place.
    void process(float& left, float& right) noexcept;

    bool tailActive() const noexcept { return m_tail; }
    double delaySamples(int side) const noexcept { return m_sides[side & 1].delay; }
    double smoothedDelaySamples(int side) const noexcept { return m_sides[side & 1].line.smoothedDelay(); }
    const StereoCompressor& compressor() const noexcept { return m_compressor; }

private:
    struct Side {
        EchoLine line;
        BiquadFilter lowpass;
        BiquadFilter highpass;
        PitchShifterPair shifter;
        double delay = 4.0;  // samples
        float pitch = 0.0f;  // semitones
        bool pitchOn = false;
        bool enabled = false;
        float lastOutput = 0.0f;
    };

    // Runs one side's read and feedback write; returns the magnitude of what
    // entered it (shifter input and line write) for the tail decision.
    float runSide(Side& side, float other, float input, float feedback, double flutter) noexcept;
    void setPitch(Side& side, float v, double sampleRate) noexcept;
    double tailWindowSamples() const noexcept;
    void clearSide(Side& side) noexcept;

    Side m_sides[2];
    RandomTriangleLfo m_flutterLfo;
    float m_flutterValue = 0.0f;
    double m_flutterDepthSeconds = 0.0032;
    StereoCompressor m_compressor;
    bool m_compressorOn = true;
    Smoother m_wetGainLeft;
    Smoother m_wetGainRight;
    float m_wetTargetLeft = 0.5f;
    float m_wetTargetRight = 0.5f;
    float m_crossfeed = 0.0f;
    float m_share = 0.5f;
    float m_feedback = 0.0f;
    float m_dry = 1.0f;
    float m_exchangeA = 0.5f;
    float m_exchangeW = 0.5f;
    double m_dc = 0.0;
    double m_dcCoefficient = 157.07974 / 44100.0;
    bool m_tail = false;
    uint32_t m_quietSamples = 0;
    double m_sampleRate = 44100.0;
};
