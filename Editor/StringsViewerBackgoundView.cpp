/*
 * Lays out the log window's panel, title, list area and two boxes once, in the constructor, and
 * paints them from those stored rectangles, which the viewer also uses for hit tests.
 */
#include "Editor/StringsViewerBackgoundView.h"

#include "Editor/DialogueLook.h"
#include "Editor/EditorFontSet.h"
#include "Editor/GuiPalette.h"
#include "Sdk/vstgui/CFrame.h"

using namespace VSTGUI;

StringsViewerBackgoundView::StringsViewerBackgoundView(CFrame* frame, const char* title, EditorFontSet* fontSet)
    : CView(frame->getViewSize())
    , m_frame(frame)
    , m_title(title ? title : "")
    , m_fontSet(fontSet)
{
    const DialogueLook::Geometry look = DialogueLook::geometryOf(getViewSize(), 2.3);
    const double u = look.u;
    const double v = look.v;
    m_panelRect = look.panel;
    const CRect& p = m_panelRect;
    m_titleRect = CRect(p.left, p.top + v, p.right, p.top + 2 * v);
    // Two rows of height v stay free above the list and two below it.
    m_listRect = CRect(p.left + u, p.top + 2 * v, p.right - u, p.bottom - 2 * v);
    const double centre = (p.left + p.right) / 2;
    // Both boxes are 2u wide with a gap of u. With centre 200 and u 20, OK spans 150 to 190 and
    // Save 210 to 250.
    m_okRect = CRect(centre - 2.5 * u, p.bottom - v, centre - 0.5 * u, p.bottom);
    m_saveRect = CRect(centre + 0.5 * u, p.bottom - v, centre + 2.5 * u, p.bottom);
}

void StringsViewerBackgoundView::draw(CDrawContext* context)
{
    DialogueLook::Geometry look = DialogueLook::geometryOf(getViewSize(), 2.3);
    // Keeps the painted panel in step with the stored rectangles.
    look.panel = m_panelRect;
    DialogueLook::drawFrame(*context, look, m_fontSet->getFont());
    context->drawString(m_title.c_str(), m_titleRect, kCenterText, true);
    DialogueLook::drawBox(*context, m_okRect, "OK");
    DialogueLook::drawBox(*context, m_saveRect, "Save");
    setDirty(false);
}
