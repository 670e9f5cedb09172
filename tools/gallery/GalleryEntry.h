#pragma once
// One control class of the gallery: how to make it on a rectangle, how to
// show a value 0..1 the way the panel feeds it, and how to grey it out
// where it has an inactive look. Adding a control to the gallery (and to the
// draw benchmark) is adding one entry to galleryEntries().

#include "Sdk/vstgui/CControl.h"

#include <functional>
#include <vector>

class AppearanceHandler;
class EditorFontSet;

namespace Gallery {

// What the controls are made with: the theme's colour blocks, the font set
// and a listener that stands for the content view.
struct Kit {
    AppearanceHandler& handler;
    EditorFontSet& fonts;
    VSTGUI::IControlListener& listener;
};

struct Entry {
    const char* name;
    // The size in panel units; pixels are that times the zoom factor.
    VSTGUI::CCoord width;
    VSTGUI::CCoord height;
    std::function<VSTGUI::CView*(const VSTGUI::CRect& rect, Kit& kit)> make;
    // Empty: the control's normalised value.
    std::function<void(VSTGUI::CView& view, float value)> show;
    // Empty: the class has no inactive look.
    std::function<void(VSTGUI::CView& view)> disable;
    // Where the mouse rests for the hovered state, as shares of the size.
    VSTGUI::CPoint hoverAt{0.5, 0.5};
    // False for the tool bar's steppers and pad, whose value is not drawn:
    // value 0 and value 1 then look alike by design.
    bool drawsValue = true;
};

const std::vector<Entry>& galleryEntries();

// Shows the value on a view made by the entry.
void showValue(const Entry& entry, VSTGUI::CView& view, float value);

} // namespace Gallery
