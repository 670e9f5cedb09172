#include "YarvLibrary/Ladder24.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

void Ladder24::reset() noexcept
{
    *this = Ladder24();
}

void Ladder24::setup(double resonance, double cutoff, double gain, double sampleRate) noexcept
{
    m_cubic = resonance >= 0.8 ? float((resonance - 0.8) * 0.01) : 0.0f;
    // The targets count only when the ramps are re-aimed.
    if ((m_counter & 0xFFu) == 0) {
        const double targetCutoff = std::clamp(cutoff, 0.0, 1.0);
        const double targetDamping = 2.0 * (1.0 - resonance) * (1.0 - resonance);
        const double v = gain * gain * gain;
        const double targetDrive = v <= 0.99 ? 2.0 * v / std::max(1.0 - v, 1e-10) : 198.0;
        m_cutoff.aim(targetCutoff);
        m_damping.aim(targetDamping);
        m_drive.aim(targetDrive);
    }
    ++m_counter;
    m_cutoff.step();
    m_damping.step();
    m_drive.step();

    const double rate = sampleRate > 1.0 ? sampleRate : 44100.0;
    // 120 semitones above 16.3516 Hz at cutoff 1; exp of a fixed logarithm
    // is the cheaper form of the power on this per-sample path.
    static constexpr double kLogSemitone = 0.057762270370778496; // ln(1.0594631)
    // Once the ramp has arrived the cut-off holds: the coefficient is kept.
    if (!(m_cutoff.current == m_gCutoff && rate == m_gRate)) {
        m_gCutoff = m_cutoff.current;
        m_gRate = rate;
        const double hz = std::exp(kLogSemitone * 120.0 * m_cutoff.current) * 16.3516;
        const double w = hz * 3.14159265358979323846 / (2.0 * rate);
        // 2 sin(w) to third order: the Chamberlin coefficient at the doubled rate.
        m_g = std::max(2.0 * (w - 0.1616011013886495 * w * w * w), 1e-9);
        m_qLimit = 2.0 / m_g - m_g / 2.0;
    }
    m_q = std::min(m_damping.current, m_qLimit);
}

double Ladder24::runStage(Stage& stage, double input, double damping) noexcept
{
    double sum = 0.0;
    for (int step = 0; step < 2; ++step) {
        stage.s += stage.v * m_g;
        stage.h = (input - stage.s) - damping * stage.v;
        stage.v += stage.h * m_g - m_cubic * stage.v * stage.v * stage.v;
        sum += stage.s;
    }
    return sum;
}

double Ladder24::process(double input) noexcept
{
    const double x = input + m_offset;
    const double u = (x + m_previousInput) * 0.5;
    m_previousInput = x;

    double y = runStage(m_first, u, m_q);
    y += 0.0075 * y * y;
    const double drive = m_drive.current;
    const double driven = y * (drive + 1.0) / (std::fabs(y) * drive + 1.0);

    y = runStage(m_second, driven, 1.0);
    y += 0.0075 * y * y;
    m_offset = -m_offset;
    // The offset keeps the states normal in double; what leaves must be normal in float.
    return flushDenormal(y / 3.0);
}
