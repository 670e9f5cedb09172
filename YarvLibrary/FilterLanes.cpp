// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "YarvLibrary/FilterLanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/FilterLanes.h"
#include "YarvLibrary/VoiceFilterSection.h"

// Once, not per target.
#ifndef QUORIN_FILTER_LANES_ONCE
#define QUORIN_FILTER_LANES_ONCE
namespace quorin_filter {
// What one call of the ladder's vector step reads besides its states: the
// coefficients Ladder24::setup() gave each slot, which slots run, and the
// inputs and outputs of each sub-step, LANES apart.
struct LadderControls {
    const double* coefficient;
    const double* damping;
    const double* cubic;
    const double* drive;
    const double* running; // 1 where the slot runs, else 0
    const double* input;
    double* output;
    int steps;
};
} // namespace quorin_filter
#endif

HWY_BEFORE_NAMESPACE();
namespace quorin_filter {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Ladder24::process on every lane, operation by operation in its order.
void runLadders(FilterLanes::LadderStates& states, const LadderControls& controls)
{
    const hn::ScalableTag<double> d;
    const auto zero = hn::Zero(d);
    const auto half = hn::Set(d, 0.5);
    const auto one = hn::Set(d, 1.0);
    const auto square = hn::Set(d, 0.0075);
    const auto three = hn::Set(d, 3.0);
    const auto threshold = hn::Set(d, kFlushThresholdDouble);
    for (int i = 0; i < FilterLanes::LANES; i += int(hn::Lanes(d))) {
        const auto running = hn::Ne(hn::Load(d, controls.running + i), zero);
        if (hn::AllFalse(d, running))
            continue;
        const auto g = hn::Load(d, controls.coefficient + i);
        const auto q = hn::Load(d, controls.damping + i);
        const auto cubic = hn::Load(d, controls.cubic + i);
        const auto drive = hn::Load(d, controls.drive + i);
        const auto drivePlusOne = hn::Add(drive, one);
        auto s1 = hn::Load(d, states.firstLow + i);
        auto v1 = hn::Load(d, states.firstBand + i);
        auto s2 = hn::Load(d, states.secondLow + i);
        auto v2 = hn::Load(d, states.secondBand + i);
        auto previous = hn::Load(d, states.previousInput + i);
        auto offset = hn::Load(d, states.offset + i);
        // Two sub-steps of one state-variable stage; the sum of their low-pass outputs.
        const auto stage = [&](decltype(s1)& s, decltype(s1)& v, decltype(s1) in, decltype(s1) damping, bool unitDamping) {
            auto sum = zero;
            for (int step = 0; step < 2; ++step) {
                s = hn::Add(s, hn::Mul(v, g));
                const auto h = hn::Sub(hn::Sub(in, s), unitDamping ? v : hn::Mul(damping, v));
                v = hn::Add(v, hn::Sub(hn::Mul(h, g), hn::Mul(hn::Mul(hn::Mul(cubic, v), v), v)));
                sum = hn::Add(sum, s);
            }
            return sum;
        };
        for (int step = 0; step < controls.steps; ++step) {
            const auto x = hn::Add(hn::Load(d, controls.input + step * FilterLanes::LANES + i), offset);
            const auto u = hn::Mul(hn::Add(x, previous), half);
            previous = x;
            auto y = stage(s1, v1, u, q, false);
            y = hn::Add(y, hn::Mul(hn::Mul(square, y), y));
            const auto driven = hn::Div(hn::Mul(y, drivePlusOne), hn::Add(hn::Mul(hn::Abs(y), drive), one));
            y = stage(s2, v2, driven, one, true);
            y = hn::Add(y, hn::Mul(hn::Mul(square, y), y));
            offset = hn::Neg(offset);
            auto out = hn::Div(y, three);
            out = hn::IfThenZeroElse(hn::Le(hn::Abs(out), threshold), out);
            hn::Store(out, d, controls.output + step * FilterLanes::LANES + i);
        }
        const auto keep = [&](decltype(s1) moved, double* at) {
            hn::Store(hn::IfThenElse(running, moved, hn::Load(d, at)), d, at);
        };
        keep(s1, states.firstLow + i);
        keep(v1, states.firstBand + i);
        keep(s2, states.secondLow + i);
        keep(v2, states.secondBand + i);
        keep(previous, states.previousInput + i);
        keep(offset, states.offset + i);
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_filter
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_filter {
HWY_EXPORT(runLadders);
} // namespace quorin_filter

void FilterLanes::clear() noexcept
{
    for (int slot = 0; slot < LANES; ++slot)
        clear(slot);
}

void FilterLanes::clear(int slot) noexcept
{
    if (slot < 0 || slot >= LANES)
        return;
    m_states.firstLow[slot] = m_states.firstBand[slot] = 0.0;
    m_states.secondLow[slot] = m_states.secondBand[slot] = 0.0;
    m_states.previousInput[slot] = 0.0;
    m_states.offset[slot] = Ladder24::startOffset;
}

void FilterLanes::process(VoiceFilterSection* const* sections, const bool* active, int count, float* rows,
    std::ptrdiff_t stride) noexcept
{
    alignas(64) double coefficient[LANES] = {};
    alignas(64) double damping[LANES] = {};
    alignas(64) double cubic[LANES] = {};
    alignas(64) double drive[LANES] = {};
    alignas(64) double running[LANES] = {};
    alignas(64) double input[VoiceFilterSection::MAX_OVERSAMPLING * LANES] = {};
    alignas(64) double output[VoiceFilterSection::MAX_OVERSAMPLING * LANES];
    int steps = 0;
    bool anyLadder = false;
    const int slots = count < LANES ? count : LANES;
    for (int v = 0; v < slots; ++v) {
        if (!active[v])
            continue;
        VoiceFilterSection& section = *sections[v];
        if (!(section.m_on && section.m_type == VoiceFilterSection::ladder24)) {
            section.processSubSteps(rows + v, stride);
            continue;
        }
        const float cutoff = section.m_cutoffSmoother.process(section.m_cutoffTarget);
        section.setUp(cutoff);
        const Ladder24& ladder = section.m_ladder24;
        coefficient[v] = ladder.coefficient();
        damping[v] = ladder.damping();
        cubic[v] = double(ladder.cubic());
        drive[v] = ladder.drive();
        running[v] = 1.0;
        steps = section.m_oversampling;
        for (int step = 0; step < steps; ++step)
            input[step * LANES + v] = double(rows[step * stride + v]);
        anyLadder = true;
    }
    if (!anyLadder)
        return;
    const quorin_filter::LadderControls controls { coefficient, damping, cubic, drive, running, input, output, steps };
    HWY_DYNAMIC_DISPATCH(quorin_filter::runLadders)(m_states, controls);
    for (int v = 0; v < slots; ++v) {
        if (running[v] == 0.0)
            continue;
        VoiceFilterSection& section = *sections[v];
        section.updateMix();
        for (int step = 0; step < steps; ++step) {
            float& x = rows[step * stride + v];
            x = section.m_dryGain * x + section.m_wetGain * float(output[step * LANES + v]);
        }
    }
}
#endif // HWY_ONCE
