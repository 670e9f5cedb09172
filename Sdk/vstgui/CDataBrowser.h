/*
 * The browser holds the view's state, namely the scroll offset, the selected row and a running
 * thumb drag, while the delegate holds the data and decides how cells look and what a click means.
 * The browser asks for counts and sizes afresh when it draws, scrolls or handles a click, and
 * passes itself along with each call. A delegate usually starts from the adapter, which answers
 * every question with a default, and overrides what differs. After the data changes, the browser
 * has to be redrawn by its user, as the delegate keeps no link back to it.
 */
#pragma once
// A list view: rows and columns drawn by a delegate, scrolled with scroll
// bars, the wheel and clicks. GenericStringListDataBrowserSource shows a list
// of strings, one per row.

#include "Sdk/vstgui/CView.h"

#include <string>

namespace VSTGUI {

// Declared ahead because the delegate interface names the browser before its class is defined.
class CDataBrowser;

// The look of a scroll bar; the browser draws and drives it.
class CScrollbar {
public:
    // The setters just store a colour; a change shows the next time the browser draws.
    void setScrollerColor(const CColor& colour) { m_scrollerColour = colour; }
    CColor getScrollerColor() const { return m_scrollerColour; }
    void setBackgroundColor(const CColor& colour) { m_backgroundColour = colour; }
    CColor getBackgroundColor() const { return m_backgroundColour; }
    void setFrameColor(const CColor& colour) { m_frameColour = colour; }
    CColor getFrameColor() const { return m_frameColour; }

private:
    CColor m_scrollerColour = CColor(140, 140, 140, 255);
    // About half transparent, so what lies under the bar shows through the track.
    CColor m_backgroundColour = CColor(40, 40, 40, 128);
    CColor m_frameColour = CColor(0, 0, 0, 0);
};

// The operations without a body must be answered by each delegate; the three notifications at the
// end may be left alone.
class IDataBrowserDelegate {
public:
    // A bit to test with &, not a value to compare with, so that further flags can be added.
    enum { kRowSelected = 1 << 1 };
    virtual ~IDataBrowserDelegate() = default;
    // Asked on every draw and scroll, so the counts and sizes should be cheap to get.
    virtual int32_t dbGetNumRows(CDataBrowser* browser) = 0;
    virtual int32_t dbGetNumColumns(CDataBrowser* browser) = 0;
    virtual CCoord dbGetCurrentColumnWidth(int32_t index, CDataBrowser* browser) = 0;
    virtual CCoord dbGetRowHeight(CDataBrowser* browser) = 0;
    // Returning false means no row lines, and the two output values are then not read.
    virtual bool dbGetLineWidthAndColor(CCoord& width, CColor& colour, CDataBrowser* browser) = 0;
    // The rectangle is in the view's coordinates and may reach beyond the content area, where the
    // clip cuts it. Context state changed here is restored afterwards.
    virtual void dbDrawCell(CDrawContext* context, const CRect& size, int32_t row, int32_t column, int32_t flags,
        CDataBrowser* browser)
        = 0;
    // Row and column are -1 where the click hit none. The result becomes that of the browser's own
    // onMouseDown and so decides whether move and up events follow.
    virtual CMouseEventResult dbOnMouseDown(const CPoint& where, const CButtonState& buttons, int32_t row,
        int32_t column, CDataBrowser* browser)
        = 0;
    virtual void dbSelectionChanged(CDataBrowser* /*browser*/) {}
    virtual void dbAttached(CDataBrowser* /*browser*/) {}
    virtual void dbRemoved(CDataBrowser* /*browser*/) {}
};

// Defaults for every delegate operation; a counted object.
class DataBrowserDelegateAdapter : public IDataBrowserDelegate, public CBaseObject {
public:
    // Without an override the list is empty and no cell is drawn.
    int32_t dbGetNumRows(CDataBrowser*) override { return 0; }
    int32_t dbGetNumColumns(CDataBrowser*) override { return 1; }
    CCoord dbGetCurrentColumnWidth(int32_t index, CDataBrowser* browser) override;
    CCoord dbGetRowHeight(CDataBrowser*) override { return 20.0; }
    bool dbGetLineWidthAndColor(CCoord&, CColor&, CDataBrowser*) override { return false; }
    void dbDrawCell(CDrawContext*, const CRect&, int32_t, int32_t, int32_t, CDataBrowser*) override {}
    CMouseEventResult dbOnMouseDown(const CPoint& where, const CButtonState& buttons, int32_t row, int32_t column,
        CDataBrowser* browser) override;
};

class CDataBrowser : public CView {
public:
    // Bits to combine: 6 shows both bars. The frame is drawn unless its bit is set, so style 0
    // gives a frame and no bars.
    enum Style : int32_t {
        kHorizontalScrollbar = 1 << 1,
        kVerticalScrollbar = 1 << 2,
        kDontDrawFrame = 1 << 3,
        kDrawRowLines = 1 << 9,
        kDrawColumnLines = 1 << 10,
    };

    // A delegate that is a counted object is taken over (released with the browser).
    CDataBrowser(const CRect& size, IDataBrowserDelegate* delegate, int32_t style = 0, CCoord scrollbarWidth = 16);
    ~CDataBrowser() override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
        const CButtonState& buttons) override;
    using CView::onWheel;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;

    // No layout is stored, so a redraw is enough to pick up new counts and sizes. The scroll
    // offset stays as it is.
    void recalculateLayout() { setDirty(true); }
    int32_t getSelectedRow() const { return m_selectedRow; }
    void setSelectedRow(int32_t row, bool makeVisible = false);
    CPoint getScrollOffset() const { return m_scroll; }
    void setScrollOffset(const CPoint& offset);
    // Null when the style has no such bar. The object is a member of the browser and must not be
    // deleted by the caller.
    CScrollbar* getVerticalScrollbar() { return (m_style & kVerticalScrollbar) ? &m_vertical : nullptr; }
    CScrollbar* getHorizontalScrollbar() { return (m_style & kHorizontalScrollbar) ? &m_horizontal : nullptr; }
    int32_t getStyle() const { return m_style; }
    IDataBrowserDelegate* getDelegate() const { return m_delegate; }
    // The area the rows are shown in (the view without its scroll bars).
    CRect getContentArea() const;
    // Not const, because the delegate takes a pointer to a browser it may change; thumbOf is not
    // const for the same reason.
    CPoint getContentSize();

    bool isTypeOf(IdStringPtr name) const override;

private:
    CRect verticalBar() const;
    CRect horizontalBar() const;
    CRect thumbOf(const CRect& bar, bool vertical);

    // May be null; the browser then draws its bars and frame without cells.
    IDataBrowserDelegate* m_delegate;
    CScrollbar m_vertical;
    CScrollbar m_horizontal;
    // Written only by setScrollOffset, which keeps both parts at 0 or more.
    CPoint m_scroll;
    CCoord m_barWidth;
    int32_t m_style;
    // -1 stands for no selection.
    int32_t m_selectedRow = -1;
    int m_dragBar = 0; // 1 vertical, 2 horizontal
    // Pointer position and scroll offset at the start of a drag; they mean something only while
    // m_dragBar is not 0.
    CPoint m_dragStart;
    CPoint m_dragScroll;
};

using StringVector = std::vector<std::string>;

class GenericStringListDataBrowserSource : public DataBrowserDelegateAdapter {
public:
    explicit GenericStringListDataBrowserSource(const StringVector* strings);

    // Swaps the pointer without a redraw and without touching the browser's selection or scroll.
    void setStringList(const StringVector* strings) { m_strings = strings; }
    const StringVector* getStringList() const { return m_strings; }
    // rowHeight -1 gives a height from the font's size.
    void setupUI(const CColor& selectionColor, const CColor& fontColor, const CColor& rowlineColor,
        const CColor& rowBackColor, const CColor& rowAlternateBackColor, CFontRef font = nullptr,
        int32_t rowHeight = -1, CCoord textInset = 2.0);

    int32_t dbGetNumRows(CDataBrowser* browser) override;
    CCoord dbGetRowHeight(CDataBrowser* browser) override;
    bool dbGetLineWidthAndColor(CCoord& width, CColor& colour, CDataBrowser* browser) override;
    void dbDrawCell(CDrawContext* context, const CRect& size, int32_t row, int32_t column, int32_t flags,
        CDataBrowser* browser) override;

private:
    // Not owned. Strings changed in the list appear at the next draw.
    const StringVector* m_strings;
    SharedPointer<CFontDesc> m_font;
    CColor m_selectionColour = CColor(0, 0, 255, 255);
    CColor m_fontColour = kBlackCColor;
    CColor m_rowlineColour = kGreyCColor;
    CColor m_rowBackColour = kWhiteCColor;
    CColor m_rowAlternateBackColour = kWhiteCColor;
    CCoord m_textInset = 2.0;
    // Any value of 0 or less has the height worked out from the font.
    int32_t m_rowHeight = -1;
};

} // namespace VSTGUI
