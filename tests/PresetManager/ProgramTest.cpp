/*
 * Pins down how a program keeps two sets of values, the initial one and the current one, with one
 * of them active for reading. Setting a value fills both sets, while setting a current value is an
 * edit that can raise the modified flag. Reverting and saving copy one set over the other, in
 * opposite directions.
 */
#include "Frameworks/PresetManager/Program.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Program, StartsWithZerosTheCurrentSetActiveAndUnmodified)
{
    const Program program(3, true);
    EXPECT_EQ(program.getNumValues(), 3u);
    EXPECT_EQ(program.getValue(2), 0.0f);
    EXPECT_TRUE(program.isCurrentActive());
    EXPECT_FALSE(program.isModified());
    EXPECT_TRUE(program.isFactory());
    EXPECT_TRUE(program.hasNoFilePath());
}

TEST(Program, AnEditThatDiffersMarksItModifiedAndTheFlagStays)
{
    Program program(2, false);
    program.setValue(0, 0.5f);
    program.setCurrentValue(0, 0.5f);
    EXPECT_FALSE(program.isModified());
    program.setCurrentValue(0, 0.7f);
    EXPECT_TRUE(program.isModified());
    // Going back to the initial value does not clear the flag, as it is not recomputed from the
    // sets.
    program.setCurrentValue(0, 0.5f);
    EXPECT_TRUE(program.isModified());
    EXPECT_EQ(program.getValue(0, VALUE_INITIAL), 0.5f);
}

TEST(Program, ANaNIsNeverAnEdit)
{
    Program program(1, false);
    // NaN compares unequal to everything, so a plain != would count it as an edit; it is stored
    // but leaves the flag alone.
    program.setCurrentValue(0, NAN);
    EXPECT_FALSE(program.isModified());
    EXPECT_TRUE(std::isnan(program.getValue(0)));
}

TEST(Program, ValuesAreKeptAsGiven)
{
    Program program(1, false);
    program.setValue(0, 2.5f);
    EXPECT_EQ(program.getValue(0), 2.5f);
    program.setCurrentValue(0, -3.0f);
    EXPECT_EQ(program.getValue(0), -3.0f);
}

TEST(Program, CompareShowsTheInitialSetAndRevertDropsTheEdits)
{
    Program program(1, false);
    program.setValue(0, 0.2f);
    program.setCurrentValue(0, 0.9f);
    program.setValueType(VALUE_INITIAL);
    EXPECT_EQ(program.getValue(0), 0.2f);
    EXPECT_FALSE(program.isCurrentActive());
    program.setValueType(VALUE_CURRENT);
    EXPECT_EQ(program.getValue(0), 0.9f);

    program.revert();
    EXPECT_EQ(program.getValue(0), 0.2f);
    EXPECT_FALSE(program.isModified());
}

TEST(Program, SavingMakesTheEditsTheInitialValues)
{
    Program program(1, false);
    program.setCurrentValue(0, 0.9f);
    // Clearing the flag also copies 0.9 into the initial set, so the revert below has nothing to
    // undo.
    program.setModified(false);
    program.revert();
    EXPECT_EQ(program.getValue(0), 0.9f);

    program.setModified(true);
    EXPECT_TRUE(program.isModified());
}

TEST(Program, ACopyReadsTheSameKindOfSetAsItsSource)
{
    Program source(1, true);
    source.setValue(0, 0.2f);
    source.setCurrentValue(0, 0.9f);
    source.setName("Lead");
    source.setFilePath("/p/Lead.yaml");
    source.setValueType(VALUE_INITIAL);

    // The copy has to select the active set among its own two; pointing at the source's set would
    // let edits reach back.
    Program copy(source);
    EXPECT_EQ(copy.getValue(0), 0.2f);
    EXPECT_FALSE(copy.isCurrentActive());
    EXPECT_TRUE(copy.isModified());
    EXPECT_EQ(copy.getName(), "Lead");
    EXPECT_EQ(copy.getFilePath(), "/p/Lead.yaml");
    // The copy's sets are its own.
    copy.setValueType(VALUE_CURRENT);
    copy.setCurrentValue(0, 0.4f);
    EXPECT_EQ(source.getValue(0, VALUE_CURRENT), 0.9f);
}

TEST(ProgramDeathTest, AnUnknownValueSetIsAnInvariantFailure)
{
    Program program(1, false);
    EXPECT_DEATH(program.setValueType(2), "valueType == VALUE_INITIAL \\|\\| valueType == VALUE_CURRENT.*Frameworks/PresetManager/Program,");
}
