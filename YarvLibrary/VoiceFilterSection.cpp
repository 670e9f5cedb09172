/*
 * Filters a voice's samples in place and blends the result with the dry signal. Each call of run()
 * smooths the cut-off once, has setUp() turn it into coefficients for the chosen filter, sends the
 * sub-steps through filter() into a buffer, and then applies gains that updateMix() moves once.
 * prepare() must come first with the rate and sub-step count, since these fix both the filters'
 * rate and the length of a run. The cut-off in Hz and the mix gains are kept between calls and
 * taken again only when their inputs change.
 */
#include "YarvLibrary/VoiceFilterSection.h"

#include <algorithm>
#include <cmath>

VoiceFilterSection::VoiceFilterSection() noexcept
{
    m_mixSmoother.setTimeMs(57.0f);
    prepare(44100.0);
}

void VoiceFilterSection::prepare(double sampleRate, int oversampling) noexcept
{
    // A NaN rate fails this compare too and falls back to 44100.
    m_sampleRate = sampleRate > 1.0 ? sampleRate : 44100.0;
    m_oversampling = std::clamp(oversampling, 1, MAX_OVERSAMPLING);
    m_filterRate = m_sampleRate * m_oversampling;
    m_svf.prepare(m_filterRate, m_oversampling);
    m_ladder18.prepare(m_filterRate);
    m_ladder18.reset();
    m_comb.prepare(m_filterRate, m_oversampling);
    m_ladder24.reset();
    // The smoothers get the base rate, as run() steps them once per call whatever the number of
    // sub-steps.
    m_cutoffSmoother.prepare(float(m_sampleRate));
    m_cutoffSmoother.setFrequency(5.0f);
    m_mixSmoother.prepare(float(m_sampleRate));
}

void VoiceFilterSection::reset() noexcept
{
    m_svf.reset();
    m_ladder18.reset();
    m_ladder24.reset();
    m_comb.reset();
}

void VoiceFilterSection::setUp(float cutoff) noexcept
{
    // The smoothed cut-off holds still most of the time: the exponential is
    // taken again only when it moved, and never for the ladder, which maps
    // the cut-off itself.
    if (m_type != ladder24 && !(cutoff == m_cutoffOf)) {
        // The negated equality also holds for NaN, which is therefore computed afresh each time. A
        // cut-off of 0.5 gives about 693 Hz.
        m_cutoffOf = cutoff;
        m_cutoffHz = 40.0 * std::exp(5.703782474656201 * double(cutoff)); // 40 x 300^cutoff
    }
    const double cutoffHz = m_cutoffHz;
    // Oversampled, LP18 keeps the highest cut-off it reaches at the base rate.
    const bool oversampled = m_oversampling > 1;
    switch (m_type) {
    case lowPass12:
    case lowPass24:
    case highPass12:
        // These three are voiced for the lower range and never open further.
        m_svf.setCutoff(std::min(cutoffHz, 4000.0), m_glideRate);
        m_svf.setResonance(m_resonance);
        m_svf.setDrive(m_gain);
        break;
    case ladder18:
        // At a base rate of 44100 the oversampled limit is 5512.5 Hz.
        m_ladder18.setFrequency(oversampled ? std::min(cutoffHz, m_sampleRate / 8.0) : cutoffHz);
        m_ladder18.setFeedback(std::clamp((double(m_gain) + m_resonance) * m_ladder18.compensation(), 1.0, 11.0));
        break;
    case ladder24:
        m_ladder24.setup(m_resonance, cutoff, m_gain, m_filterRate);
        break;
    // Serves the band-pass, the band-high ladder and the flanger, so both the SVF and the comb are
    // set whichever of them runs.
    default:
        m_svf.setCutoff(cutoffHz, m_glideRate);
        m_svf.setResonance(m_resonance);
        m_svf.setDrive(m_gain);
        m_comb.setFrequency(cutoffHz);
        m_comb.setFeedback(std::clamp(m_resonance, 0.001f, 0.89f));
        m_comb.setGain(4.0f * m_gain + 1.0f);
        break;
    }
}

bool VoiceFilterSection::filter(float input, float& wet) noexcept
{
    // The SVF outputs are turned down as its drive rises, to three quarters at a drive of 1.
    const double level = 1.0 - 0.25 * m_svf.drive();
    switch (m_type) {
    case lowPass12:
        m_svf.process12(input);
        wet = float(level * m_svf.lowPass12());
        return true;
    case lowPass24:
        m_svf.process24(input);
        wet = float(level * m_svf.lowPass24());
        return true;
    case ladder24:
        wet = float(m_ladder24.process(input));
        return true;
    case ladder18:
        wet = float(m_ladder18.process(0.9 * input));
        return true;
    case bandHighLadder:
        m_svf.processLadder(input);
        wet = float(level * 2.1 * m_svf.ladderHighPass());
        return true;
    case highPass12:
        m_svf.process12(input);
        wet = float(level * m_svf.highPass());
        return true;
    case bandPass12:
        m_svf.process12(input);
        wet = float(level * 0.89 * m_svf.band());
        return true;
    case flanger:
        wet = 0.8f * m_comb.process(input);
        return true;
    // Tells run() to leave the samples as they are.
    default:
        return false;
    }
}

float VoiceFilterSection::process(float input) noexcept
{
    run(&input, 1, 1);
    return input;
}

void VoiceFilterSection::processSubSteps(float* samples, std::ptrdiff_t stride) noexcept
{
    run(samples, m_oversampling, stride);
}

void VoiceFilterSection::run(float* samples, int count, std::ptrdiff_t stride) noexcept
{
    if (!m_on)
        return;
    const float cutoff = m_cutoffSmoother.process(m_cutoffTarget);
    setUp(cutoff);
    float wet[MAX_OVERSAMPLING];
    // An unknown type returns at the first step, before a sample is written or the mix smoother
    // moves. The cut-off smoother has already taken its step by then.
    for (int step = 0; step < count; ++step)
        if (!filter(samples[step * stride], wet[step]))
            return;
    updateMix();
    for (int step = 0; step < count; ++step) {
        float& x = samples[step * stride];
        x = m_dryGain * x + m_wetGain * wet[step];
    }
}

void VoiceFilterSection::updateMix() noexcept
{
    const float mix = m_mixSmoother.process(m_dryWet);
    if (mix != m_mixAngleOf) {
        // The mix settles within a few hundred samples; then the gains hold.
        constexpr float halfPi = 1.57079632679f;
        m_mixAngleOf = mix;
        // The squares of the two gains add up to 1: a mix of 0.5 gives 0.707 for both.
        m_dryGain = std::cos(mix * halfPi);
        m_wetGain = std::sin(mix * halfPi);
    }
}
