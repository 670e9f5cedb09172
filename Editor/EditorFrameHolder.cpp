/*
 * Owns the single reference to the editor's frame from a successful open until destruction, and
 * rescales the frame's children when the window is resized.
 */
#include "Editor/EditorFrameHolder.h"

#include "Editor/TextAnchor.h"
#include "Editor/ZoomableEditorContentView.h"
#include "Sdk/vstgui/CFrame.h"

#include <utility>

using namespace VSTGUI;

EditorFrameHolder::~EditorFrameHolder()
{
    // The member is cleared before the release, so getFrame answers null while the views are torn
    // down.
    if (m_frame)
        std::exchange(m_frame, nullptr)->forget();
}

CFrame* EditorFrameHolder::openFrame(void* parentWindow, double width, double height, VSTGUIEditorInterface* editor,
    ZoomableEditorContentView* contentView)
{
    if (m_frame)
        return nullptr;
    auto* frame = new CFrame(CRect(0, 0, width, height), editor);
    installTextRules(*frame);
    if (!frame->open(parentWindow)) {
        frame->forget();
        return nullptr;
    }
    // Stored only after open succeeded; a failed attempt leaves the holder empty and ready for
    // another.
    m_frame = frame;
    if (contentView)
        contentView->open(width, height, frame);
    return frame;
}

bool EditorFrameHolder::resize(double width, double height, float ratio, CRect& shown)
{
    // Filled in before asking, so a refusal reports the present size, or an empty rectangle
    // without a frame.
    shown = m_frame ? m_frame->getViewSize() : CRect();
    if (!m_frame || !m_frame->setSize(width, height))
        return false;
    const CRect size(0, 0, width, height);
    m_frame->setViewSize(size);
    m_frame->setMouseableArea(size);
    m_frame->setDirty(true);
    m_frame->invalid();
    m_frame->parentSizeChanged();
    const double scale = double(ratio);
    // Loops over a copy of the list, which stays valid if resizing changes the children. The ratio
    // applies to present rectangles, not unscaled ones: a right edge at 400 with ratio 1.5 moves
    // to 600.
    for (CView* child : std::vector<CView*>(m_frame->getChildren())) {
        const CRect& old = child->getViewSize();
        const CRect scaled(old.left * scale, old.top * scale, old.right * scale, old.bottom * scale);
        child->setViewSize(scaled);
        child->setMouseableArea(scaled);
    }
    shown = size;
    return true;
}
