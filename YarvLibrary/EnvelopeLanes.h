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

    // One lane read as an envelope is read (what AdsrEnvelope's getters give).
    class View {
    public:
        View(const EnvelopeLanes& lanes, int lane) noexcept : m_lanes(lanes), m_lane(lane) {}
        int getState() const noexcept { return m_lanes.m_state[m_lane]; }
        float level() const noexcept { return m_lanes.m_level[m_lane]; }
        float output() const noexcept { return m_lanes.m_output[m_lane]; }
        float velocityGain() const noexcept { return m_lanes.m_velocityGain[m_lane]; }
        float attackIncrement() const noexcept { return m_lanes.m_attackIncrement[m_lane]; }
        float sustain() const noexcept { return m_lanes.m_sustain[m_lane]; }
        int repeatCount() const noexcept { return m_lanes.m_repeatCount[m_lane]; }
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
    int getState(int lane) const noexcept { return m_state[lane]; }
    float velocityGain(int lane) const noexcept { return m_velocityGain[lane]; }
    bool gate(int lane) const noexcept { return m_gate[lane]; }

private:
    void updateCoefficients(int lane) noexcept;
    void run(int first, int count, uint32_t active, float* values, bool thrice) noexcept;

    // What a tick reads and writes.
    alignas(64) float m_level[capacity];
    alignas(64) float m_output[capacity];
    alignas(64) float m_lastLevel[capacity];
    alignas(64) float m_crossFade[capacity];
    alignas(64) float m_attackIncrement[capacity];
    alignas(64) float m_velocityGain[capacity];
    alignas(64) float m_sustain[capacity];
    alignas(64) float m_decayCoefficient[capacity];
    alignas(64) float m_decayAddend[capacity];
    alignas(64) float m_releaseCoefficient[capacity];
    alignas(64) float m_releaseAddend[capacity];
    alignas(64) int32_t m_state[capacity];
    alignas(64) int32_t m_repeatPending[capacity];
    alignas(64) int32_t m_repeatArmed[capacity];
    alignas(64) int32_t m_repeatMode[capacity];
    alignas(64) int32_t m_repeatCount[capacity];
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
