#pragma once
// Line widths and glyph sizes of some controls follow the whole editor's
// size, not their own. A control drawn outside a frame (into an offscreen
// picture) takes the size of the surface it is drawn on instead.

#include "Sdk/vstgui/CDrawContext.h"
#include "Sdk/vstgui/CFrame.h"

inline VSTGUI::CCoord editorFrameWidth(const VSTGUI::CView& view, const VSTGUI::CDrawContext& context)
{
    if (const VSTGUI::CFrame* frame = view.getFrame())
        return frame->getWidth();
    return context.getSurfaceRect().getWidth();
}

inline VSTGUI::CCoord editorFrameHeight(const VSTGUI::CView& view, const VSTGUI::CDrawContext& context)
{
    if (const VSTGUI::CFrame* frame = view.getFrame())
        return frame->getHeight();
    return context.getSurfaceRect().getHeight();
}
