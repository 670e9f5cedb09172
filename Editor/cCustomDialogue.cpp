/*
 * Draws a message box as a modal view, with a title, lines of text, an optional help link, an
 * optional picture and an OK box. A left click on the link opens the help file and leaves the box
 * up; a left click anywhere else closes it and brings back the modal view it replaced. The link's
 * rectangle is worked out in draw and tested in onMouseDown, so the link can be hit only once the
 * box has been drawn.
 */
#include "Editor/cCustomDialogue.h"

#include "Editor/DialogueLook.h"
#include "Editor/GuiPalette.h"
#include "Editor/ModalViews.h"
#include "Frameworks/Platform/Platform.h"
#include "Sdk/vstgui/CFrame.h"

#include <cstdio>

using namespace VSTGUI;

cCustomDialogue::cCustomDialogue(const CRect& size, const char* title, const char* const* lines, int lineCount,
    const char* helpFile, CView* previousModalView)
    : CView(size)
    , m_title(title)
    , m_lineCount(lines ? std::max(lineCount, 0) : 0)
    , m_helpPath(helpFile ? Platform::getDataFilePath(helpFile) : std::string())
    , m_previousModalView(previousModalView)
    , m_font(DialogueLook::makeFont(14))
{
    m_lines.resize(size_t(m_lineCount));
    // Each line is copied and cut to LINE_SIZE - 1 characters, and a null entry becomes an empty
    // row. The "%s" format keeps percent signs in the text literal.
    for (int i = 0; i < m_lineCount; ++i)
        std::snprintf(m_lines[size_t(i)].data(), LINE_SIZE, "%s", lines[i] ? lines[i] : "");
}

cCustomDialogue::cCustomDialogue(const cCustomDialogue& other) = default;

void cCustomDialogue::setPicture(const char* fileName)
{
    // The first picture stays: later calls, like a null name, change nothing.
    if (m_picture || !fileName)
        return;
    // owned takes over the reference the new bitmap starts with, so no extra release is needed.
    m_picture = owned(new CBitmap(CResourceDescription(Platform::getDataFilePath(fileName).c_str())));
    setDirty(true);
}

void cCustomDialogue::draw(CDrawContext* context)
{
    const DialogueLook::Geometry look = DialogueLook::geometryOf(getViewSize(), 2.3);
    const CRect& view = look.view;
    const CRect& panel = look.panel;
    const double u = look.u;
    const double v = look.v;
    DialogueLook::drawFrame(*context, look, m_font);
    if (m_title) {
        const CRect row(panel.left, panel.top + v, panel.right, panel.top + 2 * v);
        context->drawString(DialogueLook::bracketed(m_title).c_str(), row, kCenterText, true);
    }
    for (int i = 0; i < m_lineCount; ++i) {
        // Text starts four rows below the panel's top: the third line, i = 2, lies between 6v and
        // 7v.
        const CRect row(panel.left + u, panel.top + (4 + i) * v, panel.right + u, panel.top + (5 + i) * v);
        context->drawString(m_lines[size_t(i)].data(), row, kLeftText, true);
    }
    if (!m_helpPath.empty()) {
        const CCoord width = context->getFont() ? context->getStringWidth(LINK_TEXT) : -1.0;
        // This leaves 2.3u on each side of the text: with u = 10 and a text 100 wide, half is 73
        // and the box 146 wide.
        const CCoord half = (width + 4.6 * u) / 2;
        const CCoord centre = (view.left + view.right) / 2;
        m_linkRect = CRect(centre - half, view.bottom - 8 * v, centre + half, view.bottom - 7 * v);
        m_linkRect.normalize();
        context->setLineWidth(1);
        context->setFrameColor(GuiPalette::kDialogTextColor);
        context->drawRect(m_linkRect, kDrawStroked);
        context->drawString(LINK_TEXT, m_linkRect, kCenterText, true);
    }
    if (m_picture) {
        CRect clip;
        context->getClipRect(clip);
        CRect pictureClip = clip;
        // The picture is clipped to the part of the view inside the current clip; the old clip is
        // put back afterwards so that the OK box is not cut.
        pictureClip.bound(view);
        context->setClipRect(pictureClip);
        m_picture->draw(context, CRect(view.left, view.top, view.left + m_picture->getWidth(),
            view.top + m_picture->getHeight()));
        context->setClipRect(clip);
    }
    const CCoord centre = (panel.left + panel.right) / 2;
    CRect ok(centre - u, panel.bottom - v, centre + u, panel.bottom);
    if (m_picture)
        ok.offset(0, 2.9 * v);
    DialogueLook::drawBox(*context, ok, "OK", CPoint(0, 2));
    setDirty(false);
}

CMouseEventResult cCustomDialogue::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    CFrame* frame = getFrame();
    if (!buttons.isLeftButton() || !frame)
        return kMouseEventNotHandled;
    if (!m_helpPath.empty() && m_linkRect.pointInside(where)) {
        Platform::shellOpen(m_helpPath);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    // Closing may release the frame's reference to this view, and a member is still read
    // afterwards, so a local reference keeps the object alive until the return.
    SharedPointer<CView> self(this);
    ModalViews::close(this);
    if (SharedPointer<CView> previous = std::exchange(m_previousModalView, nullptr))
        frame->setModalView(previous);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool cCustomDialogue::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "cCustomDialogue") == 0 || CView::isTypeOf(name);
}

bool showCustomDialogue(CFrame* frame, const char* title, const char* const* lines, int lineCount,
    const char* helpFile)
{
    if (!frame)
        return false;
    // The modal view now showing is fetched before show replaces it, so that the new box can
    // restore it on closing.
    return ModalViews::show(frame,
        new cCustomDialogue(frame->getViewSize(), title, lines, lineCount, helpFile, frame->getModalView()));
}
