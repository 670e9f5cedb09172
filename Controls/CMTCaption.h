#pragma once
// The framed two-line box that stands in for the microtuning editor while
// it is closed ("octave microtuning:" / "click [MT] to open.", or the
// MTS-ESP notice while a tuning master is connected).

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CView.h"

class CMTCaption : public VSTGUI::CView {
public:
    CMTCaption(const VSTGUI::CRect& size, const ControlColourBlock* colours);
    CMTCaption(const CMTCaption& other) = default;

    // Texts that live as long as the caption (constants); not copied.
    void setLines(const char* line1, const char* line2);
    const char* getLine1() const { return m_line1; }
    const char* getLine2() const { return m_line2; }

    void setVisible(bool state) override;
    void draw(VSTGUI::CDrawContext* context) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CMTCaption(*this); }

private:
    const ControlColourBlock* m_colours;
    const char* m_line1;
    const char* m_line2;
    // The kit's draw context starts every view without a font: the caption
    // brings its own in the GUI family, sized at every draw.
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_font;
};
