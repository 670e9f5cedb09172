/*
 * Registers parameters and checks the defaults, names, units and labels that come back. Ids double
 * as positions in the definition list, so they must be added in order from 0; a gap or a repeat
 * ends the process. The add calls return a reference to the stored definition, through which the
 * tests set optional fields.
 */
#include "Frameworks/Core/Parameters.h"

#include <gtest/gtest.h>

namespace {

// Takes ids 0 to count - 1, so the next id accepted is count.
void fillIds(Parameters& parameters, int count)
{
    for (int id = 0; id < count; ++id)
        parameters.addParameter(uint64_t(id), "P" + std::to_string(id), 0.0f);
}

} // namespace

TEST(Parameters, AddedWithoutUnitKeepsItsDefaultAndHasNoLabel)
{
    Parameters parameters;
    const ParameterDefinition& definition = parameters.addParameter(0, "Cutoff", 0.75f);
    EXPECT_EQ(definition.id, 0u);
    EXPECT_FLOAT_EQ(parameters.getDefaultValue(0), 0.75f);
    EXPECT_EQ(parameters.getUnit(0), "");
    EXPECT_FALSE(parameters.hasLabel(0));
    EXPECT_FALSE(parameters.isLabelFromDsp(0));
    EXPECT_FLOAT_EQ(definition.minValue, 0.0f);
    EXPECT_FLOAT_EQ(definition.maxValue, 1.0f);
}

TEST(Parameters, AddedWithUnitStartsInTheMiddleAndHasALabel)
{
    Parameters parameters;
    parameters.addParameterWithUnit(0, "Delay", "ms");
    EXPECT_FLOAT_EQ(parameters.getDefaultValue(0), 0.5f);
    EXPECT_EQ(parameters.getUnit(0), "ms");
    EXPECT_TRUE(parameters.hasLabel(0));
}

TEST(Parameters, ShortNameIsTheNameUnlessSet)
{
    Parameters parameters;
    parameters.addParameter(0, "Releasef", 0.0f);
    ParameterDefinition& second = parameters.addParameter(1, "Long Name", 0.0f);
    EXPECT_EQ(parameters.getShortName(0), "Releasef");
    // Writing through the returned reference changes the stored definition; the full name stays as
    // it was.
    second.shortName = "LN";
    EXPECT_EQ(parameters.getShortName(1), "LN");
    EXPECT_EQ(parameters.getName(1), "Long Name");
}

TEST(Parameters, LabelFromEngineCountsAsLabel)
{
    Parameters parameters;
    // The parameter has no unit, so the flag alone must make hasLabel true.
    parameters.addParameter(0, "Mode", 0.0f).labelFromDsp = true;
    EXPECT_TRUE(parameters.hasLabel(0));
}

TEST(Parameters, NextIdInOrderIsAccepted)
{
    Parameters parameters;
    fillIds(parameters, 4);
    parameters.addParameter(4, "P4", 0.0f);
    EXPECT_EQ(parameters.getNumParameters(), 5u);
    EXPECT_EQ(parameters.getDefinition(4).id, 4u);
}

TEST(ParametersDeathTest, IdOutOfOrderFailsTheAssertion)
{
    Parameters parameters;
    fillIds(parameters, 4);
    // With ids 0 to 3 taken, 5 skips one and 3 repeats one. Each statement runs in a child
    // process, so the first failure leaves this object unchanged for the second.
    EXPECT_DEATH(parameters.addParameter(5, "P5", 0.0f),
        "m_definitions.size\\(\\) - 1 == id.*Frameworks/Core/Parameters,");
    EXPECT_DEATH(parameters.addParameterWithUnit(3, "P3", "Hz"), "m_definitions.size\\(\\) - 1 == id");
}
