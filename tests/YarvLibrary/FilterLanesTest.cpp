#include "YarvLibrary/FilterLanes.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/VoiceFilterSection.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The filters of many voice slots run side by side must give, slot by slot and
// bit for bit, what each slot's own section gives, on every vector target this
// build has and the processor runs.

namespace {

constexpr int kSlots = 10;

struct Uniform {
    RandomGenerator random;
    explicit Uniform(uint32_t seed) : random(seed) {}
    float next() { return float(random.next()) / float(RandomGenerator::maxValue); }
    float between(float low, float high) { return low + (high - low) * next(); }
};

// One slot set up twice: `alone` filters itself, `laned` through the lanes.
struct SlotPair {
    std::unique_ptr<VoiceFilterSection> alone = std::make_unique<VoiceFilterSection>();
    std::unique_ptr<VoiceFilterSection> laned = std::make_unique<VoiceFilterSection>();

    template <typename Step>
    void both(Step step)
    {
        step(*alone);
        step(*laned);
    }
};

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_P(OnEveryVectorTarget, FiltersSideBySideMatchTheirOwnSections)
{
    // Resonance and gain at and between their extremes (the ladder's damping
    // reaches 0 and its drive 198), fast and no glide, the mix fully and half
    // in and below the switch-off, cut-offs that jump, glide and hold.
    const float resonances[] = {0.0f, 0.5f, 0.8f, 0.95f, 1.0f};
    const float gains[] = {0.0f, 0.5f, 1.0f};
    const float mixes[] = {1.0f, 0.5f, 1.0f, 0.005f};
    for (const int oversampling : {1, 4}) {
        for (int type = 0; type <= 8; ++type) {
            SCOPED_TRACE("oversampling " + std::to_string(oversampling) + ", type " + std::to_string(type));
            Uniform uniform(uint32_t(7 + 31 * type + oversampling));
            std::vector<SlotPair> slots(kSlots);
            FilterLanes lanes;
            for (int v = 0; v < kSlots; ++v) {
                SlotPair& slot = slots[size_t(v)];
                const float resonance = resonances[v % 5];
                const float gain = gains[v % 3];
                const float mix = mixes[v % 4];
                const float glide = v % 3 == 2 ? 5.0f : 101.0f;
                slot.both([&](VoiceFilterSection& section) {
                    section.prepare(44100.0, oversampling);
                    section.setType(type);
                    section.setResonance(resonance);
                    section.setGain(gain);
                    section.setDryWet(mix);
                    section.setGlideRate(glide);
                    section.setCutoff(0.5f);
                });
            }
            VoiceFilterSection* sections[kSlots];
            for (int v = 0; v < kSlots; ++v)
                sections[v] = slots[size_t(v)].laned.get();

            float phase[kSlots] = {};
            float cutoff[kSlots] = {};
            for (int i = 0; i < 3000; ++i) {
                bool active[kSlots];
                float laned[VoiceFilterSection::MAX_OVERSAMPLING][kSlots];
                float alone[VoiceFilterSection::MAX_OVERSAMPLING][kSlots];
                for (int v = 0; v < kSlots; ++v) {
                    SlotPair& slot = slots[size_t(v)];
                    // Slots fall silent for a while and come back.
                    active[v] = !(i >= 300 * (v % 4 + 1) && i < 300 * (v % 4 + 1) + 200 + 50 * v);
                    // Every slot's cut-off holds for stretches, then moves.
                    if (i % (40 + 7 * v) == 0)
                        cutoff[v] = uniform.next();
                    else if ((i / 100) % 2 == v % 2)
                        cutoff[v] = std::fmin(std::fmax(cutoff[v] + uniform.between(-0.02f, 0.02f), 0.0f), 1.0f);
                    const float target = cutoff[v];
                    slot.both([target](VoiceFilterSection& section) { section.setCutoff(target); });
                    if (i == 1500 + 50 * v) {
                        // A reset mid-note: the section and its slot in the lanes.
                        slot.both([](VoiceFilterSection& section) { section.reset(); });
                        lanes.clear(v);
                    }
                    if (i == 1000 + 20 * v && v % 3 == 1) {
                        // Re-rated mid-note: the ladders start again, the rest runs on.
                        slot.both([oversampling](VoiceFilterSection& section) { section.prepare(44100.0, oversampling); });
                        lanes.rerate(v);
                    }
                    if (i == 2000 && v == 3)
                        slot.both([](VoiceFilterSection& section) { section.setDryWet(0.0f); });
                    if (i == 2400 && v == 3)
                        slot.both([](VoiceFilterSection& section) { section.setDryWet(1.0f); });
                    // A loud saw with noise on it.
                    for (int step = 0; step < VoiceFilterSection::MAX_OVERSAMPLING; ++step) {
                        phase[v] += 0.003f * float(v + 1);
                        if (phase[v] > 1.0f)
                            phase[v] -= 2.0f;
                        laned[step][v] = alone[step][v] = (1.0f + float(v % 3)) * phase[v] + uniform.between(-0.1f, 0.1f);
                    }
                }
                lanes.process(sections, active, kSlots, &laned[0][0], kSlots);
                for (int v = 0; v < kSlots; ++v)
                    if (active[v])
                        slots[size_t(v)].alone->processSubSteps(&alone[0][v], kSlots);
                for (int step = 0; step < VoiceFilterSection::MAX_OVERSAMPLING; ++step)
                    for (int v = 0; v < kSlots; ++v)
                        ASSERT_TRUE(sameBits(laned[step][v], alone[step][v]))
                            << "sample " << i << ", sub-step " << step << ", slot " << v << ": " << laned[step][v]
                            << " against " << alone[step][v];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FilterLanes, OnEveryVectorTarget, VECTOR_TARGETS);
