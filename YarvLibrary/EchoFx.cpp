/*
 * Feeds a mono sum of the input through two feedback delay lines and mixes the compressed result
 * with the dry signal. process() handles one sample: it strips the slow part of the input, lets
 * m_tail decide whether the lines run at all, calls runSide() for the left and then the right
 * side, and applies compressor, wet gains and exchange. The sides meet through lastOutput, which
 * carries one line's read into the other's write. prepare() re-rates the parts but leaves the
 * delays in samples as they are, so setDelayTimes() has to follow a rate change.
 */
#include "YarvLibrary/EchoFx.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/TanhOfFloat.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDcCornerFactor = 157.07974;  // 2 pi x 25 Hz
constexpr float kSilentLevel = 1e-8f;
constexpr double kPitchLatencySeconds = 0.196;
constexpr float kWetGainMs = 43.0f;
constexpr float kWetLevel = 3.5f;
// 0.5 x 10^(26/20): the make-up that matches the -26 dB threshold.
constexpr float kMakeup = 9.976f;
constexpr double kThresholdDb = -26.0;
constexpr double kRatio = 0.1;
} // namespace

EchoFx::EchoFx() noexcept
{
    for (Side& side : m_sides) {
        side.lowpass.setLowpass(19000.0f);
        side.highpass.setHighpass(20.0f);
    }
    m_compressor.setMakeup(0.5f * 20.0f);
    m_compressor.setThreshold(20.0 * std::log10(0.05));
    m_compressor.setRatio(kRatio);
    m_wetGainLeft.setTimeMs(kWetGainMs);
    m_wetGainRight.setTimeMs(kWetGainMs);
    m_wetGainLeft.reset(0.5f);
    m_wetGainRight.reset(0.5f);
    m_flutterLfo.prepare(44100.0);
}

void EchoFx::prepare(double sampleRate) noexcept
{
    if (!(sampleRate > 0.0))
        sampleRate = 44100.0;
    m_sampleRate = sampleRate;
    for (Side& side : m_sides) {
        // Re-rating leaves a biquad on its band-reject design; the echo's
        // filters keep their own designs so they are never wrong in between.
        side.lowpass.prepare(sampleRate);
        side.lowpass.setLowpass(side.lowpass.lowpassHz);
        side.highpass.prepare(sampleRate);
        side.highpass.setHighpass(side.highpass.highpassHz);
        side.shifter.setShift(side.pitch, sampleRate);
    }
    m_compressor.prepare(sampleRate);
    m_dc = 0.0;
    m_dcCoefficient = kDcCornerFactor / sampleRate;
    m_wetGainLeft.prepare(sampleRate);
    m_wetGainRight.prepare(sampleRate);
    m_flutterLfo.prepare(sampleRate);
}

void EchoFx::reset() noexcept
{
    m_compressor.setMakeup(kMakeup);
    m_compressor.setThreshold(kThresholdDb);
    m_compressor.setRatio(kRatio);
    m_compressorOn = true;
}

void EchoFx::clearSide(Side& side) noexcept
{
    side.line.clear();
    side.lowpass.reset();
    side.highpass.reset();
    side.shifter.reset();
    side.lastOutput = 0.0f;
}

void EchoFx::clearLines() noexcept
{
    for (Side& side : m_sides)
        clearSide(side);
    m_compressor.restart();
    m_dc = 0.0;
    m_tail = false;
    m_quietSamples = 0;
}

void EchoFx::clear() noexcept
{
    clearLines();
    m_wetGainLeft.reset(1.0f);
    m_wetGainRight.reset(1.0f);
}

void EchoFx::setDelayTimes(double tempo, double sampleRate, float time1, float time2,
    float sync1, float sync2) noexcept
{
    if (!(tempo > 0.0))
        tempo = 120.0;
    if (!(sampleRate > 0.0))
        sampleRate = m_sampleRate;
    const float times[2] = {time1, time2};
    const float syncs[2] = {sync1, sync2};
    for (int i = 0; i < 2; ++i) {
        double delay;
        if (syncs[i] < 0.5f) {
            delay = (2.0 * sampleRate - 4.0) * double(times[i]) + 4.0;
        } else {
            // In 32nd notes, a time of 0 gives int(1.5) = 1 and a time of 1 gives 32. A quarter
            // note holds eight of them, so at 120 BPM and 44100 Hz a time of 1 makes 32 x 22050 /
            // 8 = 88200 samples.
            const int thirtySeconds = int(32.5 - 31.0 * (1.0 - double(times[i])));
            delay = double(thirtySeconds) * (sampleRate * 60.0 / tempo) / 8.0;
        }
        // Slow tempos can ask for more than the ring holds: 32 notes at 20 BPM and 192 kHz come to
        // 2304000 samples and are cut to 2097151.
        m_sides[i].delay = std::clamp(delay, EchoLine::minDelay, EchoLine::maxDelay);
    }
}

void EchoFx::setPitch(Side& side, float v, double sampleRate) noexcept
{
    side.pitch = 14.0f * v - 7.0f;
    // The dead zone of 0.001 semitone absorbs rounding around v = 0.5, so the centre counts as
    // off.
    side.pitchOn = side.pitch <= -0.001f || side.pitch >= 0.001f;
    side.shifter.setShift(side.pitch, sampleRate);
}

void EchoFx::setPitchLeft(float v, double sampleRate) noexcept { setPitch(m_sides[0], v, sampleRate); }
void EchoFx::setPitchRight(float v, double sampleRate) noexcept { setPitch(m_sides[1], v, sampleRate); }

void EchoFx::setFlutter(float v) noexcept
{
    m_flutterValue = v;
    const bool deep = v > 0.52f;
    m_flutterLfo.setRate(deep ? 6.8f : 5.0f);
    m_flutterLfo.setRandomDepth(deep ? 0.5f : 0.9f);
    m_flutterDepthSeconds = deep ? 0.0045 : 0.0032;
}

void EchoFx::setWetGains(float left, float right) noexcept
{
    m_wetTargetLeft = left;
    m_wetTargetRight = right;
}

void EchoFx::setExchange(float a, float w) noexcept
{
    m_exchangeA = a;
    m_exchangeW = w;
}

void EchoFx::setLowpass(float hz) noexcept
{
    for (Side& side : m_sides)
        side.lowpass.setLowpass(hz);
}

void EchoFx::setHighpass(float hz) noexcept
{
    for (Side& side : m_sides)
        side.highpass.setHighpass(hz);
}

double EchoFx::tailWindowSamples() const noexcept
{
    // Whatever entered within this window can still come out: the longest
    // read position (current glide or requested time, plus the flutter's
    // reach) and, with pitch on, the time the shifters hold their input.
    const double flutter = m_flutterValue > 0.25f ? m_flutterDepthSeconds * m_sampleRate : 0.0;
    double window = 0.0;
    for (const Side& side : m_sides) {
        if (!side.enabled)
            continue;
        double reach = std::max(side.line.smoothedDelay(), side.delay + flutter);
        if (side.pitchOn)
            reach += side.shifter.longestDelaySamples();
        // Both sides share one tail flag, so the longer reach decides.
        window = std::max(window, reach);
    }
    return window + 8.0;
}

float EchoFx::runSide(Side& side, float other, float input, float feedback, double flutter) noexcept
{
    // The shifter's latency is taken off the delay so that shifted repeats still come on time:
    // 0.196 s is about 8644 samples at 44100 Hz. Where the delay is shorter than that,
    // EchoLine::read() falls back to its 4-sample minimum.
    const double compensation = side.pitchOn ? kPitchLatencySeconds * m_sampleRate : 0.0;
    const float y = flushDenormal(side.line.read(side.delay + flutter - compensation));
    side.lastOutput = y;

    // Crossfeed lowers the side's own feedback by the amount it takes from the other side: at 0.3
    // the loop gain is 0.68, or 1.68 with pitch on. The tanh below bounds the loop's part of the
    // write to -1..1 even when this gain exceeds 1.
    const float loopGain = 0.98f + (side.pitchOn ? 1.0f : 0.0f) - m_crossfeed;
    float g = loopGain * feedback * y + input;
    const float entering = std::fabs(g);
    if (side.pitchOn)
        g = side.shifter.process(g);
    g = side.highpass.process(side.lowpass.process(g));
    const float written = flushDenormal(tanhOfFloat(g) - 0.5f * other * m_crossfeed);
    side.line.write(written);
    return entering + std::fabs(written) + std::fabs(y);
}

void EchoFx::process(float& left, float& right) noexcept
{
    const float share = m_share, feedback = m_feedback, dry = m_dry;
    const double mono = (double(left) + double(right)) * 0.5;
    m_dc = flushDenormal(m_dc + (mono - m_dc) * m_dcCoefficient);
    const float u = float(mono - m_dc);

    const double flutter =
        m_flutterValue > 0.25f ? double(m_flutterLfo.tick()) * m_flutterDepthSeconds * m_sampleRate : 0.0;

    if (!m_tail && std::fabs(u) > kSilentLevel) {
        m_tail = true;
        m_quietSamples = 0;
    }

    float wetLeft = 0.0f, wetRight = 0.0f;
    if (m_tail) {
        Side& l = m_sides[0];
        Side& r = m_sides[1];
        float activity = std::fabs(u);
        // The left side runs first, so it mixes in the right output of the previous sample, while
        // the right side already gets the left output of this one. Swapping the calls would change
        // the sound.
        if (l.enabled)
            activity += runSide(l, r.lastOutput, (1.0f - share) * u, feedback, flutter);
        else
            l.lastOutput = 0.0f;
        if (r.enabled)
            activity += runSide(r, l.lastOutput, share * u, feedback, flutter);
        else
            r.lastOutput = 0.0f;

        if (activity > kSilentLevel) {
            m_quietSamples = 0;
        } else if (++m_quietSamples > tailWindowSamples()) {
            // From here the lines are neither read nor written, so lastOutput is zeroed to keep a
            // stale value out of the crossfeed when sound returns.
            m_tail = false;
            l.lastOutput = r.lastOutput = 0.0f;
        }
    }

    if (m_tail) {
        float wl = m_sides[0].lastOutput;
        float wr = m_sides[1].lastOutput;
        if (m_compressorOn)
            m_compressor.process(wl, wr);
        const float gl = m_wetGainLeft.process(m_wetTargetLeft);
        const float gr = m_wetGainRight.process(m_wetTargetRight);
        // A = 0 with W = 1 keeps the sides apart, A = 1 with W = 0 swaps them, and 0.5 for both
        // puts the same sum on each side.
        wetLeft = (1.0f - m_exchangeA) * wl * gl + (1.0f - m_exchangeW) * wr * gr;
        wetRight = m_exchangeA * wl * gl + m_exchangeW * wr * gr;
    }

    left = (1.0f - dry) * kWetLevel * wetLeft + dry * left;
    right = (1.0f - dry) * kWetLevel * wetRight + dry * right;
}
