// The hand-over's promises on their own: values land before the next block
// while blocks come and at once while none do; a block that meets a program
// change in progress is silent and keeps its MIDI for the next block.

#include "Frameworks/Core/EngineHandOver.h"
#include "Frameworks/PresetManager/Program.h"
#include "tests/Plugin/TestInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace testing_instance;

namespace {

// Holds a program change open until the test lets it go, and records the
// value of parameter 3 and the MIDI it got at each block.
class HoldingEngine : public RecordingEngine {
public:
    void onProgramChange(const Program& program, ApplyMode mode) override
    {
        RecordingEngine::onProgramChange(program, mode);
        if (holdProgramChange) {
            entered = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    void process(float** inputs, float** outputs, int32_t sampleFrames) override
    {
        valueAtBlock.push_back(values[3]);
        for (int32_t position = 1; position <= sampleFrames; ++position) {
            m_position = position;
            dispatchEventsUntil(position);
        }
        RecordingEngine::process(inputs, outputs, sampleFrames);
        for (int32_t i = 0; i < sampleFrames; ++i)
            outputs[0][i] = outputs[1][i] = 0.5f;
    }
    void midiMessage(uint8_t status, uint8_t data1, uint8_t) override
    {
        midi.push_back(std::to_string(m_position) + ":" + std::to_string(status) + "," + std::to_string(data1));
    }

    bool holdProgramChange = false;
    std::atomic<bool> entered { false };
    std::atomic<bool> release { false };
    std::vector<float> valueAtBlock;
    std::vector<std::string> midi;

private:
    int32_t m_position = 0;
};

struct NoteList {
    NoteList(int32_t deltaFrames, uint8_t note)
    {
        event.type = kVstMidiType;
        event.byteSize = sizeof event;
        event.deltaFrames = deltaFrames;
        event.midiData[0] = char(0x90);
        event.midiData[1] = char(note);
        event.midiData[2] = 100;
        list.numEvents = 1;
        list.events[0] = reinterpret_cast<VstEvent*>(&event);
    }
    VstMidiEvent event {};
    VstEvents list {};
};

class HandOver : public ::testing::Test {
protected:
    HandOver() { engine.initState(); }
    // Starts applying the program on another thread and returns once that
    // thread holds the engine; the change goes on until engine.release.
    std::thread holdProgramChange(const Program& program)
    {
        engine.holdProgramChange = true;
        std::thread control([this, &program] { handOver.applyProgram(program, APPLY_HOST_CHUNK); });
        while (!engine.entered)
            std::this_thread::yield();
        return control;
    }
    // A block rendered while a change holds the engine, with a note-on in it.
    bool renderWithNoteIsSilent(const NoteList& notes)
    {
        handOver.processEvents(&notes.list);
        return renderIsSilent();
    }
    bool renderIsSilent()
    {
        std::fill(left, left + 64, 1.0f);
        std::fill(right, right + 64, 1.0f);
        handOver.processBlock(nullptr, outputs, 64);
        return std::all_of(left, left + 64, [](float s) { return s == 0.0f; })
            && std::all_of(right, right + 64, [](float s) { return s == 0.0f; });
    }

    HoldingEngine engine;
    EngineHandOver handOver { engine, NUM_PARAMS };
    float left[64], right[64];
    float* outputs[2] = { left, right };
};

} // namespace

TEST_F(HandOver, WithoutBlocksAValueReachesTheEngineAtOnce)
{
    std::thread([&] { handOver.setParameter(3, 0.7f); }).join();
    EXPECT_FLOAT_EQ(engine.values[3], 0.7f);
    handOver.setParameter(133, 0.1f);
    EXPECT_EQ(engine.valuesReceived, 1);
}

TEST_F(HandOver, WhileBlocksComeAValueLandsBeforeTheNextBlock)
{
    EXPECT_FALSE(renderIsSilent());
    std::thread([&] { handOver.setParameter(3, 0.7f); }).join();
    EXPECT_FLOAT_EQ(engine.values[3], -1.0f);
    EXPECT_FALSE(renderIsSilent());
    EXPECT_FLOAT_EQ(engine.valueAtBlock.back(), 0.7f);
}

TEST_F(HandOver, BlockMeetingAProgramChangeIsSilentAndKeepsItsMidi)
{
    Program program(NUM_PARAMS, false);
    for (size_t i = 0; i < NUM_PARAMS; ++i)
        program.setValue(i, 0.9f);
    std::thread control = holdProgramChange(program);
    EXPECT_TRUE(renderWithNoteIsSilent(NoteList(5, 60)));
    EXPECT_EQ(handOver.getSkippedBlocks(), 1u);
    EXPECT_TRUE(engine.midi.empty());

    engine.release = true;
    control.join();
    NoteList next(10, 64);
    handOver.processEvents(&next.list);
    EXPECT_FALSE(renderIsSilent());
    // The kept note comes first, at the first sample; the new list follows at its positions.
    EXPECT_EQ(engine.midi, (std::vector<std::string> { "1:144,60", "10:144,64" }));
    // The block after the change saw the whole program.
    EXPECT_FLOAT_EQ(engine.valueAtBlock.back(), 0.9f);
}

TEST_F(HandOver, ProgramWinsOverOlderValuesAndLosesToNewerOnes)
{
    EXPECT_FALSE(renderIsSilent());
    std::thread([&] { handOver.setParameter(3, 0.2f); }).join();
    Program program(NUM_PARAMS, false);
    program.setValue(3, 0.6f);
    handOver.applyProgram(program, APPLY_HOST_CHUNK);
    EXPECT_FLOAT_EQ(engine.values[3], 0.6f);
    std::thread([&] { handOver.setParameter(3, 0.8f); }).join();
    EXPECT_FALSE(renderIsSilent());
    EXPECT_FLOAT_EQ(engine.valueAtBlock.back(), 0.8f);
}

TEST_F(HandOver, ListNeverRenderedIsForgottenAtSuspend)
{
    NoteList notes(0, 60);
    handOver.processEvents(&notes.list);
    handOver.suspend();
    handOver.resume();
    EXPECT_FALSE(renderIsSilent());
    EXPECT_TRUE(engine.midi.empty());
    EXPECT_EQ(engine.suspends, 1);
    EXPECT_EQ(engine.resumes, 1);
}

// A note-on kept from a block silenced by a change must not outlive a suspend:
// replayed after the resume it would hang.
TEST_F(HandOver, SuspendDropsTheMidiOfSilencedBlocks)
{
    Program program(NUM_PARAMS, false);
    std::thread control = holdProgramChange(program);
    EXPECT_TRUE(renderWithNoteIsSilent(NoteList(5, 60)));
    engine.release = true;
    control.join();

    handOver.suspend();
    handOver.resume();
    NoteList next(3, 64);
    handOver.processEvents(&next.list);
    EXPECT_FALSE(renderIsSilent());
    EXPECT_EQ(engine.midi, (std::vector<std::string> { "3:144,64" }));
}

