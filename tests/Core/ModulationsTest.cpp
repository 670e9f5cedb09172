/*
 * Builds a small modulation matrix and checks how sources are routed to targets. Sources and
 * targets are added by consecutive ids, each source then gets its allowed targets, and finalise
 * comes last. Selection works by position in a source's own list, while values are read back by
 * target id, so the tests keep translating between the two. Broken preconditions are expected to
 * end the process, which the death tests check in a child process.
 */
#include "Frameworks/Core/Modulations.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// The product's routes.
class ModulationMatrix : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* sources[] = { "None", "Lfo1", "ModWheel", "Aftertouch", "KeyTrack" };
        for (uint64_t id = 0; id < 5; ++id)
            matrix.addSource(id, sources[id]);
        const char* targets[] = { "off", "harmonics", "noise", "amplitude", "st/sm", "fdbk amnt", "BR Hz",
            "LFO depth", "LFO speed", "pitch", "pan", "filter" };
        for (uint64_t id = 0; id < 12; ++id)
            matrix.addTarget(id, targets[id]);
        // The order here is the order positions refer to: 9 (pitch) comes fourth, ahead of 3.
        // Sources 0 and 4 get no list at all.
        for (uint64_t target : { 0, 1, 2, 9, 3, 4, 5, 6, 10, 11 })
            matrix.addAllowedTarget(1, target);
        for (uint64_t target : { 0, 1, 2, 5, 7, 11 })
            matrix.addAllowedTarget(2, target);
        for (uint64_t target : { 0, 1, 2, 9, 3, 5, 7 })
            matrix.addAllowedTarget(3, target);
        matrix.finalise();
    }
    Modulations matrix;
};

} // namespace

TEST_F(ModulationMatrix, AllowedTargetsKeepTheirDeclaredOrder)
{
    EXPECT_EQ(matrix.getAllowedTargetNames(1),
        (Names { "off", "harmonics", "noise", "pitch", "amplitude", "st/sm", "fdbk amnt", "BR Hz", "pan", "filter" }));
    EXPECT_TRUE(matrix.getAllowedTargetNames(0).empty());
    EXPECT_TRUE(matrix.getAllowedTargetNames(4).empty());
}

TEST_F(ModulationMatrix, SelectionIsByPositionInTheAllowedList)
{
    EXPECT_EQ(matrix.getCurrentTarget(2), 0u);
    // Source 2 allows { 0, 1, 2, 5, 7, 11 }, so position 4 is target 7. Before any selection the
    // first entry, 0, is current.
    matrix.selectTarget(2, 4);
    EXPECT_EQ(matrix.getCurrentTarget(2), 7u);
}

TEST_F(ModulationMatrix, SourceValueLandsInTheSelectedCellOnly)
{
    matrix.selectTarget(3, 3); // pitch
    matrix.setSourceValue(3, 0.25f);
    // Position 3 in source 3's list is target 9. Cells that were not written read as 1.
    for (uint64_t target = 0; target < 12; ++target)
        EXPECT_FLOAT_EQ(matrix.getModulation(3, target), target == 9 ? 0.25f : 1.0f) << target;
    // A new selection leaves the old cell at its last value.
    matrix.selectTarget(3, 1);
    matrix.setSourceValue(3, 0.5f);
    EXPECT_FLOAT_EQ(matrix.getModulation(3, 9), 0.25f);
    EXPECT_FLOAT_EQ(matrix.getModulation(3, 1), 0.5f);
}

TEST_F(ModulationMatrix, SelectingBeyondTheListFailsTheAssertion)
{
    // Source 2 has six entries, so 6 is the first position past the end. Source 0 has none, so
    // even position 0 fails, and source 5 fails the earlier check on the id itself.
    EXPECT_DEATH(matrix.selectTarget(2, 6), "targetIndexInMap < m_allowedTargets.size\\(\\).*Frameworks/Core/Modulations,");
    EXPECT_DEATH(matrix.selectTarget(0, 0), "targetIndexInMap < m_allowedTargets.size\\(\\)");
    EXPECT_DEATH(matrix.selectTarget(5, 0), "sourceId < m_maps.size\\(\\)");
}

TEST(ModulationSetUp, IdsMustComeInOrder)
{
    Modulations matrix;
    for (uint64_t id = 0; id < 3; ++id)
        matrix.addTarget(id, "t");
    // Ids 0 to 2 are taken, so 3 would be next and 5 leaves a gap. For sources nothing is added
    // yet, so the first id has to be 0.
    EXPECT_DEATH(matrix.addTarget(5, "x"), "m_targets.size\\(\\) - 1 == id");
    EXPECT_DEATH(matrix.addSource(1, "x"), "m_sources.size\\(\\) - 1 == id");
}

TEST(ModulationSetUp, FinaliseNeedsSourcesAndTargets)
{
    Modulations matrix;
    matrix.addSource(0, "None");
    EXPECT_DEATH(matrix.finalise(), "!m_sources.empty\\(\\) && !m_targets.empty\\(\\)");
    matrix.addTarget(0, "off");
    // Target 0 is the one target there is, so id 1 is just out of range.
    EXPECT_DEATH(matrix.addAllowedTarget(0, 1), "targetId < m_targets.size\\(\\)");
}
