#pragma once
// The three fonts of the GUI font family the editor draws with, at base sizes
// 14, 14 and 16 times the zoom factor. The getters resize the descriptions in
// place, so every view holding one draws at the new size from its next draw.

#include "Sdk/vstgui/CFontDesc.h"

class EditorFontSet {
public:
    explicit EditorFontSet(const char* familyName);

    EditorFontSet(const EditorFontSet&) = delete;
    EditorFontSet& operator=(const EditorFontSet&) = delete;

    void setScale(float factor) { m_scale = factor; }
    float getScale() const { return m_scale; }

    VSTGUI::CFontRef getFont();
    VSTGUI::CFontRef getAltFont();
    VSTGUI::CFontRef getLargeFont();

private:
    static constexpr float BASE_SIZE = 14.0f;
    static constexpr float LARGE_BASE_SIZE = 16.0f;

    static VSTGUI::CFontRef scaled(VSTGUI::CFontDesc& font, float baseSize, float scale);

    // Released in reverse order (large, alt, then the main font); views still
    // holding one keep it alive through their own reference.
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_font;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_altFont;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_largeFont;
    float m_scale = 1.0f;
};
