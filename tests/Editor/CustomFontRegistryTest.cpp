/*
 * Takes the process-wide font registry through additions and removals and checks which file the
 * GUI family resolves to after the steps. A font file can be held in two ways, as a counted
 * resource or by a registered family, and it stays available until the last holder lets go.
 * Fontconfig is asked directly whether a file is still among its application fonts, which also
 * shows that a font registered by someone else is left alone.
 */
#include "Editor/CustomFontRegistry.h"

#include "Sdk/vstgui/CFontDesc.h"
#include "tests/Editor/GuiFontForTests.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <unistd.h>

using namespace VSTGUI;

namespace {

std::string resolvedFile(const char* family)
{
    return FontRegistry::resolveFontFile(family);
}

// Asks fontconfig itself instead of the registry. The set is null when there are no application
// fonts, and the file string belongs to its pattern, so it must not be freed.
bool isApplicationFont(const std::string& path)
{
    FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && path == reinterpret_cast<const char*>(file))
            return true;
    }
    return false;
}

// A private copy of the GUI font gives the test a path no one else holds. The process id in its
// name keeps parallel runs apart, and the file is deleted when the object goes.
class FontFileCopy {
public:
    explicit FontFileCopy(const std::string& name)
        : m_path((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".ttf")).string())
    {
        std::filesystem::copy_file(GuiFontForTests::fontFile(), m_path, std::filesystem::copy_options::overwrite_existing);
    }
    ~FontFileCopy() { std::filesystem::remove(m_path); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

// One process-wide registry and fontconfig's one set of application fonts:
// the steps below build on each other, so they are one test.
TEST(CustomFontRegistry, ResourcesAndFamiliesHoldTheirFilesUntilTheLastRemoval)
{
    CustomFontRegistry* registry = getCustomFontRegistry();
    ASSERT_EQ(registry, getCustomFontRegistry());
    EXPECT_TRUE(registry->isEmpty());
    EXPECT_NE(resolvedFile("Rirez"), GuiFontForTests::fontFile()) << "the font is not installed anywhere";

    // Someone else's application font must survive our removals.
    const std::string othersFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed.ttf";
    ASSERT_TRUE(FontRegistry::registerApplicationFont(othersFont.c_str()));

    // A file held only as a resource: each addition is matched by one removal.
    {
        FontFileCopy copy("rirez-resource");
        EXPECT_TRUE(addFontResource(copy.path()));
        // The second addition of the same path raises the count to 2 instead of registering
        // another font, so the first removal leaves the family resolvable.
        EXPECT_TRUE(addFontResource(copy.path()));
        EXPECT_EQ(registry->getResourceCount(copy.path()), 2u);
        EXPECT_EQ(resolvedFile("Rirez"), copy.path());
        EXPECT_TRUE(removeFontResource(copy.path()));
        EXPECT_EQ(resolvedFile("Rirez"), copy.path()) << "one addition is still not removed";
        EXPECT_TRUE(removeFontResource(copy.path()));
        EXPECT_EQ(registry->getResourceCount(copy.path()), 0u);
        EXPECT_NE(resolvedFile("Rirez"), copy.path());
        EXPECT_FALSE(isApplicationFont(copy.path()));
        EXPECT_TRUE(isApplicationFont(othersFont));
        EXPECT_FALSE(removeFontResource(copy.path())) << "nothing left to remove";
    }
    // A file that cannot be added is not counted, so there is nothing to remove for it afterwards.
    EXPECT_FALSE(addFontResource("/nonexistent/Rirez.ttf"));
    EXPECT_FALSE(removeFontResource("/nonexistent/Rirez.ttf"));

    // The editor's registration, and the resource its configuration adds for
    // the same file.
    EXPECT_FALSE(registry->registerFont("Rirez", "/nonexistent/Rirez.ttf"));
    EXPECT_FALSE(registry->lastStatus());
    EXPECT_TRUE(registry->isEmpty()) << "a failed addition leaves the families unchanged";
    EXPECT_TRUE(GuiFontForTests::registerGuiFont());
    EXPECT_TRUE(registry->lastStatus());
    EXPECT_TRUE(registry->hasFont("Rirez"));
    EXPECT_FALSE(registry->hasFont("rirez")) << "names compare exactly";
    EXPECT_EQ(resolvedFile("Rirez"), GuiFontForTests::fontFile());
    EXPECT_TRUE(addFontResource(GuiFontForTests::fontFile()));
    // Adding and removing the resource cancel out, but the family still holds the same file.
    // Dropping the font on the resource count alone would break this.
    EXPECT_TRUE(removeFontResource(GuiFontForTests::fontFile()));
    EXPECT_EQ(resolvedFile("Rirez"), GuiFontForTests::fontFile()) << "the registry still holds the file";

    // Another instance registers the same family again: the entry is replaced.
    EXPECT_TRUE(GuiFontForTests::registerGuiFont());
    EXPECT_EQ(registry->fileOfFont("Rirez"), GuiFontForTests::fontFile());
    // owned takes over the reference the new object starts with, so the font description is
    // released at the end of the test.
    auto font = owned(new CFontDesc("Rirez", 14));
    ASSERT_NE(font->getPlatformFont(), nullptr);
    EXPECT_EQ(font->getPlatformFont()->getResolvedFamily(), "Rirez");

    EXPECT_TRUE(isApplicationFont(othersFont));
    EXPECT_TRUE(isApplicationFont(GuiFontForTests::fontFile()));
}
