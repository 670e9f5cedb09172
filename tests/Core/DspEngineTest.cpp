/*
 * Drives the engine base class through a recording subclass and checks when MIDI events reach it,
 * how sample rate and time are kept, and which floating-point mode a block runs in. A test builds
 * an event list, hands it to processEvents and renders; processBlock calls the subclass's process,
 * which asks for due events sample by sample and gets them back through midiMessage. The list
 * lasts for one block, so the order of list, render and second render is what many of the tests
 * are about.
 */
#include "Frameworks/Core/DspEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records which MIDI message arrived before which sample.
class RecordingEngine : public DspEngine {
public:
    void defineParameters(Parameters&) override {}
    void init() override {}
    void resume() override {}
    void suspend() override {}
    void onProgramChange(const Program&, ApplyMode) override {}
    void setParameter(size_t, float) override {}
    void getParameterLabel(size_t, char* text, size_t) override { text[0] = '\0'; }
    void getParameterDisplay(size_t, char* text, size_t) override { text[0] = '\0'; }
    // Positions count from 1 to sampleFrames, with one dispatch before each. The position is
    // stored first because midiMessage is called from inside the dispatch and stamps its entry
    // with it.
    void process(float**, float**, int32_t sampleFrames) override
    {
        for (int32_t position = 1; position <= sampleFrames; ++position) {
            m_position = position;
            dispatchEventsUntil(position);
        }
    }
    void eventsReceived(const VstEvents* events) override { received.push_back(events); }
    // Entries read position:status,data1,data2 in decimal, so a note-on 0x90 for key 60 at
    // velocity 100 on the first sample becomes "1:144,60,100".
    void midiMessage(uint8_t status, uint8_t data1, uint8_t data2) override
    {
        delivered.push_back(std::to_string(m_position) + ":" + std::to_string(status) + "," + std::to_string(data1) + ","
            + std::to_string(data2));
    }
    void noteOnOff(int, int, bool) override {}
    float getParameter(size_t) override { return 0.0f; }
    void sampleRateChanged(double rate) override { rateChanges.push_back(rate); }
    int32_t nextDue() const { return nextEventPosition(); }

    std::vector<std::string> delivered;
    std::vector<const VstEvents*> received;
    std::vector<double> rateChanges;

private:
    int32_t m_position = 0;
};

// A host's event list with room for any number of events.
class EventList {
public:
    EventList& midi(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2)
    {
        // The MIDI event is written into the storage of a generic VstEvent, so both kinds fit in
        // one vector by value. This relies on VstMidiEvent being no larger than VstEvent.
        VstEvent event {};
        auto* midiEvent = reinterpret_cast<VstMidiEvent*>(&event);
        midiEvent->type = kVstMidiType;
        midiEvent->byteSize = sizeof(VstMidiEvent);
        midiEvent->deltaFrames = deltaFrames;
        midiEvent->midiData[0] = char(status);
        midiEvent->midiData[1] = char(data1);
        midiEvent->midiData[2] = char(data2);
        m_events.push_back(event);
        return *this;
    }
    // In a MIDI event the generic data area starts with two 32-bit note fields, so bytes 8, 9 and
    // 10 lie where the status, key and velocity would be.
    EventList& other(int32_t type, int32_t deltaFrames)
    {
        VstEvent event {};
        event.type = type;
        event.byteSize = sizeof(VstEvent);
        event.deltaFrames = deltaFrames;
        // Bytes that would read as a note-on if the type were not checked.
        event.data[8] = char(0x90);
        event.data[9] = 60;
        event.data[10] = 100;
        m_events.push_back(event);
        return *this;
    }
    // The returned list points into m_events and lives in m_storage. Adding an event or calling
    // get() again can move either one, so fetch the list after the last addition and keep this
    // object alive while the engine may use it.
    const VstEvents* get()
    {
        m_storage.assign(sizeof(VstEvents) + m_events.size() * sizeof(VstEvent*), 0);
        auto* list = reinterpret_cast<VstEvents*>(m_storage.data());
        list->numEvents = int32_t(m_events.size());
        for (size_t i = 0; i < m_events.size(); ++i)
            list->events[i] = &m_events[i];
        return list;
    }

private:
    std::vector<VstEvent> m_events;
    std::vector<unsigned char> m_storage;
};

using Messages = std::vector<std::string>;

class EventDispatch : public ::testing::Test {
protected:
    void SetUp() override { engine.initState(); }
    // Null buffers will do, because the recording process never touches audio.
    void render(int32_t frames) { engine.processBlock(nullptr, nullptr, frames); }

    RecordingEngine engine;
};

} // namespace

TEST_F(EventDispatch, EventsFallOnTheirSampleInListOrder)
{
    EventList list;
    list.midi(0, 0x90, 60, 100).midi(0, 0x90, 64, 90).midi(1, 0x90, 67, 80).midi(5, 0x80, 60, 0);
    engine.processEvents(list.get());
    render(64);
    // deltaFrames 0 and 1 both fall on the first sample.
    EXPECT_EQ(engine.delivered, (Messages { "1:144,60,100", "1:144,64,90", "1:144,67,80", "5:128,60,0" }));
}

TEST_F(EventDispatch, UnsortedListIsHandledInItsOwnOrder)
{
    EventList list;
    // Dispatch stops at the first event that is not yet due. The event at 3 waits behind the one
    // at 10 and comes out with it at position 10, not at 3.
    list.midi(10, 0x90, 60, 100).midi(3, 0x90, 62, 100);
    engine.processEvents(list.get());
    render(32);
    EXPECT_EQ(engine.delivered, (Messages { "10:144,60,100", "10:144,62,100" }));
}

TEST_F(EventDispatch, EveryTypeButMidiIsPassedOver)
{
    // Sysex, the other published types and the odd values MIDI-file meta
    // events arrive with in some hosts.
    EventList list;
    list.midi(2, 0x90, 60, 100)
        .other(kVstSysExType, 2)
        .other(kVstAudioType, 3)
        .other(kVstParameterType, 3)
        .other(0, 3)
        .other(-1, 3)
        .other(0x7fffffff, 3)
        .other(255, 3)
        .midi(4, 0x80, 60, 0);
    engine.processEvents(list.get());
    render(16);
    EXPECT_EQ(engine.delivered, (Messages { "2:144,60,100", "4:128,60,0" }));
}

TEST_F(EventDispatch, EventBeyondTheBlockIsNeverDelivered)
{
    EventList list;
    list.midi(3, 0x90, 60, 100).midi(64, 0x90, 62, 100).midi(2, 0x90, 64, 100);
    engine.processEvents(list.get());
    render(64);
    render(64);
    // The event at 64 is due at the last sample; the one behind it follows it at once.
    EXPECT_EQ(engine.delivered, (Messages { "3:144,60,100", "64:144,62,100", "64:144,64,100" }));

    EventList late;
    // Positions in a 64-sample block end at 64, so 100 is not reached. The second block does not
    // carry the list on either, neither at 36 nor at 100.
    late.midi(100, 0x90, 60, 100);
    engine.delivered.clear();
    engine.processEvents(late.get());
    render(64);
    render(64);
    EXPECT_TRUE(engine.delivered.empty());
}

// An engine renders up to the next due position without looking at events:
// that position is where the list continues in its own order, whatever the
// event's type, and nothing once the list is done or forgotten.
TEST_F(EventDispatch, TheNextDuePositionIsWhereTheListContinues)
{
    EventList list;
    list.midi(3, 0x90, 60, 100).other(kVstSysExType, 7).midi(2, 0x90, 62, 100).midi(9, 0x80, 60, 0);
    engine.processEvents(list.get());
    // Each pair is a position to dispatch up to and the next due position expected after it. At 3
    // the first note goes out and the sysex at 7 is next, although it will deliver nothing. At 7
    // the sysex is passed and the overdue note at 2 follows at once, which leaves 9. After 9 the
    // list is done and INT32_MAX stands for no event.
    const std::pair<int32_t, int32_t> steps[] = { { 0, 3 }, { 2, 3 }, { 3, 7 }, { 6, 7 }, { 7, 9 }, { 9, INT32_MAX } };
    for (const auto& [position, due] : steps) {
        SCOPED_TRACE(position);
        engine.dispatchEventsUntil(position);
        EXPECT_EQ(engine.nextDue(), due);
    }
    render(16);
    EXPECT_EQ(engine.nextDue(), INT32_MAX);
}

TEST_F(EventDispatch, EmptyListClearsTheEarlierOneAndIsStillReported)
{
    EventList list;
    list.midi(0, 0x90, 60, 100);
    engine.processEvents(list.get());
    EventList empty;
    // The empty list replaces the pending note, so nothing is delivered, yet eventsReceived still
    // gets its pointer as the second entry.
    const VstEvents* emptyList = empty.get();
    EXPECT_EQ(engine.processEvents(emptyList), 1);
    render(8);
    EXPECT_TRUE(engine.delivered.empty());
    ASSERT_EQ(engine.received.size(), 2u);
    EXPECT_EQ(engine.received[1], emptyList);
}

TEST_F(EventDispatch, NullListIsIgnored)
{
    EventList list;
    list.midi(0, 0x90, 60, 100);
    engine.processEvents(list.get());
    // Unlike an empty list, null leaves the pending list in place: the note is still delivered and
    // eventsReceived is not called a second time.
    EXPECT_EQ(engine.processEvents(nullptr), 1);
    render(4);
    EXPECT_EQ(engine.delivered.size(), 1u);
    EXPECT_EQ(engine.received.size(), 1u);
}

TEST_F(EventDispatch, NoListAndEmptyBlockDeliverNothing)
{
    render(64);
    EventList list;
    list.midi(0, 0x90, 60, 100);
    engine.processEvents(list.get());
    // A block of zero frames uses the list up although it has no sample to deliver on, so the 64
    // frames after it stay silent.
    render(0);
    render(64);
    EXPECT_TRUE(engine.delivered.empty());
}

TEST_F(EventDispatch, TimedBlockStoresTimeAndForgetsTheList)
{
    EventList list;
    list.midi(1, 0x90, 60, 100);
    engine.processEvents(list.get());
    engine.processBlockWithTime(nullptr, nullptr, 16, 7.5, 96.0);
    EXPECT_DOUBLE_EQ(engine.getPpqPos(), 7.5);
    EXPECT_DOUBLE_EQ(engine.getTempo(), 96.0);
    EXPECT_FALSE(engine.isInTimedProcess());
    EXPECT_EQ(engine.delivered.size(), 1u);
    // The count stays at 1 because the first timed block already dropped the list.
    engine.processBlockWithTime(nullptr, nullptr, 16, 8.0, 96.0);
    EXPECT_EQ(engine.delivered.size(), 1u);
}

namespace {

// Sends a new list from inside a timed block, as a host calling from another thread would.
class ReentrantEngine : public RecordingEngine {
public:
    void process(float** inputs, float** outputs, int32_t sampleFrames) override
    {
        // The late list is sent before the first dispatch. If it were accepted here, note 72 would
        // be recorded in place of note 60.
        if (lateList)
            processEvents(lateList);
        RecordingEngine::process(inputs, outputs, sampleFrames);
    }
    const VstEvents* lateList = nullptr;
};

} // namespace

TEST(EventDispatchTimed, ListArrivingDuringATimedBlockIsDropped)
{
    ReentrantEngine engine;
    engine.initState();
    EventList first;
    first.midi(0, 0x90, 60, 100);
    EventList late;
    late.midi(0, 0x90, 72, 100);
    engine.lateList = late.get();
    engine.processEvents(first.get());
    engine.processBlockWithTime(nullptr, nullptr, 8, 0.0, 120.0);
    EXPECT_EQ(engine.delivered, (Messages { "1:144,60,100" }));
    // A dropped list is not reported either, so eventsReceived saw the first one alone.
    EXPECT_EQ(engine.received.size(), 1u);
}

TEST(DspEngineState, InitStateResetsTheSharedValues)
{
    RecordingEngine engine;
    engine.initState();
    EXPECT_DOUBLE_EQ(engine.getSampleRate(), 44100.0);
    EXPECT_DOUBLE_EQ(engine.getTempo(), 120.0);
    EXPECT_DOUBLE_EQ(engine.getPpqPos(), 0.0);
    EXPECT_FALSE(engine.isInTimedProcess());
}

TEST(DspEngineState, SameRateTwiceTellsTheEngineOnce)
{
    RecordingEngine engine;
    engine.initState();
    engine.setSampleRate(48000.0);
    engine.setSampleRate(48000.0);
    engine.setSampleRate(44100.0);
    // The list starts with 48000, so initState sets its 44100 without calling sampleRateChanged.
    // The repeated 48000 is swallowed, and going back to 44100 counts as a change.
    EXPECT_EQ(engine.rateChanges, (std::vector<double> { 48000.0, 44100.0 }));
}

namespace {

// A product that lands below the normal float range.
float denormalProduct()
{
    // The volatile operands make the multiplication run at run time under the current
    // floating-point mode instead of being folded by the compiler. The result, about 1e-40, is
    // below the smallest normal float of about 1.18e-38: it survives as a denormal or is flushed
    // to zero.
    volatile float tiny = 1e-30f;
    volatile float scale = 1e-10f;
    return tiny * scale;
}

class DenormalProbeEngine : public RecordingEngine {
public:
    void process(float**, float**, int32_t) override { insideBlock = denormalProduct(); }
    float insideBlock = -1.0f;
};

} // namespace

TEST(DspEngineBlocks, RenderWithDenormalsFlushedAndGiveTheHostItsModeBack)
{
    // Without this precondition the checks after each block would prove nothing, since a thread
    // that already flushes would give zero everywhere.
    ASSERT_NE(denormalProduct(), 0.0f) << "the host's mode keeps denormals";
    DenormalProbeEngine engine;
    engine.processBlock(nullptr, nullptr, 16);
    EXPECT_EQ(engine.insideBlock, 0.0f);
    EXPECT_NE(denormalProduct(), 0.0f);

    // Back to a value no product can give, so the timed path has to run process itself to pass.
    engine.insideBlock = -1.0f;
    engine.processBlockWithTime(nullptr, nullptr, 16, 0.0, 120.0);
    EXPECT_EQ(engine.insideBlock, 0.0f);
    EXPECT_NE(denormalProduct(), 0.0f);
}
