// The generated GUI font, read with FreeType as the kit reads it.
#include "tests/Editor/GuiFontForTests.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <vector>

namespace {

// The two tests that compare against this font open it by absolute path, and stop at their first
// ASSERT_EQ where it is not installed.
const char* const dejaVuCondensed = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

// A glyph rendered at 64 pixels: its coverage, and where its box lies.
struct Rendered {
    // left counts pixels rightwards from the pen and top counts rows upwards from the baseline, so
    // top - rows is the lower edge: 0 for a glyph standing on the baseline, negative for one
    // reaching below it.
    int width = 0, rows = 0, left = 0, top = 0;
    std::vector<unsigned char> coverage;
    // Only coverage of 128 to 255 counts, so a faint anti-aliased edge is not ink. A glyph that
    // could not be rendered has no coverage and gives 0.
    int inked() const
    {
        int count = 0;
        for (unsigned char value : coverage)
            count += value > 127 ? 1 : 0;
        return count;
    }
};

class FontFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        ASSERT_EQ(FT_New_Face(library, GuiFontForTests::fontFile().c_str(), 0, &face), 0)
            << GuiFontForTests::fontFile();
        // A width of 0 means the same as the height, so glyphs are scaled to 64 by 64 pixels.
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 64), 0);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when face may still be null. The face has to go
        // before the library, because FT_Done_FreeType destroys the faces still open in it.
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    // Takes the face as a parameter so that the generated font and its source go through the same
    // steps; both must be set to the same pixel size first. Index 0 means the font has no glyph
    // for the code, and the result is then empty rather than a picture of the missing-glyph box.
    static Rendered render(FT_Face fontFace, FT_ULong code)
    {
        Rendered result;
        const FT_UInt index = FT_Get_Char_Index(fontFace, code);
        if (index == 0 || FT_Load_Glyph(fontFace, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
            return result;
        const FT_Bitmap& bitmap = fontFace->glyph->bitmap;
        result.width = static_cast<int>(bitmap.width);
        result.rows = static_cast<int>(bitmap.rows);
        result.left = fontFace->glyph->bitmap_left;
        result.top = fontFace->glyph->bitmap_top;
        // The bitmap belongs to the face's glyph slot and the next load overwrites it, hence the
        // copy. Rows in the buffer are pitch bytes apart, which can be more than width; the copy
        // is packed, so pixel (x, y) ends up at y * width + x.
        for (int y = 0; y < result.rows; ++y)
            for (int x = 0; x < result.width; ++x)
                result.coverage.push_back(bitmap.buffer[y * bitmap.pitch + x]);
        return result;
    }

    // The glyph's outline in font units: its points and contour ends.
    static std::vector<long> outline(FT_Face fontFace, FT_ULong code)
    {
        std::vector<long> points;
        const FT_UInt index = FT_Get_Char_Index(fontFace, code);
        // FT_LOAD_NO_SCALE gives the coordinates in whole font units, whatever pixel size is set,
        // so two outlines can be compared exactly.
        if (index == 0 || FT_Load_Glyph(fontFace, index, FT_LOAD_NO_SCALE) != 0)
            return points;
        const FT_Outline& shape = fontFace->glyph->outline;
        for (int i = 0; i < shape.n_points; ++i) {
            points.push_back(shape.points[i].x);
            points.push_back(shape.points[i].y);
        }
        for (int i = 0; i < shape.n_contours; ++i)
            points.push_back(shape.contours[i]);
        // The advance goes in last, so a glyph with the same shape but different spacing also
        // compares as different.
        points.push_back(fontFace->glyph->metrics.horiAdvance);
        return points;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

} // namespace

TEST_F(FontFile, IsTheFamilyRirez)
{
    EXPECT_STREQ(face->family_name, "Rirez");
    EXPECT_FALSE(face->style_flags & FT_STYLE_FLAG_BOLD);
    // No name record speaks of the font it was made from, except the
    // copyright and licence texts its licence asks us to keep.
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i) {
        FT_SfntName name;
        ASSERT_EQ(FT_Get_Sfnt_Name(face, i, &name), 0);
        if (name.name_id == TT_NAME_ID_FONT_FAMILY || name.name_id == TT_NAME_ID_FULL_NAME
            || name.name_id == TT_NAME_ID_PS_NAME || name.name_id == TT_NAME_ID_TYPOGRAPHIC_FAMILY) {
            std::string text;
            // The string is not null-terminated, hence the loop over its length. Dropping zero
            // bytes turns UTF-16 names into plain text: 00 52 00 69 becomes "Ri". Single-byte
            // names pass unchanged.
            for (FT_UInt b = 0; b < name.string_len; ++b)
                if (name.string[b])
                    text += static_cast<char>(name.string[b]);
            EXPECT_EQ(text, "Rirez") << "name id " << name.name_id;
        }
    }
}

TEST_F(FontFile, HasDrawnSymbolsAtThePanelsCodePoints)
{
    FT_Face source = nullptr;
    ASSERT_EQ(FT_New_Face(library, dejaVuCondensed, 0, &source), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(source, 0, 64), 0);
    // The order matters: drawn is filled in step with this list, and its entries 4 (0xA7) and 5
    // (0xB5) are compared below as a mirrored pair.
    const FT_ULong symbols[] = {0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xB5, 0xB6};
    std::vector<Rendered> drawn;
    const Rendered capital = render(face, 'H');
    for (FT_ULong code : symbols) {
        SCOPED_TRACE(code);
        const Rendered symbol = render(face, code);
        ASSERT_GT(symbol.inked(), 50) << "an empty glyph";
        // Our own shapes, not the currency signs and letters they replace.
        EXPECT_NE(symbol.coverage, render(source, code).coverage);
        // Drawn from the baseline up to the cap height, like capitals.
        EXPECT_NEAR(symbol.top, capital.top, 3);
        EXPECT_NEAR(symbol.top - symbol.rows, capital.top - capital.rows, 3);
        for (const Rendered& other : drawn)
            EXPECT_NE(symbol.coverage, other.coverage) << "two symbols look the same";
        drawn.push_back(symbol);
    }
    FT_Done_Face(source);

    // The inverted harmonics envelope is the pad envelope upside down.
    const Rendered pad = drawn[4];
    // The sizes must agree before the loop, which indexes both coverages with the width and rows
    // of pad.
    const Rendered inverted = drawn[5];
    ASSERT_EQ(pad.width, inverted.width);
    ASSERT_EQ(pad.rows, inverted.rows);
    int mismatches = 0;
    for (int y = 0; y < pad.rows; ++y)
        for (int x = 0; x < pad.width; ++x)
            mismatches += std::abs(pad.coverage[y * pad.width + x]
                                   - inverted.coverage[(pad.rows - 1 - y) * pad.width + x])
                    > 64
                ? 1
                : 0;
    // Row 0 is held against the last row, row 1 against the one before it, and so on. Edges may be
    // smoothed differently, so a pixel mismatches only above a difference of 64, and fewer than a
    // twentieth of the inked count may do so: 49 at most for 1000 inked pixels.
    EXPECT_LT(mismatches, pad.inked() / 20);
}

TEST_F(FontFile, KeepsPiInfinityAndTheTextGlyphsOfItsSource)
{
    FT_Face source = nullptr;
    ASSERT_EQ(FT_New_Face(library, dejaVuCondensed, 0, &source), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(source, 0, 64), 0);
    for (FT_ULong code : {FT_ULong(0x03A0), FT_ULong(0x221E), FT_ULong('A'), FT_ULong('g'), FT_ULong('5'),
             FT_ULong(0xAB), FT_ULong(0xBB)}) {
        SCOPED_TRACE(code);
        // Two missing glyphs would have equal, empty outlines, so the glyph must first prove to be
        // there.
        EXPECT_GT(render(face, code).inked(), 50);
        const std::vector<long> ours = outline(face, code);
        EXPECT_FALSE(ours.empty());
        EXPECT_EQ(ours, outline(source, code));
    }
    FT_Done_Face(source);
}
