/*
 * Supplies test doubles that count and store the calls that reach them, so a test can act as the
 * host and then read what arrived at the engine and the editor. The factory holds the engine by
 * value and creates the core on first request; the core holds the editor by value and is deleted
 * with the factory, so deleting the factory ends all of them. The engine can also call back into
 * the core, which is how a rate change gets the program applied again.
 */
#pragma once
// A plug-in core on a recording engine and a recording editor, built the way
// the product builds its own, for tests of the framework's routing.

#include "Frameworks/Core/DspEngine.h"
#include "Frameworks/Core/DspToPluginCoreInterface.h"
#include "Frameworks/Core/EditorCore.h"
#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Core/PluginCore.h"
#include "Frameworks/Core/PluginFactory.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace testing_instance {

constexpr int32_t NUM_PARAMS = 133;

// Records what reaches the engine; its value text can be set per test.
class RecordingEngine : public DspEngine {
public:
    void defineParameters(Parameters& parameters) override
    {
        for (int32_t i = 0; i < NUM_PARAMS; ++i) {
            // A single entry with a unit lets value texts be tested both with and without one.
            if (i == 12)
                parameters.addParameterWithUnit(uint64_t(i), "Delay", "ms");
            else
                parameters.addParameter(uint64_t(i), "P" + std::to_string(i), 0.25f);
        }
    }
    void init() override { ++inits; }
    void resume() override { ++resumes; }
    void suspend() override { ++suspends; }
    void onProgramChange(const Program&, ApplyMode mode) override { programChanges.push_back(mode); }
    void setParameter(size_t index, float value) override
    {
        // at() throws on an index past 132, so a bad index that gets through the core surfaces as
        // an exception instead of a write outside the vector.
        values.at(index) = value;
        ++valuesReceived;
    }
    void getParameterLabel(size_t, char* text, size_t) override { text[0] = '\0'; }
    void getParameterDisplay(size_t, char* text, size_t maxLen) override
    {
        // Cuts the text to maxLen - 1 characters and terminates it, so a long display cannot
        // overrun the caller's buffer.
        std::snprintf(text, maxLen, "%s", display.c_str());
    }
    void process(float**, float** outputs, int32_t sampleFrames) override
    {
        // The conditional yields one of the two counters itself, so a block is counted in exactly
        // one of them.
        ++(m_inTimedProcess ? timedBlocks : untimedBlocks);
        for (int32_t i = 0; i < sampleFrames; ++i)
            outputs[0][i] = outputs[1][i] = 0.0f;
    }
    void eventsReceived(const VstEvents*) override {}
    void midiMessage(uint8_t, uint8_t, uint8_t) override {}
    void noteOnOff(int, int, bool) override {}
    float getParameter(size_t index) override { return values.at(index); }
    void sampleRateChanged(double) override
    {
        // Without a connected core there is no program to apply again, and the rate change does
        // nothing here.
        if (m_dspToPlugin)
            m_dspToPlugin->reapplyProgramToDsp();
    }

    int inits = 0, resumes = 0, suspends = 0;
    int timedBlocks = 0, untimedBlocks = 0;
    std::vector<ApplyMode> programChanges;
    // -1 lies outside the 0 to 1 range of the parameters, so an entry still at -1 has never been
    // sent.
    std::vector<float> values = std::vector<float>(NUM_PARAMS, -1.0f);
    int valuesReceived = 0;
    std::string display = "0.5";
};

class RecordingEditor : public EditorCore {
public:
    bool open(void* parent) override
    {
        openedWith = parent;
        return true;
    }
    void close() override { ++closes; }
    void idle() override { ++idles; }
    void setParameter(size_t index, float value) override { values.push_back({ index, value }); }
    void programChanged(size_t category, size_t program) override { menus.push_back({ category, program }); }
    void dspNotification(intptr_t, intptr_t, intptr_t) override {}
    int32_t getWidth() override { return 1111; }
    int32_t getHeight() override { return 725; }

    std::vector<std::pair<size_t, float>> values;
    std::vector<std::pair<size_t, size_t>> menus;
    void* openedWith = nullptr;
    int closes = 0, idles = 0;
};

class TestCore : public PluginCore {
public:
    using PluginCore::PluginCore;
    void processCommand(int32_t, int32_t) override {}
    EditorCore* getEditor() override { return &editor; }
    RecordingEditor editor;
};

// Engine has to derive from DspEngine and be default-constructible, as it is a plain member whose
// address getDsp returns.
template <typename Engine>
class BasicTestFactory : public PluginFactory {
public:
    BasicTestFactory()
    {
        pp.numPrograms = 1;
        pp.numParams = NUM_PARAMS;
        pp.numOutputs = 2;
        pp.effectName = "Test by Us";
        pp.productName = "Test";
        pp.version = "1.0";
        pp.productCode = "TST";
        pp.isSynth = true;
    }
    // The body runs before the members are destroyed, so the core goes before the engine it points
    // to. Deleting a null core, when none was requested, does nothing.
    ~BasicTestFactory() override { delete m_core; }
    DspEngine* getDsp() override { return &engine; }
    PluginCore* getPluginCore() override
    {
        if (!m_core)
            m_core = new TestCore(&pp, &parameters, &engine);
        return m_core;
    }
    // Creates the core if there is none yet. The downcast holds as long as no subclass overrides
    // getPluginCore to return another type.
    TestCore& core() { return *static_cast<TestCore*>(getPluginCore()); }

    Engine engine;

private:
    TestCore* m_core = nullptr;
};

using TestFactory = BasicTestFactory<RecordingEngine>;

} // namespace testing_instance
