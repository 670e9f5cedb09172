#pragma once
// The log viewer: a list of text lines over the whole editor as the frame's
// modal view, with "OK", which closes it, and "Save", which writes the lines
// to a text file the user chooses. It shows its own copy of the lines, so
// the list it was opened with may change or go away meanwhile.

#include "Frameworks/Platform/MessageList.h"
#include "Sdk/vstgui/CDataBrowser.h"
#include "Sdk/vstgui/CViewContainer.h"

class EditorFontSet;
class StringsViewerBackgoundView;

class StringsViewer : public VSTGUI::CViewContainer {
public:
    static constexpr const char* SAVE_ERROR_LINE = "Could not save to selected file name";

    StringsViewer(VSTGUI::CFrame* frame, const char* title, const MessageList& messages, EditorFontSet* fontSet);

    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    // Asks for a file and writes the lines into it, replacing what it held.
    void saveToFile();

    StringsViewerBackgoundView* getBackground() const { return m_background; }
    VSTGUI::CDataBrowser* getBrowser() const { return m_browser; }
    const MessageList& getMessages() const { return m_messages; }

private:
    VSTGUI::CFrame* m_frame;
    MessageList m_messages;
    StringsViewerBackgoundView* m_background;
    VSTGUI::CDataBrowser* m_browser;
};

// Shows a viewer as the frame's modal view (the frame holds it alone). False
// without a frame.
bool showStringsViewer(VSTGUI::CFrame* frame, const char* title, const MessageList& messages, EditorFontSet* fontSet);
