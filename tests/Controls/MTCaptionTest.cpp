// The box that stands in for the microtuning editor: its frame and two
// lines where the caption's size puts them, in the theme's colours.
#include "Controls/CMTCaption.h"
#include "tests/Controls/ControlTestRig.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using ControlTest::ControlTestRig;

TEST(MTCaption, DrawsItsFrameAndTwoLines)
{
    for (const char* theme : {"clear go grey shade", "night copper"}) {
        SCOPED_TRACE(theme);
        ControlTestRig rig(220, 110);
        ASSERT_TRUE(rig.selectTheme(theme));
        const ControlColourBlock& colours = rig.handler.controlColours;
        // e = 2: the outline at 34..186 x 34..76.
        auto* caption = rig.add(new CMTCaption(CRect(10, 10, 210, 100), &colours));
        rig.render();
        rig.writePNG(std::string("microtuning-caption-") + theme + ".png");
        EXPECT_EQ(rig.pixel(34, 50), colours.highlightFrame);
        EXPECT_EQ(rig.pixel(185, 50), colours.highlightFrame);
        EXPECT_EQ(rig.pixel(100, 34), colours.highlightFrame);
        const int first = rig.count(CRect(40, 12, 180, 50), colours.sliderTrackFront, 40);
        EXPECT_GT(first, 10);
        EXPECT_GT(rig.count(CRect(40, 52, 180, 98), colours.sliderTrackFront, 40), 10);
        caption->setLines("MTS-ESP is", "connected.");
        EXPECT_TRUE(caption->isDirty());
        rig.frame->invalid();
        rig.render();
        EXPECT_NE(rig.count(CRect(40, 12, 180, 50), colours.sliderTrackFront, 40), first);
        EXPECT_STREQ(caption->getLine2(), "connected.");
    }
}
