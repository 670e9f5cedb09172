// What the hand-over costs the audio thread: a block through it against the
// same block straight to the engine, and a host value posted while blocks come.

#include "Frameworks/Core/DspEngine.h"
#include "Frameworks/Core/EngineHandOver.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Sizes NullEngine's value array and is also the count given to EngineHandOver, so both cover the
// same indices. setParameter and getParameter index the array without a check, so an index must
// stay below 133.
constexpr size_t NUM_PARAMS = 133;

// Writes silence and keeps values: the least an engine does.
class NullEngine : public DspEngine {
public:
    void defineParameters(Parameters&) override {}
    void init() override {}
    void resume() override {}
    void suspend() override {}
    void onProgramChange(const Program&, ApplyMode) override {}
    void setParameter(size_t index, float value) override { m_values[index] = value; }
    void getParameterLabel(size_t, char* text, size_t) override { text[0] = '\0'; }
    void getParameterDisplay(size_t, char* text, size_t) override { text[0] = '\0'; }
    void process(float**, float** outputs, int32_t sampleFrames) override
    {
        for (int32_t i = 0; i < sampleFrames; ++i) {
            // Called once per sample, as i + 1, so the event walk is part of the engine's cost in
            // the direct and the handed-over benchmarks alike.
            dispatchEventsUntil(i + 1);
            outputs[0][i] = outputs[1][i] = 0.0f;
        }
    }
    void eventsReceived(const VstEvents*) override {}
    void midiMessage(uint8_t, uint8_t, uint8_t) override {}
    void noteOnOff(int, int, bool) override {}
    float getParameter(size_t index) override { return m_values[index]; }
    void sampleRateChanged(double) override {}

private:
    float m_values[NUM_PARAMS] = {};
};

// outputs points into the two vectors, so it must stay declared after them: members are
// initialised in order of declaration. A copied Block would still point at the storage of the one
// it was copied from.
struct Block {
    explicit Block(int frames) : left(size_t(frames)), right(size_t(frames)) {}
    std::vector<float> left, right;
    float* outputs[2] = { left.data(), right.data() };
};

void BM_BlockStraightToEngine(benchmark::State& state)
{
    NullEngine engine;
    engine.initState();
    Block block(int(state.range(0)));
    for (auto _ : state) {
        engine.processBlock(nullptr, block.outputs, int32_t(state.range(0)));
        // Makes the compiler treat the samples just written as read, so the silent output is not
        // optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlockStraightToEngine)->Arg(32)->Arg(128)->Arg(512);

void BM_BlockThroughHandOver(benchmark::State& state)
{
    NullEngine engine;
    engine.initState();
    EngineHandOver handOver(engine, NUM_PARAMS);
    Block block(int(state.range(0)));
    for (auto _ : state) {
        handOver.processBlock(nullptr, block.outputs, int32_t(state.range(0)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlockThroughHandOver)->Arg(32)->Arg(128)->Arg(512);

// A block in which the host automated eight parameters since the last one.
void BM_BlockWithEightNewValues(benchmark::State& state)
{
    NullEngine engine;
    engine.initState();
    EngineHandOver handOver(engine, NUM_PARAMS);
    Block block(128);
    float value = 0.0f;
    for (auto _ : state) {
        // Spreads the eight sets over indices 0, 16, 32 up to 112, which all lie below NUM_PARAMS.
        for (size_t i = 0; i < 8; ++i)
            handOver.setParameter(i * 16, value);
        // Steps the value between blocks, so the sets carry 0, then 0.001, then 0.002, rather than
        // repeating one number.
        value += 0.001f;
        handOver.processBlock(nullptr, block.outputs, 128);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlockWithEightNewValues);

} // namespace
