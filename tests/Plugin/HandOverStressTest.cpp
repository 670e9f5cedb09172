// One thread automates, selects programs and sets chunks while another
// renders; and a host that automates on its audio thread while its main
// thread reads the same programs. The audio side must see every whole program
// at once, and the ThreadSanitizer build of this test must find no race.

#include "Frameworks/Core/Vst2Plugin.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Plugin/VstEffectInstance.h"
#include "tests/Plugin/FakeHost.h"
#include "tests/Plugin/TemporaryHome.h"
#include "tests/Plugin/TestInstance.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace testing_instance;

namespace {

constexpr auto RUN_TIME = std::chrono::milliseconds(1500);

// Each stress loop runs for RUN_TIME, and on a loaded machine on until both
// threads have done the least work its checks need, for at most a minute.
class StressClock {
public:
    bool running(bool enoughDone) const
    {
        const auto elapsed = std::chrono::steady_clock::now() - m_start;
        return elapsed < RUN_TIME || (!enoughDone && elapsed < std::chrono::minutes(1));
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
constexpr int32_t BLOCK = 64;

// Counts blocks in which its values were not all equal: every program of the
// test holds one value everywhere, so a program seen in part is a mixed block.
class UniformityEngine : public RecordingEngine {
public:
    void process(float** inputs, float** outputs, int32_t sampleFrames) override
    {
        for (int32_t position = 1; position <= sampleFrames; ++position)
            dispatchEventsUntil(position);
        for (float value : values) {
            if (value != values[0]) {
                mixedBlocks.fetch_add(1, std::memory_order_relaxed);
                break;
            }
        }
        blocks.fetch_add(1, std::memory_order_relaxed);
        RecordingEngine::process(inputs, outputs, sampleFrames);
    }
    void midiMessage(uint8_t, uint8_t, uint8_t) override { midiMessages.fetch_add(1, std::memory_order_relaxed); }

    std::atomic<int> mixedBlocks { 0 };
    std::atomic<int> blocks { 0 };
    std::atomic<int> midiMessages { 0 };
};

// A note on, a controller and a note off in every block, at sample positions inside it.
class BlockEvents {
public:
    BlockEvents()
    {
        const uint8_t messages[3][3] = { { 0x90, 60, 100 }, { 0xB0, 1, 64 }, { 0x80, 60, 0 } };
        for (int i = 0; i < 3; ++i) {
            m_events[i] = {};
            m_events[i].type = kVstMidiType;
            m_events[i].byteSize = sizeof(VstMidiEvent);
            m_events[i].deltaFrames = i * 20;
            for (int b = 0; b < 3; ++b)
                m_events[i].midiData[b] = char(messages[i][b]);
            m_list.events[i] = reinterpret_cast<VstEvent*>(&m_events[i]);
        }
        m_list.numEvents = 3;
    }
    VstEvents* get() { return reinterpret_cast<VstEvents*>(&m_list); }

private:
    VstMidiEvent m_events[3];
    struct {
        VstInt32 numEvents;
        VstIntPtr reserved;
        VstEvent* events[3];
    } m_list {};
};

// Renders blocks until told to stop; counts the blocks whose output was not finite.
void renderUntil(AEffect* effect, const std::atomic<bool>& stop, std::vector<float>& peak, std::atomic<int>& blocks)
{
    std::vector<float> left(BLOCK), right(BLOCK);
    float* outputs[] = { left.data(), right.data() };
    BlockEvents events;
    while (!stop.load(std::memory_order_relaxed)) {
        effect->dispatcher(effect, effProcessEvents, 0, 0, events.get(), 0);
        effect->processReplacing(effect, nullptr, outputs, BLOCK);
        const bool finite = AudioMeasure::allFinite(left) && AudioMeasure::allFinite(right);
        peak.push_back(finite ? float(std::max(AudioMeasure::peak(left), AudioMeasure::peak(right))) : NAN);
        blocks.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace

TEST(HandOverStress, AudioThreadSeesWholeProgramsOnly)
{
    TemporaryHome home;
    FakeHost host;
    using UniformFactory = BasicTestFactory<UniformityEngine>;
    auto* factory = new UniformFactory;
    createPlugin(factory);
    Vst2Plugin* plugin = createEffectInstance(factory, &FakeHost::callback);
    AEffect* effect = plugin->getAeffect();
    TestCore& core = factory->core();

    // Chunks of programs that hold one value everywhere, made before the threads start.
    std::vector<std::string> chunks;
    for (int k = 0; k < 8; ++k) {
        std::unique_ptr<Program> program = core.getProgramFactory().makeDefaultProgram();
        for (size_t i = 0; i < program->getNumValues(); ++i)
            program->setValue(i, float(k) / 8.0f);
        program->setName("Uniform " + std::to_string(k));
        chunks.push_back(core.getProgramFactory().programToYaml(program.get()));
    }
    ASSERT_EQ(effect->dispatcher(effect, effSetChunk, 0, VstIntPtr(chunks[0].size()), chunks[0].data(), 0), 1);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);

    std::atomic<bool> stop { false };
    std::vector<float> peaks;
    std::atomic<int> blocks { 0 };
    std::thread audio(renderUntil, effect, std::cref(stop), std::ref(peaks), std::ref(blocks));
    const StressClock clock;
    UniformityEngine& engine = factory->engine;
    int changes = 0;
    while (clock.running(changes > 10 && engine.blocks.load() > 100 && engine.midiMessages.load() > 0)) {
        std::string& chunk = chunks[size_t(changes) % chunks.size()];
        EXPECT_EQ(effect->dispatcher(effect, effSetChunk, changes % 2, VstIntPtr(chunk.size()), chunk.data(), 0), 1);
        core.selectProgram(size_t(changes) % 5);
        ++changes;
    }
    stop = true;
    audio.join();
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0);

    EXPECT_EQ(engine.mixedBlocks.load(), 0);
    EXPECT_GT(engine.blocks.load(), 100);
    EXPECT_GT(changes, 10);
    EXPECT_GT(engine.midiMessages.load(), 0);
    // After the last change the engine holds exactly the current program.
    for (int32_t i = 0; i < NUM_PARAMS; ++i)
        ASSERT_EQ(engine.values[size_t(i)], effect->getParameter(effect, i)) << i;
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
}

TEST(HandOverStress, ProductSurvivesAutomationProgramsAndChunksWhileRendering)
{
    TemporaryHome home;
    FakeHost host;
    AEffect* effect = createEffect(&FakeHost::callback);
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);
    auto* plugin = static_cast<Vst2Plugin*>(AudioEffect::fromAeffect(effect));

    void* data = nullptr;
    const VstIntPtr size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0);
    const std::string initial(static_cast<const char*>(data), size_t(size));

    std::atomic<bool> stop { false };
    std::vector<float> peaks;
    std::atomic<int> blocks { 0 };
    std::thread audio(renderUntil, effect, std::cref(stop), std::ref(peaks), std::ref(blocks));
    std::mt19937 random(7);
    const StressClock clock;
    int rounds = 0;
    float lastValue = 0.0f;
    while (clock.running(rounds > 100 && blocks.load() > 100)) {
        lastValue = float(random() % 1000) / 1000.0f;
        effect->setParameter(effect, VstInt32(random() % 133), lastValue);
        if (rounds % 8 == 0) {
            std::string chunk = initial;
            effect->dispatcher(effect, effSetChunk, rounds % 2, VstIntPtr(chunk.size()), chunk.data(), 0);
        }
        if (rounds % 8 == 4)
            plugin->getCore()->selectProgram(size_t(rounds / 8) % 3);
        if (rounds % 16 == 0)
            effect->dispatcher(effect, effGetChunk, 1, 0, &data, 0);
        ++rounds;
    }
    effect->setParameter(effect, 40, lastValue);
    stop = true;
    audio.join();

    EXPECT_GT(rounds, 100);
    EXPECT_GT(peaks.size(), 100u);
    for (float peak : peaks)
        ASSERT_TRUE(std::isfinite(peak));
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 40), lastValue);
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
}

namespace {

// The Init document under another name, taken from an instance of its own.
std::vector<std::string> presetDocuments(const std::vector<std::string>& names)
{
    FakeHost host;
    AEffect* effect = createEffect(&FakeHost::callback);
    void* data = nullptr;
    const VstIntPtr size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0);
    const std::string init(static_cast<const char*>(data), size_t(size));
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
    std::vector<std::string> documents;
    for (const std::string& name : names) {
        std::string document = init;
        const size_t at = document.find("  name: Init");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            document.replace(at, 12, "  name: " + name);
        documents.push_back(document);
    }
    return documents;
}

// As a host's audio thread: automation, then the block. The last value it
// sent to parameter 40 is kept for the check after the run.
void automateAndRender(AEffect* effect, const std::atomic<bool>& stop, std::atomic<int>& blocks, float& last40)
{
    std::vector<float> left(BLOCK), right(BLOCK);
    float* outputs[] = { left.data(), right.data() };
    BlockEvents events;
    std::mt19937 random(11);
    while (!stop.load(std::memory_order_relaxed)) {
        for (int i = 0; i < 4; ++i) {
            const VstInt32 index = VstInt32(random() % 133);
            const float value = float(random() % 1000) / 1000.0f;
            effect->setParameter(effect, index, value);
        }
        last40 = float(random() % 1000) / 1000.0f;
        effect->setParameter(effect, 40, last40);
        effect->dispatcher(effect, effProcessEvents, 0, 0, events.get(), 0);
        effect->processReplacing(effect, nullptr, outputs, BLOCK);
        blocks.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace

TEST(HandOverStress, HostAutomationOnTheAudioThreadBesideMainThreadReads)
{
    TemporaryHome home;
    const std::vector<std::string> names = { "Pad A", "Pad B", "Pad C" };
    const std::vector<std::string> documents = presetDocuments(names);
    for (size_t i = 0; i < names.size(); ++i)
        home.writeFactoryPreset("Pads/" + names[i] + ".yaml", documents[i]);

    FakeHost host;
    AEffect* effect = createEffect(&FakeHost::callback);
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);
    PluginCore& core = *static_cast<Vst2Plugin*>(AudioEffect::fromAeffect(effect))->getCore();
    PresetManager& presets = core.getPresetManager();
    ASSERT_EQ(presets.getProgramsInCategory("Pads").size(), names.size());

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    float last40 = 0.0f;
    std::thread audio(automateAndRender, effect, std::cref(stop), std::ref(blocks), std::ref(last40));

    const StressClock clock;
    int rounds = 0;
    size_t chunksRead = 0;
    float lowest = 1.0f, highest = 0.0f;
    bool allFinite = true;
    while (clock.running(rounds > 20 && blocks.load() > 100)) {
        void* data = nullptr;
        const VstIntPtr size = effect->dispatcher(effect, effGetChunk, rounds % 2, 0, &data, 0);
        chunksRead += size > 0 && data != nullptr;
        for (VstInt32 i = 0; i < 133; ++i) {
            const float value = effect->getParameter(effect, i);
            allFinite = allFinite && std::isfinite(value);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        switch (rounds % 4) {
        case 0: // the tool bar's program menu, within the category
            core.selectProgram(size_t(rounds / 4) % names.size());
            break;
        case 1: { // compare: the initial values shown, then the edits again
            Program& program = core.getCurrentProgram();
            program.setValueType(VALUE_INITIAL);
            core.refreshParameters();
            program.setValueType(VALUE_CURRENT);
            core.refreshParameters();
            break;
        }
        case 2: { // the save dialog's copy of the edited program, and the category menu
            const std::unique_ptr<Program> copy = presets.newUserProgramFromCurrent("Copy");
            allFinite = allFinite && copy->getNumValues() == 133u && copy->isModified();
            presets.selectProgram(0, size_t(rounds / 4) % names.size());
            core.applyProgram(core.getCurrentProgram(), APPLY_PROGRAM_SELECTED);
            break;
        }
        default: // a project saved and restored now and then
            if (rounds % 64 == 3) {
                std::string chunk = documents[0];
                EXPECT_EQ(effect->dispatcher(effect, effSetChunk, 0, VstIntPtr(chunk.size()), chunk.data(), 0), 1);
                presets.selectProgram(0, 0);
            }
            break;
        }
        ++rounds;
    }
    // One whole round of automation after the last revert, so the last value
    // sent to 40 is the program's.
    const int blocksAtEnd = blocks.load();
    while (blocks.load() < blocksAtEnd + 2)
        std::this_thread::yield();
    stop = true;
    audio.join();

    EXPECT_GT(blocks.load(), 100);
    EXPECT_GT(rounds, 20);
    EXPECT_EQ(chunksRead, size_t(rounds));
    // Every value read was a whole value some thread had written: presets
    // and automation all lie in 0..1.
    EXPECT_TRUE(allFinite);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // The audio thread's last automation is the current program's edit.
    EXPECT_EQ(effect->getParameter(effect, 40), last40);
    EXPECT_TRUE(core.getCurrentProgram().isModified());
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
}
