/*
 * Feeds the browser from its own copy of the lines and measures the widest one up front, so that
 * the viewer can decide on a horizontal scrollbar before the browser exists.
 */
#include "Editor/StringsViewerDataSource.h"

#include "Editor/EditorFontSet.h"
#include "Editor/GuiPalette.h"

#include <algorithm>

using namespace VSTGUI;

StringsViewerDataSource::StringsViewerDataSource(const StringVector& messages, EditorFontSet* fontSet)
    : GenericStringListDataBrowserSource(nullptr)
    , m_messages(messages)
{
    // The base class is constructed before m_messages, so it gets the list only here.
    setStringList(&m_messages);
    CFontRef font = fontSet->getFont();
    // Measured as the rows are drawn: in the font, anti-aliased.
    auto context = COffscreenContext::create(nullptr, 1, 1);
    context->setFont(font);
    for (const std::string& line : m_messages)
        m_widestWidth = std::max(m_widestWidth, double(context->getStringWidth(line.c_str())));
    setupUI(CColor(255, 255, 255, 0), GuiPalette::kDialogTextColor, CColor(127, 127, 127, 255),
        GuiPalette::kDialogPanelColor, GuiPalette::kDialogPanelColor, font, -1, 2.0);
}

CCoord StringsViewerDataSource::dbGetCurrentColumnWidth(int32_t, CDataBrowser*)
{
    // The viewer's scrollbar test adds the same 5.
    return m_widestWidth + 5;
}
