/*
 * Derives a dialogue's geometry from its view rectangle and paints the shared parts, with
 * drawFrame going before drawBox because a box's outline, line width, font and text colour are
 * whatever the context was left with.
 */
#include "Editor/DialogueLook.h"

#include "Editor/GuiPalette.h"

using namespace VSTGUI;

namespace DialogueLook {

// A view of 1000 by 500 at the origin gives u = 40 and v = 20; with sideUnits 5 the panel spans
// 200 to 800 across and 78 to 422 down.
Geometry geometryOf(const CRect& view, double sideUnits)
{
    const double u = 0.04 * view.getWidth();
    const double v = 0.04 * view.getHeight();
    return Geometry{view, u, v,
        CRect(view.left + sideUnits * u, view.top + 3.9 * v, view.right - sideUnits * u, view.bottom - 3.9 * v)};
}

SharedPointer<CFontDesc> makeFont(double size)
{
    return owned(new CFontDesc("Arial", size));
}

void drawFrame(CDrawContext& context, const Geometry& geometry, CFontDesc* font)
{
    context.setFrameColor(GuiPalette::kDialogPanelColor);
    context.setFontColor(GuiPalette::kDialogTextColor);
    context.setLineWidth(2);
    context.setFont(font);
    context.setFillColor(GuiPalette::kDialogBackdropColor);
    context.drawRect(geometry.view, kDrawFilledAndStroked);
    context.setFillColor(GuiPalette::kDialogPanelColor);
    context.drawRect(geometry.panel, kDrawFilledAndStroked);
}

void drawBox(CDrawContext& context, const CRect& box, const char* caption, CPoint captionOffset)
{
    context.setFillColor(GuiPalette::kDialogButtonColor);
    context.drawRect(box, kDrawFilledAndStroked);
    CRect text = box;
    text.offset(captionOffset);
    context.drawString(caption, text, kCenterText, true);
}

// A null text counts as empty, leaving just the brackets and their padding.
std::string bracketed(const char* text)
{
    return std::string("[   ") + (text ? text : "") + "   ]";
}

} // namespace DialogueLook
