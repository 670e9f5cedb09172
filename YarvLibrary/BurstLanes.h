#pragma once
#include <cstdint>

// The running state of every voice's burst playback and resonator, a lane
// per voice, so that one call advances all playing voices in vector
// instructions. Each lane steps exactly as BurstSlot::readSample followed by
// BurstResonator::process would for that voice; the settings a slot shares
// (mode, rate) are passed with the call.
struct BurstLanes {
    static constexpr int lanes = 8;
    static constexpr uint32_t ringSize = 16384;
    static constexpr uint32_t ringMask = ringSize - 1;

    struct Shared {
        const float* samples = nullptr; // the burst, one sample past its length readable
        double length = 0.0;
        double step = 1.0;
        int voicesWithSamples = 0;
        bool active = false;
        bool lowpassOn = false;
        float feedback = 0.0f;
        float inputGain = 0.0f;
        float dcCoefficient = 0.0f;
    };

    BurstLanes() noexcept;

    // Advances the lanes below `count` whose `run` is set; the others keep
    // their state. `out` gets the heard sample of every running lane.
    void render(const Shared& shared, int count) noexcept;
    // render() of the one lane `lane`, whose `run` must be set.
    void renderOne(const Shared& shared, int lane) noexcept;

    // Forgets what the lane's ring holds and its filters' memories.
    void reset(int lane) noexcept;

private:
    void writeRing(int lane) noexcept;

public:
    alignas(64) double baseLength[lanes];
    alignas(64) double leadCompensation[lanes] = {};
    alignas(64) double tuningFactor[lanes];
    alignas(64) double smoothedLength[lanes];
    alignas(64) double position[lanes] = {};
    alignas(64) double rate[lanes] = {};
    alignas(64) int32_t run[lanes] = {};
    alignas(64) int32_t writeIndex[lanes] = {};
    alignas(64) int32_t written[lanes] = {}; // samples written since the last reset, at most ringSize
    alignas(64) float lowpassState[lanes] = {};
    alignas(64) float dcState[lanes] = {};
    alignas(64) float dcPreviousInput[lanes] = {};
    alignas(64) float in[lanes] = {};
    alignas(64) float out[lanes] = {};
    // One block, lane after lane, so the taps of all lanes are read by one gather.
    // Left unzeroed: a read takes only samples written since the reset.
    alignas(64) float rings[lanes * ringSize];
};
