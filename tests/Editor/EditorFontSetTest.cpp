/*
 * Checks that the fonts a set hands out take their size from the zoom factor, and that views stay
 * in step with them. A view is given the set's font object itself, so a new scale has to reach it
 * without a second setFont. Reference counts then show who still holds a font once the set is
 * gone.
 */
#include "Editor/EditorFontSet.h"

#include "Sdk/vstgui/CParamDisplay.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

TEST(EditorFontSet, SizesFollowTheZoomFactorInSinglePrecision)
{
    EditorFontSet fonts("Rirez");
    EXPECT_EQ(fonts.getFont()->getSize(), 14.0);
    EXPECT_EQ(fonts.getAltFont()->getSize(), 14.0);
    EXPECT_EQ(fonts.getLargeFont()->getSize(), 16.0);
    EXPECT_EQ(fonts.getFont()->getName(), "Rirez");
    EXPECT_EQ(fonts.getLargeFont()->getStyle(), kNormalFace);

    struct Case {
        float scale;
        float font, large;
    };
    for (const Case& c : {Case{1.22f, 17.08f, 19.52f}, Case{0.89f, 12.46f, 14.24f}, Case{1.98f, 27.72f, 31.68f}}) {
        SCOPED_TRACE(c.scale);
        fonts.setScale(c.scale);
        // The product is rounded to float and only then widened. For 1.22f a product taken in
        // double keeps extra digits, so this exact comparison would fail.
        EXPECT_EQ(fonts.getFont()->getSize(), static_cast<double>(c.scale * 14.0f));
        EXPECT_FLOAT_EQ(static_cast<float>(fonts.getFont()->getSize()), c.font);
        EXPECT_FLOAT_EQ(static_cast<float>(fonts.getAltFont()->getSize()), c.font);
        EXPECT_FLOAT_EQ(static_cast<float>(fonts.getLargeFont()->getSize()), c.large);
    }
}

TEST(EditorFontSet, ViewsSharingAFontFollowAResize)
{
    EditorFontSet fonts("Rirez");
    auto first = owned(new CParamDisplay(CRect(0, 0, 10, 10)));
    auto second = owned(new CParamDisplay(CRect(0, 0, 10, 10)));
    first->setFont(fonts.getFont());
    second->setFont(fonts.getFont());
    EXPECT_EQ(first->getFont(), second->getFont());
    fonts.setScale(1.4f);
    // The result is dropped and no view gets a new font, so the size checked next must arrive
    // through the object the views already hold.
    fonts.getFont();
    EXPECT_EQ(first->getFont()->getSize(), static_cast<double>(1.4f * 14.0f));
    EXPECT_EQ(second->getFont()->getSize(), first->getFont()->getSize());
}

TEST(EditorFontSet, AViewOutlivingTheSetKeepsItsFont)
{
    auto view = owned(new CParamDisplay(CRect(0, 0, 10, 10)));
    {
        EditorFontSet fonts("Rirez");
        view->setFont(fonts.getLargeFont());
        // One reference belongs to the set and one to the view; the set's goes at the end of this
        // block.
        EXPECT_EQ(view->getFont()->getNbReference(), 2);
    }
    EXPECT_EQ(view->getFont()->getNbReference(), 1);
    EXPECT_EQ(view->getFont()->getSize(), 16.0);
}
