#pragma once
// A panel over the whole editor with a title, lines of text, an optional
// picture and an optional link to the HTML help page. A click on the link
// opens the page; any other left click closes the dialogue and shows again
// the view that was the frame's modal view before it, which the dialogue
// keeps alive meanwhile by a counted reference.

#include "Sdk/vstgui/CBitmap.h"
#include "Sdk/vstgui/CView.h"

#include <array>
#include <string>
#include <vector>

class cCustomDialogue : public VSTGUI::CView {
public:
    static constexpr int LINE_SIZE = 1024;
    static constexpr const char* LINK_TEXT = "Click here to open the HTML manual in your browser.";

    // The title is not copied (callers pass constant texts); each line is
    // copied, at most 1023 characters. The help file is relative to the data
    // folder, null for none.
    cCustomDialogue(const VSTGUI::CRect& size, const char* title, const char* const* lines, int lineCount,
        const char* helpFile, VSTGUI::CView* previousModalView);
    cCustomDialogue(const cCustomDialogue& other);

    // The first picture set stays; one that cannot be loaded draws nothing.
    virtual void setPicture(const char* fileName);

    const char* getTitle() const { return m_title; }
    int getLineCount() const { return m_lineCount; }
    const char* getLine(int index) const { return m_lines[size_t(index)].data(); }
    const std::string& getHelpPath() const { return m_helpPath; }
    const VSTGUI::CRect& getLinkRect() const { return m_linkRect; }
    VSTGUI::CBitmap* getPicture() const { return m_picture; }
    VSTGUI::CView* getPreviousModalView() const { return m_previousModalView; }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new cCustomDialogue(*this); }

private:
    const char* m_title;
    std::vector<std::array<char, LINE_SIZE>> m_lines;
    int m_lineCount;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> m_picture;
    std::string m_helpPath;
    VSTGUI::CRect m_linkRect;
    VSTGUI::SharedPointer<VSTGUI::CView> m_previousModalView;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_font;
};

// A cCustomDialogue over the frame's whole rectangle becomes the frame's
// modal view, restoring the current one when it closes. False without a
// frame.
bool showCustomDialogue(VSTGUI::CFrame* frame, const char* title, const char* const* lines, int lineCount,
    const char* helpFile);
