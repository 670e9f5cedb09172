#pragma once
// The open editor window: the kit frame in the host's window, built at open
// and released at close, and its resizing at a zoom change.

#include "Sdk/vstgui/VstguiTypes.h"

namespace VSTGUI {
class CFrame;
class VSTGUIEditorInterface;
}
class ZoomableEditorContentView;

class EditorFrameHolder {
public:
    EditorFrameHolder() = default;
    // Releases the frame, and with it every view in it.
    ~EditorFrameHolder();
    EditorFrameHolder(const EditorFrameHolder&) = delete;
    EditorFrameHolder& operator=(const EditorFrameHolder&) = delete;

    // A frame of the zoomed size in the parent window (an X11 window id),
    // then the content view opened in it. Null, with nothing left behind,
    // when the window cannot be made there.
    VSTGUI::CFrame* openFrame(void* parentWindow, double width, double height, VSTGUI::VSTGUIEditorInterface* editor,
        ZoomableEditorContentView* contentView);

    // Asks the frame (and through it the host) for the new size. Accepted:
    // the frame's direct children are scaled about the origin by the ratio,
    // and `shown` is the new size. Refused: nothing changes and `shown` is
    // the frame's present size.
    bool resize(double width, double height, float ratio, VSTGUI::CRect& shown);

    VSTGUI::CFrame* getFrame() const { return m_frame; }

private:
    VSTGUI::CFrame* m_frame = nullptr;
};
