#pragma once
// A row or column of up to 12 named segments; a click selects the segment
// under the pointer and the value is its index / (count - 1). A switch of
// one segment toggles between 0 and 1. Every click inside tells the
// listener, also a click on the segment already selected, so that a switch
// that applies something (an envelope preset) applies it again.

#include "Controls/ControlText.h"
#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"

class EditorFontSet;

class CMultiSwitch : public VSTGUI::CControl {
public:
    static constexpr int32_t MAX_SEGMENTS = 12;
    static constexpr uint8_t DIM_ALPHA = 111;

    CMultiSwitch(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag, int32_t count,
        EditorFontSet* fonts, const SwitchColourBlock* colours);
    CMultiSwitch(const CMultiSwitch& other) = default;

    virtual void setActive(bool state);
    virtual void setFilled(bool state) { m_filled = state; }
    // count texts; each name keeps its first 31 characters.
    void setNames(const char* const* names);
    void setHorizontal(bool state) { m_horizontal = state; }
    void setNoHighlight() { m_noHighlight = true; }
    void setDimAlpha() { m_shadeAlpha = DIM_ALPHA; }
    void setTextOffset(double offset) { m_textOffset = offset; }

    int32_t getCount() const { return m_count; }
    const char* getName(int32_t index) const;
    bool isActive() const { return m_active; }
    // The segment drawn as selected.
    int32_t selectedSegment() const;
    // Segment rectangle i, as the click test and the drawing see it.
    VSTGUI::CRect segmentRect(int32_t index) const;
    // controlBackgroundRGB 16 darker (not below 3) with the shade alpha.
    VSTGUI::CColor shadeColour() const;

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CMultiSwitch(*this); }

private:
    int32_t m_count;
    ControlText m_names[MAX_SEGMENTS] = {};
    bool m_active = true;
    EditorFontSet* m_fonts;
    const SwitchColourBlock* m_colours;
    double m_textOffset = 0.0;
    bool m_filled = false;
    bool m_horizontal = true;
    bool m_noHighlight = false;
    uint8_t m_shadeAlpha = 255;
};
