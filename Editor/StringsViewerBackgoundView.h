#pragma once
// The log viewer's backdrop: the panel, the title and the "OK" and "Save"
// boxes, laid out once from the view's rectangle.

#include "Sdk/vstgui/CView.h"

#include <string>

class EditorFontSet;

class StringsViewerBackgoundView : public VSTGUI::CView {
public:
    // Over the frame's whole rectangle; the title is copied.
    StringsViewerBackgoundView(VSTGUI::CFrame* frame, const char* title, EditorFontSet* fontSet);

    const VSTGUI::CRect& getPanelRect() const { return m_panelRect; }
    const VSTGUI::CRect& getTitleRect() const { return m_titleRect; }
    const VSTGUI::CRect& getListRect() const { return m_listRect; }
    const VSTGUI::CRect& getOkRect() const { return m_okRect; }
    const VSTGUI::CRect& getSaveRect() const { return m_saveRect; }

    void draw(VSTGUI::CDrawContext* context) override;

private:
    VSTGUI::CFrame* m_frame;
    std::string m_title;
    EditorFontSet* m_fontSet;
    VSTGUI::CRect m_panelRect;
    VSTGUI::CRect m_titleRect;
    VSTGUI::CRect m_listRect;
    VSTGUI::CRect m_okRect;
    VSTGUI::CRect m_saveRect;
};
