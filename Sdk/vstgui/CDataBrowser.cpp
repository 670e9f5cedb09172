/*
 * Lays out, scrolls and paints a grid of rows whose contents come from a delegate, and turns mouse
 * input into scrolling or delegate calls. Drawing, hit testing and the scroll bars share one
 * geometry: the content area gives the visible rectangle, the content size comes from asking the
 * delegate, and m_scroll is the distance between the two origins. Changes of position go through
 * setScrollOffset, which clamps them and asks for a redraw. A click goes to the bars first and
 * then to the delegate, whose default reaction selects the row and is told of the change in turn.
 * The string list source is a ready delegate that paints one string per row.
 */
#include "Sdk/vstgui/CDataBrowser.h"

namespace VSTGUI {

// The single default column fills the content area, so the content is never wider than the view
// and horizontal scrolling stays at 0.
CCoord DataBrowserDelegateAdapter::dbGetCurrentColumnWidth(int32_t, CDataBrowser* browser)
{
    return browser->getContentArea().getWidth();
}

CMouseEventResult DataBrowserDelegateAdapter::dbOnMouseDown(const CPoint&, const CButtonState& buttons, int32_t row,
    int32_t, CDataBrowser* browser)
{
    // Row is -1 for a click that hit no row; such a click keeps the current selection instead of
    // clearing it.
    if (buttons.isLeftButton() && row >= 0)
        browser->setSelectedRow(row);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CDataBrowser::CDataBrowser(const CRect& size, IDataBrowserDelegate* delegate, int32_t style, CCoord scrollbarWidth)
    : CView(size)
    , m_delegate(delegate)
    , m_barWidth(scrollbarWidth)
    , m_style(style)
{
}

CDataBrowser::~CDataBrowser()
{
    // The delegate interface is not itself counted, so the cast finds out whether the object also
    // derives from CBaseObject. If it does, the browser gives up its reference; any other delegate
    // stays the caller's to delete.
    if (auto* counted = dynamic_cast<CBaseObject*>(m_delegate))
        counted->forget();
}

bool CDataBrowser::attached(CView* parent)
{
    // The base class goes first, so the delegate hears of the browser only once attaching has
    // succeeded.
    if (!CView::attached(parent))
        return false;
    if (m_delegate)
        m_delegate->dbAttached(this);
    return true;
}

bool CDataBrowser::removed(CView* parent)
{
    // The delegate is told before the base class detaches the view, while the browser is still
    // attached. A browser that is not attached sends no notice.
    if (m_delegate && isAttached())
        m_delegate->dbRemoved(this);
    return CView::removed(parent);
}

// The result keeps the origin of m_size, so cells are placed from area.left and area.top, not from
// 0. A 200 by 100 view with just a vertical bar of 16 gives 184 by 100.
CRect CDataBrowser::getContentArea() const
{
    CRect area = m_size;
    if (m_style & kVerticalScrollbar)
        area.right -= m_barWidth;
    if (m_style & kHorizontalScrollbar)
        area.bottom -= m_barWidth;
    return area;
}

// Nothing is cached: column widths are summed and the row height multiplied by the row count on
// each call, so a changed list counts at once. Fifty rows of 20 give a height of 1000.
CPoint CDataBrowser::getContentSize()
{
    if (!m_delegate)
        return CPoint();
    CCoord width = 0.0;
    for (int32_t c = 0; c < m_delegate->dbGetNumColumns(this); ++c)
        width += m_delegate->dbGetCurrentColumnWidth(c, this);
    return CPoint(width, m_delegate->dbGetRowHeight(this) * m_delegate->dbGetNumRows(this));
}

void CDataBrowser::setScrollOffset(const CPoint& offset)
{
    const CPoint content = getContentSize();
    const CRect area = getContentArea();
    // The inner max keeps the upper bound at 0 when the content is smaller than the area;
    // std::clamp needs a bound that is not below the lower one. With content 1000 high and an area
    // of 100, y ends between 0 and 900.
    m_scroll.x = std::clamp(offset.x, 0.0, std::max(0.0, content.x - area.getWidth()));
    m_scroll.y = std::clamp(offset.y, 0.0, std::max(0.0, content.y - area.getHeight()));
    invalid();
}

void CDataBrowser::setSelectedRow(int32_t row, bool makeVisible)
{
    // Choosing the selected row again ends here, with no scrolling, notification or redraw.
    if (row == m_selectedRow)
        return;
    // Stored before the delegate is notified, so that getSelectedRow already returns the new row
    // inside dbSelectionChanged.
    m_selectedRow = row;
    // Scrolls by the least amount that shows the whole row. With rows of 20, an area of 100 and no
    // scroll, row 7 ends at 160, so the offset becomes 60; going back to row 2, which starts at
    // 40, then sets it to 40. Row -1 means no selection and scrolls nothing.
    if (makeVisible && m_delegate && row >= 0) {
        const CCoord h = m_delegate->dbGetRowHeight(this);
        const CRect area = getContentArea();
        if (row * h < m_scroll.y)
            setScrollOffset(CPoint(m_scroll.x, row * h));
        else if ((row + 1) * h > m_scroll.y + area.getHeight())
            setScrollOffset(CPoint(m_scroll.x, (row + 1) * h - area.getHeight()));
    }
    if (m_delegate)
        m_delegate->dbSelectionChanged(this);
    invalid();
}

// The bar ends at the bottom of the content area, so with both bars shown the corner between them
// belongs to neither.
CRect CDataBrowser::verticalBar() const
{
    const CRect area = getContentArea();
    return CRect(area.right, m_size.top, m_size.right, area.bottom);
}

CRect CDataBrowser::horizontalBar() const
{
    const CRect area = getContentArea();
    return CRect(m_size.left, area.bottom, area.right, m_size.bottom);
}

// The thumb covers the share of the track that the visible part has of the content, and travels
// over what is left of the track. With track and area 100, content 1000 and scroll 450, the length
// is 10 and the position 90 * 450 / 900 = 45. Drawing and hit testing both use this rectangle, so
// they agree.
CRect CDataBrowser::thumbOf(const CRect& bar, bool vertical)
{
    const CPoint content = getContentSize();
    const CRect area = getContentArea();
    const CCoord visible = vertical ? area.getHeight() : area.getWidth();
    // Content shorter than the area counts as just filling it, which makes the thumb as long as
    // the track.
    const CCoord total = std::max(visible, vertical ? content.y : content.x);
    const CCoord track = vertical ? bar.getHeight() : bar.getWidth();
    // Very long lists would shrink the thumb to nothing, so it keeps at least 8 units to grab.
    const CCoord length = std::max(8.0, track * visible / std::max(1.0, total));
    const CCoord range = std::max(1.0, total - visible);
    const CCoord position = (track - length) * ((vertical ? m_scroll.y : m_scroll.x) / range);
    if (vertical)
        return CRect(bar.left + 2, bar.top + position, bar.right - 2, bar.top + position + length);
    return CRect(bar.left + position, bar.top + 2, bar.left + position + length, bar.bottom - 2);
}

void CDataBrowser::draw(CDrawContext* context)
{
    const CRect area = getContentArea();
    if (m_delegate) {
        context->saveGlobalState();
        CRect clip;
        context->getClipRect(clip);
        // Narrowing the current clip, instead of replacing it, keeps the cells inside both the
        // region being redrawn and the content area.
        clip.bound(area);
        context->setClipRect(clip);
        const CCoord rowHeight = m_delegate->dbGetRowHeight(this);
        const int32_t rows = m_delegate->dbGetNumRows(this);
        const int32_t columns = m_delegate->dbGetNumColumns(this);
        CCoord lineWidth = 0.0;
        CColor lineColour;
        // Row lines need the delegate's consent here and the kDrawRowLines style below.
        const bool lines = m_delegate->dbGetLineWidthAndColor(lineWidth, lineColour, this);
        // Rows scrolled off the top are skipped. A scroll of 45 with rows of 20 starts at row 2,
        // whose top lies 5 above the area and is cut by the clip.
        const auto first = static_cast<int32_t>(std::max(0.0, std::floor(m_scroll.y / std::max(1.0, rowHeight))));
        for (int32_t row = first; row < rows; ++row) {
            const CCoord top = area.top + row * rowHeight - m_scroll.y;
            if (top >= area.bottom)
                break;
            CCoord left = area.left - m_scroll.x;
            for (int32_t column = 0; column < columns; ++column) {
                const CCoord width = m_delegate->dbGetCurrentColumnWidth(column, this);
                const CRect cell(left, top, left + width, top + rowHeight);
                const int32_t flags = row == m_selectedRow ? IDataBrowserDelegate::kRowSelected : 0;
                // Saved around each cell, so that fonts, colours or a clip set by the delegate do
                // not carry over to the next one.
                context->saveGlobalState();
                m_delegate->dbDrawCell(context, cell, row, column, flags, this);
                context->restoreGlobalState();
                left += width;
            }
            // Drawn after the row's cells, on the last unit of the row's height, or the cell
            // backgrounds would cover the line.
            if (lines && (m_style & kDrawRowLines)) {
                context->setDrawMode(kAliasing);
                context->setFrameColor(lineColour);
                context->setLineWidth(lineWidth);
                context->drawLine(CPoint(area.left, top + rowHeight - 1), CPoint(area.right, top + rowHeight - 1));
            }
        }
        // The bars lie outside the content area, so its clip has to be lifted before they are
        // drawn.
        context->restoreGlobalState();
    }
    context->setDrawMode(kAliasing);
    auto drawBar = [&](const CRect& bar, bool vertical, CScrollbar& look) {
        context->setFillColor(look.getBackgroundColor());
        context->drawRect(bar, kDrawFilled);
        context->setFillColor(look.getScrollerColor());
        context->drawRect(thumbOf(bar, vertical), kDrawFilled);
    };
    if (m_style & kVerticalScrollbar)
        drawBar(verticalBar(), true, m_vertical);
    if (m_style & kHorizontalScrollbar)
        drawBar(horizontalBar(), false, m_horizontal);
    // The frame comes last and lies on top of the cells and bars at the edge.
    if (!(m_style & kDontDrawFrame)) {
        context->setFrameColor(kBlackCColor);
        context->setLineWidth(1);
        context->drawRect(m_size, kDrawStroked);
    }
    setDirty(false);
}

CMouseEventResult CDataBrowser::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton() && !buttons.isRightButton())
        return kMouseEventNotHandled;
    // The numbers match m_dragBar: 1 vertical, 2 horizontal. Bars missing from the style are
    // passed over.
    for (int bar = 1; bar <= 2; ++bar) {
        const bool vertical = bar == 1;
        if (!(m_style & (vertical ? kVerticalScrollbar : kHorizontalScrollbar)))
            continue;
        const CRect track = vertical ? verticalBar() : horizontalBar();
        if (!track.pointInside(where))
            continue;
        const CRect thumb = thumbOf(track, vertical);
        if (thumb.pointInside(where)) {
            // Remembers where the drag began and the offset at that moment. The result asks for
            // move events, which a click in the track does not need.
            m_dragBar = bar;
            m_dragStart = where;
            m_dragScroll = m_scroll;
            return kMouseEventHandled;
        }
        // A click in the track pages towards it.
        const CRect area = getContentArea();
        // May point past either end; setScrollOffset brings it back into range.
        CPoint offset = m_scroll;
        if (vertical)
            offset.y += (where.y < thumb.top ? -1 : 1) * area.getHeight();
        else
            offset.x += (where.x < thumb.left ? -1 : 1) * area.getWidth();
        setScrollOffset(offset);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (!m_delegate)
        return kMouseEventNotHandled;
    const CRect area = getContentArea();
    const CCoord rowHeight = m_delegate->dbGetRowHeight(this);
    // The delegate also receives clicks that miss the cells, with -1 for the row, the column or
    // both.
    int32_t row = -1;
    int32_t column = -1;
    if (area.pointInside(where) && rowHeight > 0.0) {
        // With the pointer 30 below the top, a scroll of 45 and rows of 20, 75 / 20 gives row 3.
        row = static_cast<int32_t>(std::floor((where.y - area.top + m_scroll.y) / rowHeight));
        if (row >= m_delegate->dbGetNumRows(this))
            row = -1;
        CCoord left = area.left - m_scroll.x;
        for (int32_t c = 0; c < m_delegate->dbGetNumColumns(this); ++c) {
            const CCoord width = m_delegate->dbGetCurrentColumnWidth(c, this);
            if (where.x >= left && where.x < left + width) {
                column = c;
                break;
            }
            left += width;
        }
    }
    return m_delegate->dbOnMouseDown(where, buttons, row, column, this);
}

CMouseEventResult CDataBrowser::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!m_dragBar || !buttons.isLeftButton())
        return kMouseEventHandled;
    const bool vertical = m_dragBar == 1;
    const CRect track = vertical ? verticalBar() : horizontalBar();
    const CRect thumb = thumbOf(track, vertical);
    const CPoint content = getContentSize();
    const CRect area = getContentArea();
    const CCoord trackLength = vertical ? track.getHeight() - thumb.getHeight() : track.getWidth() - thumb.getWidth();
    const CCoord range = vertical ? content.y - area.getHeight() : content.x - area.getWidth();
    if (trackLength <= 0.0 || range <= 0.0)
        return kMouseEventHandled;
    // Counted from the start of the drag, not from the last move, so clamping at an end does not
    // shift the thumb against the pointer. With a track of 100, a thumb of 10 and 900 to scroll,
    // each unit of movement scrolls by 10.
    CPoint offset = m_dragScroll;
    if (vertical)
        offset.y += (where.y - m_dragStart.y) * range / trackLength;
    else
        offset.x += (where.x - m_dragStart.x) * range / trackLength;
    setScrollOffset(offset);
    return kMouseEventHandled;
}

CMouseEventResult CDataBrowser::onMouseUp(CPoint&, const CButtonState&)
{
    m_dragBar = 0;
    return kMouseEventHandled;
}

bool CDataBrowser::onWheel(const CPoint&, const CMouseWheelAxis& axis, const float& distance, const CButtonState&)
{
    // One unit of distance moves three rows, 60 for rows of 20, on either axis. A positive
    // distance scrolls towards the start.
    const CCoord step = (m_delegate ? m_delegate->dbGetRowHeight(this) : 20.0) * 3.0 * distance;
    if (axis == kMouseWheelAxisY)
        setScrollOffset(CPoint(m_scroll.x, m_scroll.y - step));
    else
        setScrollOffset(CPoint(m_scroll.x - step, m_scroll.y));
    return true;
}

bool CDataBrowser::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CDataBrowser") == 0 || CView::isTypeOf(name);
}

// The strings are not copied, so the caller's list must live as long as it is set here.
GenericStringListDataBrowserSource::GenericStringListDataBrowserSource(const StringVector* strings)
    : m_strings(strings)
    , m_font(owned(new CFontDesc("Arial", 12.0)))
{
}

void GenericStringListDataBrowserSource::setupUI(const CColor& selectionColor, const CColor& fontColor,
    const CColor& rowlineColor, const CColor& rowBackColor, const CColor& rowAlternateBackColor, CFontRef font,
    int32_t rowHeight, CCoord textInset)
{
    m_selectionColour = selectionColor;
    m_fontColour = fontColor;
    m_rowlineColour = rowlineColor;
    m_rowBackColour = rowBackColor;
    m_rowAlternateBackColour = rowAlternateBackColor;
    // Passing no font keeps the one already in use.
    if (font)
        m_font = font;
    m_rowHeight = rowHeight;
    m_textInset = textInset;
}

int32_t GenericStringListDataBrowserSource::dbGetNumRows(CDataBrowser*)
{
    return m_strings ? static_cast<int32_t>(m_strings->size()) : 0;
}

CCoord GenericStringListDataBrowserSource::dbGetRowHeight(CDataBrowser*)
{
    if (m_rowHeight > 0)
        return m_rowHeight;
    // The default font of 12 with an inset of 2 gives 12 * 1.3 + 4 = 19.6, rounded up to 20.
    const CCoord size = m_font && m_font->getSize() > 0.0 ? m_font->getSize() : 12.0;
    return std::ceil(size * 1.3 + 2.0 * m_textInset);
}

bool GenericStringListDataBrowserSource::dbGetLineWidthAndColor(CCoord& width, CColor& colour, CDataBrowser*)
{
    width = 1.0;
    colour = m_rowlineColour;
    return true;
}

void GenericStringListDataBrowserSource::dbDrawCell(CDrawContext* context, const CRect& size, int32_t row,
    int32_t, int32_t flags, CDataBrowser*)
{
    context->setDrawMode(kAliasing);
    context->setFillColor(row % 2 ? m_rowAlternateBackColour : m_rowBackColour);
    context->drawRect(size, kDrawFilled);
    // Painted over the row colour, so a translucent selection colour lets the alternating rows
    // show through.
    if (flags & kRowSelected) {
        context->setFillColor(m_selectionColour);
        context->drawRect(size, kDrawFilled);
    }
    // The row's background is painted even when there is no string for it.
    if (!m_strings || row < 0 || row >= static_cast<int32_t>(m_strings->size()) || !m_font)
        return;
    CRect text = size;
    // Inset at the sides only; the text is centred vertically by the context.
    text.inset(m_textInset, 0);
    context->setFont(m_font);
    context->setFontColor(m_fontColour);
    context->drawString((*m_strings)[static_cast<size_t>(row)].c_str(), text, kLeftText, true);
}

} // namespace VSTGUI
