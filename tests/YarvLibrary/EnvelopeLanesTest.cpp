#include "YarvLibrary/AdsrEnvelope.h"
#include "YarvLibrary/EnvelopeLanes.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// Every lane must give, bit for bit, what its own AdsrEnvelope gives under the
// same settings and events, on every vector target this build has and the
// processor runs; lanes left out of a tick must not move.

namespace {

constexpr int kLanes = EnvelopeLanes::capacity;
// Lanes 0..31 take three steps per tick, the rest one, as the engine runs its
// amplitude and filter envelopes against its feedback envelopes.
constexpr int kThriceLanes = 32;

uint32_t bitsOf(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The three-step form, one envelope at a time.
float tickThrice(AdsrEnvelope& envelope)
{
    const float first = envelope.tick();
    if (first < 0.0f)
        return 0.0f;
    const float second = envelope.tick();
    if (second > 1.0f)
        return 1.0f;
    return envelope.tick();
}

// Times from none through the engine's range to far beyond it (and below 0).
constexpr float kTimes[] = { 0.0f, -1.0f, 1e-6f, 0.0004f, 0.002f, 0.01f, 0.05f, 0.3f, 1e6f };
constexpr float kSustains[] = { 0.0f, 0.0005f, 0.001f, 0.3f, 0.99f, 1.0f };
constexpr double kRates[] = { 44100.0, 48000.0, 192000.0, 1.0, 0.0 };

class Scene {
public:
    explicit Scene(uint32_t seed, bool pauses = true) : m_random(seed), m_pauses(pauses) {}

    int below(int n) { return m_random.next() % n; }
    float unit() { return float(m_random.next()) / float(RandomGenerator::maxValue); }
    template <typename T, size_t N> T pick(const T (&values)[N]) { return values[below(int(N))]; }

    // One random event on lane k, the same on both sides.
    void event(int k)
    {
        AdsrEnvelope& e = m_envelopes[k];
        switch (below(14)) {
        case 0: case 1: case 2: case 3: {
            const int velocity = below(4) == 0 ? pick<int>({ 0, 1, 127 }) : below(128);
            e.noteOn(velocity);
            m_lanes.noteOn(k, velocity);
            break;
        }
        case 4: case 5: case 6:
            e.noteOff();
            m_lanes.noteOff(k);
            break;
        case 7: {
            const bool on = below(2) == 0;
            e.setHold(on);
            m_lanes.setHold(k, on);
            break;
        }
        case 8: {
            const float seconds = pick(kTimes);
            const int which = below(3);
            if (which == 0) { e.setAttack(seconds); m_lanes.setAttack(k, seconds); }
            if (which == 1) { e.setDecay(seconds); m_lanes.setDecay(k, seconds); }
            if (which == 2) { e.setRelease(seconds); m_lanes.setRelease(k, seconds); }
            break;
        }
        case 9: {
            const float level = below(3) == 0 ? unit() : pick(kSustains);
            e.setSustain(level);
            m_lanes.setSustain(k, level);
            break;
        }
        case 10: {
            const bool on = below(4) != 0;
            const int mode = below(4);
            e.setRepeat(on, mode);
            m_lanes.setRepeat(k, on, mode);
            break;
        }
        case 11: {
            const float x = below(3) == 0 ? pick<float>({ 0.0f, 1.0f }) : unit();
            e.setVelocitySensitivity(x);
            m_lanes.setVelocitySensitivity(k, x);
            break;
        }
        case 12: {
            const bool reattack = below(3) != 0;
            e.setRetriggerMode(reattack);
            m_lanes.setRetriggerMode(k, reattack);
            break;
        }
        default:
            if (below(8) == 0) {
                e.reset();
                m_lanes.reset(k);
            } else {
                const double rate = pick(kRates);
                e.prepare(rate);
                m_lanes.prepare(k, rate);
            }
            break;
        }
    }

    // One tick of every lane, lanes off for stretches; the runs split at
    // random, so a run never touches the lanes beyond it.
    void tick()
    {
        uint32_t active[2] = {};
        for (int k = 0; k < kLanes; ++k) {
            if (m_pausedFor[k] > 0)
                --m_pausedFor[k];
            else if (m_pauses && below(400) == 0)
                m_pausedFor[k] = below(300);
            // Alone: one lane of every 16 ticks, as a voice alone ticks its
            // envelopes; each lane in turn.
            if (m_pausedFor[k] == 0 && (!m_lone || k % 16 == m_loneLane))
                active[k / kThriceLanes] |= 1u << (k % kThriceLanes);
        }
        if (m_lone)
            m_loneLane = (m_loneLane + 1) % 16;
        for (int k = 0; k < kLanes; ++k) {
            const bool on = (active[k / kThriceLanes] >> (k % kThriceLanes)) & 1u;
            m_expected[k] = !on ? 0.0f : k < kThriceLanes ? tickThrice(m_envelopes[k]) : m_envelopes[k].tick();
        }
        if (below(2) == 0) {
            m_lanes.tickThrice(0, kThriceLanes, active[0], m_values);
        } else {
            m_lanes.tickThrice(16, 16, active[0] >> 16, m_values + 16);
            m_lanes.tickThrice(0, 16, active[0] & 0xFFFFu, m_values);
        }
        m_lanes.tick(kThriceLanes, kLanes - kThriceLanes, active[1], m_values + kThriceLanes);
    }

    void expectSame(int step)
    {
        for (int k = 0; k < kLanes; ++k) {
            const AdsrEnvelope& e = m_envelopes[k];
            const EnvelopeLanes::View lane = m_lanes.view(k);
            const bool same = bitsOf(m_values[k]) == bitsOf(m_expected[k]) && lane.getState() == e.getState()
                && bitsOf(lane.level()) == bitsOf(e.level()) && bitsOf(lane.output()) == bitsOf(e.output())
                && bitsOf(lane.velocityGain()) == bitsOf(e.velocityGain())
                && bitsOf(lane.attackIncrement()) == bitsOf(e.attackIncrement())
                && bitsOf(lane.sustain()) == bitsOf(e.sustain()) && lane.repeatCount() == e.repeatCount()
                && lane.gate() == e.gate();
            ASSERT_TRUE(same) << "step " << step << " lane " << k << ": value " << m_values[k] << " against "
                              << m_expected[k] << ", state " << lane.getState() << " against " << e.getState()
                              << ", level " << lane.level() << " against " << e.level() << ", repeats "
                              << lane.repeatCount() << " against " << e.repeatCount();
            ++m_visits[e.getState()];
        }
    }

    void run(int steps, int eventOdds)
    {
        for (int step = 0; step < steps; ++step) {
            for (int k = 0; k < kLanes; ++k)
                if (below(eventOdds) == 0)
                    event(k);
            tick();
            expectSame(step);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }

    // Only one lane of each vector ticks, the others stay: each lane then
    // ticks once in 16 ticks.
    void setLone(bool lone) { m_lone = lone; }

    // How often an envelope was found in each state after a tick.
    int visits(int state) const { return m_visits[state]; }
    AdsrEnvelope& envelope(int k) { return m_envelopes[k]; }
    EnvelopeLanes& lanes() { return m_lanes; }

private:
    RandomGenerator m_random;
    bool m_pauses;
    AdsrEnvelope m_envelopes[kLanes];
    EnvelopeLanes m_lanes;
    float m_values[kLanes] = {};
    float m_expected[kLanes] = {};
    int m_pausedFor[kLanes] = {};
    int m_visits[6] = {};
    bool m_lone = false;
    int m_loneLane = 0;
};

} // namespace

TEST_P(OnEveryVectorTarget, EveryLaneTicksAsItsOwnEnvelope)
{
    // Seeds with often and with rarely struck lanes: many events catch each
    // state at every kind of retrigger, few let segments run to their ends.
    struct Case { uint32_t seed; int eventOdds; int steps; bool lone; };
    const Case cases[] = { { 1, 40, 6000, false }, { 77, 300, 12000, false }, { 4242, 2000, 20000, false },
        { 5, 40, 6000, true }, { 78, 300, 20000, true } };
    int visits[6] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << (c.lone ? ", one lane of each vector" : ""));
        Scene scene(c.seed);
        scene.setLone(c.lone);
        scene.run(c.steps, c.eventOdds);
        if (HasFatalFailure())
            return;
        for (int state = 0; state < 6; ++state)
            visits[state] += scene.visits(state);
    }
    // The scenes reached every state often, so the comparisons above saw
    // every branch of the state machine.
    for (int state = 0; state < 6; ++state)
        EXPECT_GT(visits[state], 1000) << "state " << state;
}

namespace {

void expectRepeatsAndReattacksToRunToTheirEnds(bool lone)
{
    // Lane by lane a fixed life: struck, repeating its attack-decay cycle in
    // each mode, released, struck again while releasing (fading over from the
    // held output, also from full level, where the fade has nothing to rise
    // through), held by the pedal past its note-off, then let go.
    Scene scene(9);
    scene.setLone(lone);
    // Alone, each lane ticks once in 16 ticks.
    const int slow = lone ? 16 : 1;
    for (int k = 0; k < kLanes; ++k) {
        AdsrEnvelope& e = scene.envelope(k);
        EnvelopeLanes& lanes = scene.lanes();
        const float attack = k % 3 == 0 ? 0.0f : 0.0005f * float(k % 5);
        // Sustain at full level with no release to speak of: struck again,
        // the fade starts at full level.
        const float sustain = k % 4 == 3 ? 1.0f : 0.2f * float(k % 4);
        const float release = k % 7 == 0 ? 1e6f : 0.004f;
        const int mode = k % 4;
        e.setAttack(attack);
        lanes.setAttack(k, attack);
        e.setDecay(0.002f);
        lanes.setDecay(k, 0.002f);
        e.setSustain(sustain);
        lanes.setSustain(k, sustain);
        e.setRelease(release);
        lanes.setRelease(k, release);
        e.setRepeat(mode > 0, mode);
        lanes.setRepeat(k, mode > 0, mode);
        e.setRetriggerMode(true);
        lanes.setRetriggerMode(k, true);
        e.noteOn(100);
        lanes.noteOn(k, 100);
    }
    const auto all = [&](auto event) {
        for (int k = 0; k < kLanes; ++k)
            event(scene.envelope(k), scene.lanes(), k);
    };
    const auto ticks = [&](int steps) {
        for (int step = 0; step < steps * slow && !testing::Test::HasFatalFailure(); ++step) {
            scene.tick();
            scene.expectSame(step);
        }
    };
    ticks(1500);
    all([](AdsrEnvelope& e, EnvelopeLanes& lanes, int k) { e.noteOff(); lanes.noteOff(k); });
    ticks(30);
    all([](AdsrEnvelope& e, EnvelopeLanes& lanes, int k) { e.noteOn(90); lanes.noteOn(k, 90); });
    ticks(400);
    all([](AdsrEnvelope& e, EnvelopeLanes& lanes, int k) {
        e.setHold(true);
        lanes.setHold(k, true);
        e.noteOff();
        lanes.noteOff(k);
    });
    ticks(200);
    all([](AdsrEnvelope& e, EnvelopeLanes& lanes, int k) {
        e.setHold(false);
        lanes.setHold(k, false);
        e.setRelease(0.004f);
        lanes.setRelease(k, 0.004f);
    });
    ticks(3000);
    EXPECT_GT(scene.visits(AdsrEnvelope::REATTACK), 0);
    EXPECT_GT(scene.visits(AdsrEnvelope::SUSTAIN), 0);
    for (int k = 0; k < kLanes; ++k)
        EXPECT_EQ(scene.lanes().getState(k), AdsrEnvelope::IDLE) << "lane " << k;
}

} // namespace

TEST_P(OnEveryVectorTarget, RepeatsAndReattacksRunToTheirEnds)
{
    for (const bool lone : { false, true }) {
        SCOPED_TRACE(lone ? "one lane of each vector" : "all lanes");
        expectRepeatsAndReattacksToRunToTheirEnds(lone);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(OnEveryVectorTarget, LanesStruckTogetherTickAsTheirOwnEnvelopes)
{
    // A chord: every lane alike, struck and let go at once, so whole vectors
    // move through the segments in step; in every other case a lane's times
    // are a little longer than its neighbour's, so vectors also split
    // between states at every segment's end.
    struct Case { float attack, decay, sustain, release; int mode; bool spread; };
    const Case cases[] = {
        { 0.01f, 0.02f, 0.5f, 0.03f, 0, false }, { 0.01f, 0.02f, 0.5f, 0.03f, 0, true },
        { 0.004f, 0.006f, 0.0f, 0.01f, 3, false }, { 0.004f, 0.006f, 0.2f, 0.01f, 1, true },
        { 0.0f, 0.05f, 1.0f, 0.001f, 2, false }, { 0.002f, 0.0f, 0.3f, 0.2f, 2, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attack " << c.attack << " mode " << c.mode << (c.spread ? " spread" : ""));
        Scene scene(5, false);
        const auto all = [&](auto event) {
            for (int k = 0; k < kLanes; ++k)
                event(scene.envelope(k), scene.lanes(), k);
        };
        all([&](AdsrEnvelope& e, EnvelopeLanes& lanes, int k) {
            const float stretch = c.spread ? 1.0f + 0.01f * float(k % 8) : 1.0f;
            e.setAttack(c.attack * stretch);
            lanes.setAttack(k, c.attack * stretch);
            e.setDecay(c.decay * stretch);
            lanes.setDecay(k, c.decay * stretch);
            e.setSustain(c.sustain);
            lanes.setSustain(k, c.sustain);
            e.setRelease(c.release * stretch);
            lanes.setRelease(k, c.release * stretch);
            e.setRepeat(c.mode > 0, c.mode);
            lanes.setRepeat(k, c.mode > 0, c.mode);
            e.noteOn(60 + k);
            lanes.noteOn(k, 60 + k);
        });
        for (int step = 0; step < 3000 && !HasFatalFailure(); ++step) {
            if (step == 1500)
                all([](AdsrEnvelope& e, EnvelopeLanes& lanes, int k) { e.noteOff(); lanes.noteOff(k); });
            scene.tick();
            scene.expectSame(step);
        }
        if (HasFatalFailure())
            return;
        EXPECT_GT(scene.visits(AdsrEnvelope::RELEASE), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EnvelopeLanes, OnEveryVectorTarget, VECTOR_TARGETS);
