/*
 * Checks the parameter table that VstSynth fills in through defineParameters by reading it back
 * through the Parameters accessors. The fixture builds a new engine and a new table for each test,
 * so the table tests share no state. They go from rules that hold for each of the 133 entries,
 * through sampled rows, to the whole set of units and names. The last test leaves the table aside
 * and drives the engine itself.
 */
#include "Frameworks/Core/Parameters.h"
#include "source/VstSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

class ParameterTable : public ::testing::Test {
protected:
    // Runs defineParameters without initState: the table can be read from an engine that was never
    // initialised.
    void SetUp() override { engine->defineParameters(parameters); }

    std::unique_ptr<VstSynth> engine = std::make_unique<VstSynth>(nullptr, nullptr, nullptr);
    Parameters parameters;
};

struct Expected {
    size_t index;
    const char* name;
    const char* unit;
    float defaultValue;
};

} // namespace

TEST_F(ParameterTable, HoldsAll133InIndexOrder)
{
    // Fatal on a mismatch, since the loop below would otherwise ask for definitions that may not
    // exist.
    ASSERT_EQ(parameters.getNumParameters(), 133u);
    for (size_t i = 0; i < 133; ++i) {
        const ParameterDefinition& definition = parameters.getDefinition(i);
        EXPECT_EQ(definition.id, i);
        EXPECT_EQ(definition.minValue, 0.0f);
        EXPECT_EQ(definition.maxValue, 1.0f);
        EXPECT_FALSE(definition.labelFromDsp);
        EXPECT_EQ(parameters.getShortName(i), parameters.getName(i));
        EXPECT_TRUE(definition.defaultValue >= 0.0f && definition.defaultValue <= 1.0f) << i;
    }
}

TEST_F(ParameterTable, SampledEntriesMatchTheTable)
{
    // Indices 57 and 59 share the name Releasef and differ in their default, 0.5 against 0.98, so
    // the index is what identifies a parameter, not the name.
    const Expected cases[] = {
        { 0, "Wave", "", 0.5f }, { 1, "Harmonics", "", 0.0f }, { 9, "Velosens", "", 1.0f },
        { 12, "Speed1", "Hz", 0.5f }, { 13, "Range1", "ms", 0.5f }, { 14, "Lag1", "", 0.5f },
        { 18, "Lag2", "", 0.5f }, { 22, "Lag3", "", 0.5f }, { 24, "Stereo", "%", 0.5f },
        { 27, "FdBkAmount", "%", 0.5f }, { 35, "EQLPHz", "", 1.0f }, { 36, "EQBRHz", "", 0.25f },
        { 57, "Releasef", "", 0.5f }, { 59, "Releasef", "", 0.98f }, { 77, "Env Time1", "", 0.0f },
        { 82, "Burst Reso Filter", "", 0.0f }, { 86, "unused", "", 0.0f }, { 97, "DelayTime1", "", 0.4f },
        { 98, "DelayTime2", "", 0.4f }, { 101, "Feedback Echo", "", 0.1f }, { 104, "L <> R", "", 0.0f },
        { 110, "C", "", 0.5f }, { 111, "C#", "", 0.5f }, { 121, "B", "", 0.5f },
        { 122, "D time AT", "", 0.5f }, { 124, "FM Wave 1", "", 0.09090909f }, { 126, "FM mod #", "", 1.0f },
        { 132, "Matrix 8va Shift", "", 0.0f },
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.index);
        EXPECT_EQ(parameters.getName(expected.index), expected.name);
        EXPECT_EQ(parameters.getUnit(expected.index), expected.unit);
        EXPECT_NEAR(parameters.getDefaultValue(expected.index), expected.defaultValue, 1e-7f);
    }
}

TEST_F(ParameterTable, OnlyTheUnitParametersCarryALabel)
{
    // Checked in both directions: a listed index without a unit fails, and so does a unit on an
    // index that is not listed.
    const std::set<size_t> withUnit { 12, 13, 16, 17, 20, 21, 24, 27 };
    for (size_t i = 0; i < 133; ++i)
        EXPECT_EQ(parameters.hasLabel(i), withUnit.count(i) == 1) << i;
}

TEST_F(ParameterTable, NamesAreUniqueExceptTheTwoReleasef)
{
    // A multiset keeps duplicates, so count gives how many parameters carry a name; a set would
    // hide the second one.
    std::multiset<std::string> names;
    for (size_t i = 0; i < 133; ++i)
        names.insert(parameters.getName(i));
    for (const std::string& name : names)
        EXPECT_EQ(names.count(name), name == "Releasef" ? 2u : 1u) << name;
}

TEST(EngineValues, TheUnusedParameterIsStoredLikeAnyOther)
{
    auto engine = std::make_unique<VstSynth>(nullptr, nullptr, nullptr);
    engine->initState();
    // 0.75 differs from the table's default of 0 for index 86, so reading it back shows that the
    // write was stored.
    engine->setParameter(86, 0.75f);
    EXPECT_FLOAT_EQ(engine->getParameter(86), 0.75f);
}
