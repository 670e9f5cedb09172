#pragma once

#include <cstdint>

// Many envelope generators side by side, as structure of arrays: each lane is
// an AdsrEnvelope (same settings, same events, same state machine), and a tick
// advances a run of lanes at once in vector instructions (AVX2 where the
// processor has it, 128-bit vectors elsewhere, chosen at run time). The state
// machine runs by masks and blends with the scalar envelope's operations in
// its order, so every lane gives bit for bit what its AdsrEnvelope gives.
//
// Lanes are addressed by index; a tick takes a run of them that starts and
// ends on whole vectors of the widest target (multiples of `vectorLanes`).
class EnvelopeLanes {
public:
    // Three sets of ten voice slots, each rounded up to whole vectors.
    static constexpr int capacity = 48;
    static constexpr int vectorLanes = 16;

    // What a tick reads and writes, lane by lane.
    struct Ticking {
        alignas(64) float level[capacity];
        alignas(64) float output[capacity];
        alignas(64) float lastLevel[capacity];
        alignas(64) float crossFade[capacity];
        alignas(64) float attackIncrement[capacity];
        alignas(64) float velocityGain[capacity];
        alignas(64) float sustain[capacity];
        alignas(64) float decayCoefficient[capacity];
        alignas(64) float decayAddend[capacity];
        alignas(64) float releaseCoefficient[capacity];
        alignas(64) float releaseAddend[capacity];
        alignas(64) int32_t state[capacity];
        alignas(64) int32_t repeatPending[capacity];
        alignas(64) int32_t repeatArmed[capacity];
        alignas(64) int32_t repeatMode[capacity];
        alignas(64) int32_t repeatCount[capacity];
    };

    // One lane read as an envelope is read (what AdsrEnvelope's getters give).
    class View {
    public:
        View(const EnvelopeLanes& lanes, int lane) noexcept : m_lanes(lanes), m_lane(lane) {}
        int getState() const noexcept { return m_lanes.m_tick.state[m_lane]; }
        float level() const noexcept { return m_lanes.m_tick.level[m_lane]; }
        float output() const noexcept { return m_lanes.m_tick.output[m_lane]; }
        float velocityGain() const noexcept { return m_lanes.m_tick.velocityGain[m_lane]; }
        float attackIncrement() const noexcept { return m_lanes.m_tick.attackIncrement[m_lane]; }
        float sustain() const noexcept { return m_lanes.m_tick.sustain[m_lane]; }
        int repeatCount() const noexcept { return m_lanes.m_tick.repeatCount[m_lane]; }
        bool gate() const noexcept { return m_lanes.m_gate[m_lane]; }

    private:
        const EnvelopeLanes& m_lanes;
        int m_lane;
    };

    EnvelopeLanes() noexcept;

    // The lane operations, as AdsrEnvelope's of the same names.
    void prepare(int lane, double sampleRate) noexcept;
    void setAttack(int lane, float seconds) noexcept;
    void setDecay(int lane, float seconds) noexcept;
    void setSustain(int lane, float level) noexcept;
    void setRelease(int lane, float seconds) noexcept;
    void setVelocitySensitivity(int lane, float x) noexcept;
    void setRepeat(int lane, bool on, int mode) noexcept;
    void setRetriggerMode(int lane, bool reattack) noexcept { m_reattackOnRetrigger[lane] = reattack; }
    void setHold(int lane, bool on) noexcept;
    void noteOn(int lane, int velocity) noexcept;
    void noteOff(int lane) noexcept;
    void reset(int lane) noexcept;

    // One tick of lanes first .. first + count - 1, each as AdsrEnvelope::tick;
    // values[k] is lane first + k's value. A lane whose bit k of `active` is
    // clear stays exactly as it is and gives 0. count is at most 32.
    void tick(int first, int count, uint32_t active, float* values) noexcept;
    // Three ticks per lane, the form of envelopes that run at three times
    // their set speed: a first value below 0 gives 0 and a second above 1
    // gives 1, each without the ticks after it; otherwise the third value.
    void tickThrice(int first, int count, uint32_t active, float* values) noexcept;

    View view(int lane) const noexcept { return View(*this, lane); }
    int getState(int lane) const noexcept { return m_tick.state[lane]; }
    float velocityGain(int lane) const noexcept { return m_tick.velocityGain[lane]; }
    bool gate(int lane) const noexcept { return m_gate[lane]; }
    // The states of the lanes from `first` on, one int each.
    const int32_t* states(int first) const noexcept { return m_tick.state + first; }

private:
    void updateCoefficients(int lane) noexcept;
    void run(int first, int count, uint32_t active, float* values, bool thrice) noexcept;

    Ticking m_tick;
    // What only the lane operations use.
    float m_attackSeconds[capacity];
    float m_decaySeconds[capacity];
    float m_releaseSeconds[capacity];
    float m_velocitySensitivity[capacity];
    float m_sampleRate[capacity];
    bool m_reattackOnRetrigger[capacity];
    bool m_hold[capacity];
    bool m_gate[capacity];
};
