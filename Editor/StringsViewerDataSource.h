#pragma once
// The log viewer's rows: its own copy of the lines, one per row, in a column
// as wide as the widest line, drawn in the dialogue colours.

#include "Sdk/vstgui/CDataBrowser.h"

class EditorFontSet;

class StringsViewerDataSource : public VSTGUI::GenericStringListDataBrowserSource {
public:
    StringsViewerDataSource(const VSTGUI::StringVector& messages, EditorFontSet* fontSet);

    double getWidestWidth() const { return m_widestWidth; }
    VSTGUI::CCoord dbGetCurrentColumnWidth(int32_t index, VSTGUI::CDataBrowser* browser) override;

private:
    VSTGUI::StringVector m_messages;
    double m_widestWidth = 0.0;
};
