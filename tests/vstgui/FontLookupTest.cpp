#include "Sdk/vstgui/CDrawContext.h"
#include "Sdk/vstgui/CFontDesc.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

const std::string serifFile = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";
const std::string sansFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

std::string fileOf(const char* family, int32_t style = kNormalFace)
{
    auto font = owned(new CFontDesc(family, 14, style));
    CairoFont* platform = font->getPlatformFont();
    return platform ? platform->getFontFile() : std::string();
}

int inkedPixels(CFontDesc& font)
{
    auto context = COffscreenContext::create(nullptr, 120, 40);
    context->setFillColor(kWhiteCColor);
    context->drawRect(CRect(0, 0, 120, 40), kDrawFilled);
    context->setFont(&font);
    context->setFontColor(kBlackCColor);
    context->drawString("Quorin", CPoint(4, 30));
    int count = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            count += GuiTest::pixelAt(*context->getBitmap()->getPlatformBitmap(), x, y).red < 128 ? 1 : 0;
    return count;
}

} // namespace

// fontconfig matches family names without case and by the family a file
// declares inside, so a registered name must not go through it.
TEST(FontLookup, ARegisteredFamilyNameResolvesToItsOwnFile)
{
    ASSERT_EQ(FontRegistry::familyOfFontFile(serifFile.c_str()), "Liberation Serif");
    ASSERT_EQ(fileOf("Liberation Sans"), sansFile) << "the system's own match, before any registration";

    // A name the file does not declare, and a name fontconfig gives another file.
    FontRegistry::setFamilyFile("Quorin Probe Face", serifFile.c_str());
    FontRegistry::setFamilyFile("Liberation Sans", serifFile.c_str());
    for (const char* family : {"Quorin Probe Face", "Liberation Sans"}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(fileOf(family), serifFile);
        EXPECT_EQ(fileOf(family, kBoldFace), serifFile) << "a bold request keeps the registered file";
        EXPECT_EQ(FontRegistry::resolveFontFile(family), serifFile);
        auto font = owned(new CFontDesc(family, 20));
        ASSERT_NE(font->getPlatformFont(), nullptr);
        EXPECT_EQ(font->getPlatformFont()->getResolvedFamily(), family);
        EXPECT_GT(font->getPlatformFont()->getAscent(), 10.0);
        EXPECT_GT(inkedPixels(*font), 40);
    }
    // Bold from a regular file is drawn heavier, not as the same face.
    auto regular = owned(new CFontDesc("Quorin Probe Face", 20, kNormalFace));
    auto bold = owned(new CFontDesc("Quorin Probe Face", 20, kBoldFace));
    EXPECT_GT(inkedPixels(*bold), inkedPixels(*regular));

    // Names compare exactly.
    EXPECT_NE(fileOf("quorin probe face"), serifFile);
    EXPECT_NE(fileOf("LIBERATION SANS"), serifFile);

    // Taking the name back gives the system's match again.
    FontRegistry::setFamilyFile("Liberation Sans", "");
    EXPECT_EQ(fileOf("Liberation Sans"), sansFile);
    EXPECT_EQ(FontRegistry::familyFile("Liberation Sans"), "");
    FontRegistry::setFamilyFile("Quorin Probe Face", nullptr);
}

// Resolving a name is kept for the process: fonts of one name and style share
// one face at any size, another style gets a face of its own, and a font
// made after the name was registered elsewhere takes the new file.
TEST(FontLookup, FontsOfOneNameAndStyleShareTheFaceResolvedOnce)
{
    auto small = owned(new CFontDesc("Liberation Sans", 10));
    auto large = owned(new CFontDesc("Liberation Sans", 30));
    auto bold = owned(new CFontDesc("Liberation Sans", 10, kBoldFace));
    ASSERT_NE(small->getPlatformFont(), nullptr);
    ASSERT_NE(large->getPlatformFont(), nullptr);
    ASSERT_NE(bold->getPlatformFont(), nullptr);
    EXPECT_EQ(small->getPlatformFont()->getFace(), large->getPlatformFont()->getFace());
    EXPECT_NE(small->getPlatformFont()->getFace(), bold->getPlatformFont()->getFace());
    EXPECT_GT(large->getPlatformFont()->getAscent(), 2.5 * small->getPlatformFont()->getAscent());
    EXPECT_GT(inkedPixels(*large), inkedPixels(*small));
    cairo_font_face_t* face = small->getPlatformFont()->getFace();
    small = nullptr;
    large = nullptr;
    EXPECT_EQ(owned(new CFontDesc("Liberation Sans", 12))->getPlatformFont()->getFace(), face)
        << "kept after every font of it went";

    FontRegistry::setFamilyFile("Liberation Sans", serifFile.c_str());
    auto registered = owned(new CFontDesc("Liberation Sans", 10));
    ASSERT_NE(registered->getPlatformFont(), nullptr);
    EXPECT_EQ(registered->getPlatformFont()->getFontFile(), serifFile);
    FontRegistry::setFamilyFile("Liberation Sans", "");
    EXPECT_EQ(fileOf("Liberation Sans"), sansFile);
}
