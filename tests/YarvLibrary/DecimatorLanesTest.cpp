#include "YarvLibrary/DecimatorLanes.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/TDecimator4x.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The decimators of many voice slots run side by side must give, slot by slot
// and bit for bit, what each slot's own TDecimator4x gives, on every vector
// target this build has and the processor runs, however the slots start,
// stop and restart.

namespace {

constexpr int kSlots = DecimatorLanes::LANES;

struct Uniform {
    RandomGenerator random;
    explicit Uniform(uint32_t seed) : random(seed) {}
    float next() { return float(random.next()) / float(RandomGenerator::maxValue); }
    int below(int n) { return int(random.next()) % n; }
};

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A sub-step as the voices give them: mostly a loud wave, sometimes zero of
// either sign, values around the denormal flush, or far out of range.
float subStep(Uniform& uniform)
{
    const float x = 2.0f * uniform.next() - 1.0f;
    switch (uniform.below(16)) {
    case 0:
        return 0.0f;
    case 1:
        return -0.0f;
    case 2:
        return x * 3e-29f;
    case 3:
        return x * 1e6f;
    default:
        return x;
    }
}

// How a slot runs over one stretch: always, never, or on and off at random.
enum class Pattern { always, never, flicker };

struct Case {
    const char* name;
    int count;              // slots handed to the lanes
    std::ptrdiff_t stride;  // distance of the sub-step rows
    int samples;
    int clearEvery;         // a slot is cleared on average this often (0: never)
};

} // namespace

TEST_P(OnEveryVectorTarget, DecimatorsSideBySideMatchTheirOwnDecimators)
{
    // Stretches long enough for both histories to wrap many times; slots
    // that stop for a few samples, for whole turns of a history (19 or 49
    // samples, so the shared position comes round to where they stopped),
    // and for long; fewer slots than lanes; the engine's row stride; so few
    // running that they run alone, and as many again, over and over.
    const Case cases[] = {
        {"all slots, packed rows", kSlots, kSlots, 3000, 0},
        {"ten slots, engine rows", 10, 10, 3000, 0},
        {"three slots, wide rows", 3, 21, 2000, 0},
        {"six slots, now alone, now side by side", 6, 6, 3000, 0},
        {"slots cleared on the way", kSlots, kSlots, 3000, 97},
        {"five slots cleared on the way", 5, 5, 3000, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Uniform uniform(uint32_t(11 + c.count * 7 + int(c.stride) + c.clearEvery));
        DecimatorLanes lanes;
        std::vector<TDecimator4x> own(static_cast<size_t>(kSlots));
        std::vector<float> rows(size_t(DecimatorLanes::STEPS * c.stride));
        float out[kSlots];
        // A slot not handed over or not running keeps what was last written.
        const float untouched = 12345.0f;
        for (float& y : out)
            y = untouched;
        Pattern pattern[kSlots];
        int hold[kSlots] = {};
        bool active[kSlots] = {};
        for (int n = 0; n < c.samples; ++n) {
            for (int v = 0; v < kSlots; ++v) {
                if (hold[v] == 0) {
                    pattern[v] = Pattern(uniform.below(3));
                    const int turns[] = {1, 2, 5, 19, 38, 49, 98, 300};
                    hold[v] = turns[uniform.below(8)];
                }
                --hold[v];
                active[v] = pattern[v] == Pattern::always || (pattern[v] == Pattern::flicker && uniform.below(2) == 0);
                if (c.clearEvery > 0 && uniform.below(c.clearEvery) == 0) {
                    lanes.clear(v);
                    own[size_t(v)].reset();
                }
            }
            for (int step = 0; step < DecimatorLanes::STEPS; ++step)
                for (int v = 0; v < c.stride; ++v)
                    rows[size_t(step * c.stride + v)] = subStep(uniform);
            float expected[kSlots];
            for (int v = 0; v < kSlots; ++v) {
                expected[v] = out[v];
                if (v < c.count && active[v]) {
                    float four[DecimatorLanes::STEPS];
                    for (int step = 0; step < DecimatorLanes::STEPS; ++step)
                        four[step] = rows[size_t(step * c.stride + v)];
                    expected[v] = own[size_t(v)].process(four);
                }
            }
            lanes.process(active, c.count, rows.data(), c.stride, out);
            for (int v = 0; v < kSlots; ++v)
                ASSERT_TRUE(sameBits(out[v], expected[v]))
                    << "slot " << v << " at sample " << n << ": " << out[v] << " instead of " << expected[v];
        }
    }
}

TEST_P(OnEveryVectorTarget, ClearingOneSlotLeavesTheOthersGoing)
{
    // Slot 2 is cleared half way; its next output is that of a fresh
    // decimator, and its neighbours carry on as if nothing happened.
    Uniform uniform(5);
    DecimatorLanes lanes;
    std::vector<TDecimator4x> own(static_cast<size_t>(kSlots));
    float rows[DecimatorLanes::STEPS * kSlots];
    bool active[kSlots];
    for (bool& a : active)
        a = true;
    float out[kSlots] = {};
    for (int n = 0; n < 400; ++n) {
        if (n == 200) {
            lanes.clear(2);
            own[2] = TDecimator4x();
        }
        for (float& x : rows)
            x = subStep(uniform);
        lanes.process(active, kSlots, rows, kSlots, out);
        for (int v = 0; v < kSlots; ++v) {
            const float four[] = {rows[v], rows[kSlots + v], rows[2 * kSlots + v], rows[3 * kSlots + v]};
            const float expected = own[size_t(v)].process(four);
            ASSERT_TRUE(sameBits(out[v], expected)) << "slot " << v << " at sample " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DecimatorLanes, OnEveryVectorTarget, VECTOR_TARGETS);
