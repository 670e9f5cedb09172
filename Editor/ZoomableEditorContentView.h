#pragma once
// The product's panel as the framework's editor controller drives it.

#include "Sdk/vstgui/VstguiTypes.h"

#include <cstdint>

namespace VSTGUI {
class CFrame;
}

class ZoomableEditorContentView {
public:
    virtual ~ZoomableEditorContentView() = default;
    // Builds the panel in the frame at the zoomed size.
    virtual bool open(double width, double height, VSTGUI::CFrame* frame) = 0;
    virtual int close() = 0;
    virtual void idle() = 0;
    virtual void setParameter(int32_t index, float value) = 0;
    virtual void dspNotification(intptr_t first, intptr_t second, intptr_t third) = 0;
    virtual void appearanceChanged() = 0;
    virtual void zoomChanged(const VSTGUI::CRect& size) = 0;
};
