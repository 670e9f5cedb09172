/*
 * Creates three font descriptions once and resizes each in its getter, so a scale stored by
 * setScale reaches a font at the next getter call for it.
 */
#include "Editor/EditorFontSet.h"

using namespace VSTGUI;

EditorFontSet::EditorFontSet(const char* familyName)
    : m_font(owned(new CFontDesc(familyName, BASE_SIZE, kNormalFace)))
    , m_altFont(owned(new CFontDesc(familyName, BASE_SIZE, kNormalFace)))
    , m_largeFont(owned(new CFontDesc(familyName, LARGE_BASE_SIZE, kNormalFace)))
{
}

CFontRef EditorFontSet::scaled(CFontDesc& font, float baseSize, float scale)
{
    // Single precision, as the zoom factor is kept: 14 x 1.22 gives 17.08.
    font.setSize(static_cast<double>(scale * baseSize));
    // Borrowed pointer: the set keeps its own reference and hands out none.
    return &font;
}

CFontRef EditorFontSet::getFont() { return scaled(*m_font, BASE_SIZE, m_scale); }
CFontRef EditorFontSet::getAltFont() { return scaled(*m_altFont, BASE_SIZE, m_scale); }
CFontRef EditorFontSet::getLargeFont() { return scaled(*m_largeFont, LARGE_BASE_SIZE, m_scale); }
