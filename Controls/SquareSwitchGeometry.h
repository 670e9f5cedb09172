#pragma once
// The shape shared by the on/off and three-state buttons: the view made
// square (its bottom at top + width), an inner square inset by
// max(2, width / 20) and a centre square inset by 0.32 of the inner one's
// size on each side; the lit colour is dimmed while the button is inactive.

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CView.h"

#include <algorithm>

struct SquareSwitchGeometry {
    static constexpr uint8_t INACTIVE_ALPHA = 111;

    explicit SquareSwitchGeometry(const VSTGUI::CRect& view)
        : square(view.left, view.top, view.right, view.top + view.getWidth())
    {
        const VSTGUI::CCoord inset = std::max(2.0, 0.05 * view.getWidth());
        inner = square;
        inner.inset(inset, inset);
        centre = inner;
        centre.inset(0.32 * inner.getWidth(), 0.32 * inner.getHeight());
    }

    static VSTGUI::CColor litColour(const SwitchColourBlock& colours, bool active)
    {
        VSTGUI::CColor lit = colours.controlActive;
        lit.alpha = active ? 255 : INACTIVE_ALPHA;
        return lit;
    }

    // Keeps the view square, as size and as mouse area.
    static void makeSquare(VSTGUI::CView& view)
    {
        const VSTGUI::CRect& size = view.getViewSize();
        if (size.getHeight() == size.getWidth())
            return;
        const VSTGUI::CRect square(size.left, size.top, size.right, size.top + size.getWidth());
        view.setViewSize(square, false);
        view.setMouseableArea(square);
    }

    VSTGUI::CRect square;
    VSTGUI::CRect inner;
    VSTGUI::CRect centre;
};
