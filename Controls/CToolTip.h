#pragma once
// The panel's help box: five lines of text about the control under the mouse,
// drawn without background or frame so the panel shows through. It never
// takes the mouse; clicks reach whatever lies beneath. Nothing is drawn
// until it has a font.

#include "Controls/ToolTipText.h"
#include "Sdk/vstgui/CParamDisplay.h"

class CToolTip : public VSTGUI::CParamDisplay {
public:
    explicit CToolTip(const VSTGUI::CRect& size);
    CToolTip(const CToolTip& other) = default;

    // Copies the lines; the caller marks the view dirty.
    void setLines(const ToolTipText& text);
    const ToolTipText& getLines() const { return m_lines; }

    // A font is shared (and also becomes the display's own font); null makes
    // a font of the family "Rirez".
    void setTipFont(VSTGUI::CFontRef font);
    VSTGUI::CFontRef getTipFont() const { return m_tipFont; }

    void draw(VSTGUI::CDrawContext* context) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CToolTip(*this); }

    // Set by the theme handler, which marks the view dirty. The text is always
    // drawn opaque; the frame colour is kept but not drawn.
    VSTGUI::CColor m_textColour{255, 201, 100, 255};
    VSTGUI::CColor m_frameColour{127, 127, 201, 255};

private:
    ToolTipText m_lines{};
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_tipFont;
};
