#pragma once
// How the editor places text. A string drawn at a point reads the point's y
// by its anchor mode; a string drawn into a rectangle goes through the
// rectangle rule, which every view of an editor frame uses once the frame
// carries the rule (installTextRules), the kit's own views included.
//
// Anchor modes (the point's x is always the left end of the text):
//   TEXT_ANCHOR_KIT       the text's top at y + 1 - the font's line height
//   TEXT_ANCHOR_BASELINE  y is the baseline
//   anything else         y is the top of the text (baseline at y + ascent)
//
// Rectangle rule: baseline at top + (height + font size) / 2 - descent, for
// every alignment; x is the left edge, the centre minus half the text's
// width, or the right edge minus the width. The rule itself clips nothing.

#include "Sdk/vstgui/CDrawContext.h"

#include <cstdint>

namespace VSTGUI {
class CFrame;
}

using TextAnchorMode = int32_t;
constexpr TextAnchorMode TEXT_ANCHOR_KIT = 0;
constexpr TextAnchorMode TEXT_ANCHOR_BASELINE = 1;
constexpr TextAnchorMode TEXT_ANCHOR_TOP = 2;

namespace TextAnchor {

// The left end of the baseline for a point read in the given mode, with the
// font's metrics in pixels.
VSTGUI::CPoint baselineFor(const VSTGUI::CPoint& point, TextAnchorMode mode, double ascent, double descent,
    double leading);

// Draws anti-aliased in the context's current font and font colour; nothing
// without a font that fontconfig can resolve.
void drawString(VSTGUI::CDrawContext& context, VSTGUI::UTF8StringPtr text, const VSTGUI::CPoint& point,
    TextAnchorMode mode = TEXT_ANCHOR_KIT);

// The rectangle rule's point (the left end of the baseline) for a text of
// the given width, a font of the given size and its descent (a negative
// descent counts as 0).
VSTGUI::CPoint rectangleOrigin(const VSTGUI::CRect& rect, VSTGUI::CHoriTxtAlign align, double fontSize,
    double descent, double textWidth);

} // namespace TextAnchor

// The rectangle rule for the kit's draw context. It holds no state, so one
// object serves every frame of the process.
class TextRectRule final : public VSTGUI::ITextRectRule {
public:
    bool drawStringInRect(VSTGUI::CDrawContext& context, VSTGUI::UTF8StringPtr text, const VSTGUI::CRect& rect,
        VSTGUI::CHoriTxtAlign align, bool antialias) override;

    static TextRectRule& shared();
};

// Makes every draw of the frame, and of offscreen contexts made for it, use
// the rectangle rule.
void installTextRules(VSTGUI::CFrame& frame);
