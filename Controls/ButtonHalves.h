#pragma once
// The two side-by-side buttons of the tool bar's stepping controls: each half
// of the view's rectangle is one button.

#include "Sdk/vstgui/VstguiTypes.h"

struct ButtonHalves {
    VSTGUI::CRect left;
    VSTGUI::CRect right;

    static ButtonHalves of(const VSTGUI::CRect& size)
    {
        const VSTGUI::CCoord middle = (size.right - size.left) * 0.5;
        return {VSTGUI::CRect(size.left, size.top, size.right - middle, size.bottom),
            VSTGUI::CRect(size.left + middle, size.top, size.right, size.bottom)};
    }
};
