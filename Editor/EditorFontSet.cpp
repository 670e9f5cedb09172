#include "Editor/EditorFontSet.h"

using namespace VSTGUI;

EditorFontSet::EditorFontSet(const char* familyName)
    : m_font(owned(new CFontDesc(familyName, 14.0, kNormalFace)))
    , m_altFont(owned(new CFontDesc(familyName, 14.0, kNormalFace)))
    , m_largeFont(owned(new CFontDesc(familyName, 16.0, kNormalFace)))
{
}

EditorFontSet::~EditorFontSet()
{
    m_largeFont.reset();
    m_altFont.reset();
    m_font.reset();
}

CFontRef EditorFontSet::scaled(CFontDesc& font, float baseSize, float scale)
{
    // Single precision, as the zoom factor is kept: 14 x 1.22 gives 17.08.
    font.setSize(static_cast<double>(scale * baseSize));
    return &font;
}

CFontRef EditorFontSet::getFont() { return scaled(*m_font, 14.0f, m_scale); }
CFontRef EditorFontSet::getAltFont() { return scaled(*m_altFont, 14.0f, m_scale); }
CFontRef EditorFontSet::getLargeFont() { return scaled(*m_largeFont, 16.0f, m_scale); }
