/*
 * Shows a list of log lines as a modal window and saves them to a file on request.
 * showStringsViewer creates the container and hands it to ModalViews; the container stacks a list
 * browser over a painted background. The background only draws its boxes, so onMouseDown tests
 * clicks against their rectangles. The browser and saveToFile work from separate copies of the
 * lines.
 */
#include "Editor/StringsViewer.h"

#include "Editor/GuiPalette.h"
#include "Editor/ModalViews.h"
#include "Editor/StringsViewerBackgoundView.h"
#include "Editor/StringsViewerDataSource.h"
#include "Editor/cCustomDialogue.h"
#include "Frameworks/Platform/LogFile.h"
#include "Sdk/vstgui/CFrame.h"
#include "Sdk/vstgui/CNewFileSelector.h"

using namespace VSTGUI;

StringsViewer::StringsViewer(CFrame* frame, const char* title, const MessageList& messages, EditorFontSet* fontSet)
    : CViewContainer(frame->getViewSize())
    , m_frame(frame)
    , m_messages(messages)
    , m_background(new StringsViewerBackgoundView(frame, title, fontSet))
{
    addView(m_background);
    auto* source = new StringsViewerDataSource(m_messages.copyLines(), fontSet);
    const CRect& listRect = m_background->getListRect();
    int32_t style = CDataBrowser::kVerticalScrollbar | CDataBrowser::kDontDrawFrame;
    // The 5 matches the padding in dbGetCurrentColumnWidth. In a list 300 wide, a widest line of
    // 285 gives 290 against 290 and no bar; 286 gets one.
    if (source->getWidestWidth() + 5 > listRect.getWidth() - 10)
        style |= CDataBrowser::kHorizontalScrollbar;
    m_browser = new CDataBrowser(listRect, source, style);
    addView(m_browser);
    setTransparency(true);
    if (CScrollbar* bar = m_browser->getVerticalScrollbar())
        bar->setScrollerColor(GuiPalette::kDialogButtonColor);
    // Null unless the style asked for a horizontal bar.
    if (CScrollbar* bar = m_browser->getHorizontalScrollbar())
        bar->setScrollerColor(GuiPalette::kDialogButtonColor);
}

CMouseEventResult StringsViewer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    CPoint local = where;
    // Child rectangles are relative to this container. The offset goes into a copy because the
    // base class needs the original point.
    local.offset(-getViewSize().left, -getViewSize().top);
    if (!buttons.isLeftButton() || m_browser->getViewSize().pointInside(local))
        return CViewContainer::onMouseDown(where, buttons);
    if (m_background->getSaveRect().pointInside(local)) {
        saveToFile();
    } else if (m_background->getOkRect().pointInside(local)) {
        // Holds a reference, so that closing cannot destroy this object while its method is still
        // running.
        SharedPointer<CView> self(this);
        ModalViews::close(this);
    }
    // Clicks beside the boxes are swallowed too.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void StringsViewer::saveToFile()
{
    std::string path;
    {
        // The block releases the selector before any writing or error dialogue.
        auto selector = owned(CNewFileSelector::create(m_frame, CNewFileSelector::kSelectSaveFile));
        selector->setTitle("Save Log");
        selector->setDefaultSaveName(Platform::makeLogFileName().c_str());
        selector->setDefaultExtension(CFileExtension("Text file", "txt"));
        if (selector->runModal() && selector->getNumSelectedFiles() > 0)
            path = selector->getSelectedFile(0);
    }
    // A cancelled selector leaves the path empty, which is no error.
    if (path.empty())
        return;
    if (!Platform::replaceWithLines(m_messages, path)) {
        const char* lines[] = {SAVE_ERROR_LINE};
        showCustomDialogue(m_frame, "Error", lines, 1, nullptr);
    }
}

bool showStringsViewer(CFrame* frame, const char* title, const MessageList& messages, EditorFontSet* fontSet)
{
    // The constructor dereferences the frame at once.
    if (!frame)
        return false;
    return ModalViews::show(frame, new StringsViewer(frame, title, messages, fontSet));
}
