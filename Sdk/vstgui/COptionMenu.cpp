/*
 * Keeps a list of entries with one current index and lets the user pick another from an open list.
 * A click runs popup(), which gets an index from the frame's menu chooser or from a MenuListView
 * shown during a nested event loop, and hands it to choose(). That checks the entry and sets the
 * value inside an edit, so the listener sees one complete change. The current index, the value and
 * the maximum describe the same entries, so code that changes one must think of the others. Row
 * height and list position come from the menu, and the view uses them for drawing and for hit
 * tests alike.
 */
#include "Sdk/vstgui/COptionMenu.h"

#include "Sdk/vstgui/CFrame.h"

namespace VSTGUI {

namespace {

// Separators, titles and disabled entries cannot be chosen.
bool isChoosable(const CMenuItem* item)
{
    return item && !item->isSeparator() && item->isEnabled() && !item->isTitle();
}

// The list's text size: the menu font's, or this when the font gives none.
constexpr CCoord kFallbackFontSize = 12.0;

// Drawing, row height and list width all take the size from here; if one used another size, the
// text would no longer fit its row.
CCoord listFontSize(const CFontDesc* font)
{
    return font && font->getSize() > 0.0 ? font->getSize() : kFallbackFontSize;
}

// The open list of a menu: drawn above everything, closed by a choice, a
// click outside it or Escape.
class MenuListView : public CView {
public:
    // The menu is held by reference and its entries are read anew on each draw, so the menu must
    // outlive the view.
    MenuListView(COptionMenu& menu, const CRect& size) : CView(size), m_menu(menu) {}

    // Polled by the modal loop in popup(); finish() sets it.
    bool isDone() const { return m_done; }
    int32_t getResult() const { return m_result; }

    void draw(CDrawContext* context) override
    {
        context->setDrawMode(kAliasing);
        context->setFillColor(CColor(48, 48, 52, 255));
        context->drawRect(m_size, kDrawFilled);
        context->setFrameColor(CColor(140, 140, 150, 255));
        context->setLineWidth(1);
        context->drawRect(m_size, kDrawStroked);
        CFontRef font = m_menu.getFont();
        // With a check style, the text of each row is indented by one row height to leave a column
        // for the mark.
        const bool checks = (m_menu.getStyle() & (kCheckStyle | kMultipleCheckStyle)) != 0;
        for (int32_t i = 0; i < m_menu.getNbEntries(); ++i) {
            CRect row = rowRect(i);
            // Rows scrolled wholly out of the list are skipped.
            if (row.bottom <= m_size.top || row.top >= m_size.bottom)
                continue;
            CMenuItem* item = m_menu.getEntry(i);
            if (item->isSeparator()) {
                context->setDrawMode(kAliasing);
                context->setFrameColor(CColor(110, 110, 120, 255));
                const CCoord y = std::floor(row.getCenter().y);
                context->drawLine(CPoint(row.left + 4, y), CPoint(row.right - 4, y));
                continue;
            }
            if (i == m_hover && isChoosable(item)) {
                context->setFillColor(CColor(70, 110, 190, 255));
                context->drawRect(row, kDrawFilled);
            }
            // An entry is marked by its own flag or, with kCheckStyle, by being the current value.
            const bool checked = item->isChecked() || ((m_menu.getStyle() & kCheckStyle) && i == m_menu.getValue());
            if (checked) {
                context->setFillColor(CColor(230, 230, 235, 255));
                // A row 20 high gets a dot 6 wide, centred 10 from the left edge.
                const CCoord s = row.getHeight() * 0.3;
                const CPoint c(row.left + row.getHeight() * 0.5, row.getCenter().y);
                context->setDrawMode(kAntiAliasing);
                context->drawEllipse(CRect(c.x - s / 2, c.y - s / 2, c.x + s / 2, c.y + s / 2), kDrawFilled);
            }
            if (font) {
                context->setFont(font, listFontSize(font));
                context->setFontColor(item->isEnabled() ? CColor(235, 235, 240, 255) : CColor(130, 130, 135, 255));
                CRect textRect = row;
                textRect.left += checks ? row.getHeight() : 6;
                textRect.right -= 6;
                context->drawString(item->getTitle().c_str(), textRect, kLeftText, true);
            }
        }
        setDirty(false);
    }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        // Clicks outside the list arrive here too and close it without a choice.
        if (!m_size.pointInside(where)) {
            finish(-1);
            return kMouseEventHandled;
        }
        // A press chooses at once. On a separator, title or disabled entry the list stays open,
        // and the release may then choose another entry.
        m_pressedInside = true;
        if (buttons.getButtonState())
            chooseAt(where);
        return kMouseEventHandled;
    }

    // Besides a press inside, a drag serves as well: press on the menu, move over the entries with
    // the button held, release on one.
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override
    {
        // The release of the click that opened the list chooses nothing.
        if (m_pressedInside || m_movedInside)
            chooseAt(where);
        return kMouseEventHandled;
    }

    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
    {
        const int32_t hover = indexAt(where);
        if (hover != m_hover) {
            m_hover = hover;
            invalid();
        }
        // Moving without a button only highlights; it does not arm the release.
        if (hover >= 0 && buttons.getButtonState())
            m_movedInside = true;
        return kMouseEventHandled;
    }

    bool onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState&) override
    {
        const CCoord rows = m_menu.getPopupEntryHeight();
        const CCoord content = rows * m_menu.getNbEntries();
        // The offset runs from 0 to the part that does not fit: 30 rows of 20 in a list 400 high
        // allow 0 to 200. The inner max keeps the upper bound from going below zero when
        // everything fits, which std::clamp requires.
        m_scroll = std::clamp(m_scroll - distance * rows, 0.0, std::max(0.0, content - m_size.getHeight()));
        invalid();
        return true;
    }

    int32_t onKeyDown(VstKeyCode& key) override
    {
        // Every key is reported as handled, so none gets past the open list.
        switch (key.virt) {
        case VKEY_ESCAPE:
            finish(-1);
            return 1;
        case VKEY_RETURN:
        case VKEY_ENTER:
            // Without a highlighted row, Return leaves the list open. A highlighted row that
            // cannot be chosen closes it, and choose() then refuses the index.
            if (m_hover >= 0)
                finish(m_hover);
            return 1;
        case VKEY_UP:
        case VKEY_DOWN: {
            const int32_t step = key.virt == VKEY_UP ? -1 : 1;
            // Steps over entries that cannot be chosen and stops at the ends without wrapping.
            // From -1, Down begins at entry 0 and Up finds nothing.
            for (int32_t i = m_hover + step; i >= 0 && i < m_menu.getNbEntries(); i += step) {
                if (isChoosable(m_menu.getEntry(i))) {
                    m_hover = i;
                    invalid();
                    break;
                }
            }
            return 1;
        }
        default:
            return 1;
        }
    }

private:
    // With the list's top at 100, rows 20 high and a scroll of 10, row 3 spans 150 to 170.
    CRect rowRect(int32_t index) const
    {
        const CCoord h = m_menu.getPopupEntryHeight();
        return CRect(m_size.left, m_size.top + index * h - m_scroll, m_size.right, m_size.top + (index + 1) * h - m_scroll);
    }
    // The inverse of rowRect(): in that same list, y = 155 gives (155 - 100 + 10) / 20 = 3.25, so
    // row 3. Space below the last row gives -1.
    int32_t indexAt(const CPoint& where) const
    {
        if (!m_size.pointInside(where))
            return -1;
        const auto index = static_cast<int32_t>(std::floor((where.y - m_size.top + m_scroll) / m_menu.getPopupEntryHeight()));
        return index >= 0 && index < m_menu.getNbEntries() ? index : -1;
    }
    void chooseAt(const CPoint& where)
    {
        const int32_t index = indexAt(where);
        if (isChoosable(m_menu.getEntry(index)))
            finish(index);
    }
    // Only records the outcome. The list is taken down by popup() once its loop sees m_done.
    void finish(int32_t result)
    {
        m_result = result;
        m_done = true;
    }

    COptionMenu& m_menu;
    CCoord m_scroll = 0.0;
    int32_t m_hover = -1;
    int32_t m_result = -1;
    bool m_done = false;
    bool m_pressedInside = false;
    bool m_movedInside = false;
};

} // namespace

CMenuItem::CMenuItem(UTF8StringPtr title, int32_t tag, int32_t flags)
    : m_title(title ? title : "")
    , m_tag(tag)
    , m_flags(flags)
{
}

bool CMenuItem::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CMenuItem") == 0 || CBaseObject::isTypeOf(name);
}

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
    CBitmap* backgroundWhenClicked, int32_t style)
    : CParamDisplay(size, background, style)
    , m_backgroundWhenClicked(backgroundWhenClicked)
{
    setListener(listener);
    setTag(tag);
    // Overrides the false that the CParamDisplay constructor sets.
    setWantsFocus(true);
    m_min = 0.0f;
    m_max = 0.0f;
    m_value = 0.0f;
}

COptionMenu::COptionMenu(const COptionMenu& other)
    : CParamDisplay(other)
    , m_backgroundWhenClicked(other.m_backgroundWhenClicked)
    , m_currentIndex(other.m_currentIndex)
{
    // Items are cloned, not shared, so checking or renaming an entry in the copy leaves the
    // original alone.
    for (const auto& item : other.m_items)
        m_items.push_back(owned(new CMenuItem(*item)));
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    auto held = owned(item);
    // A negative index or one beyond the count appends.
    if (index < 0 || index > getNbEntries())
        m_items.push_back(held);
    else
        m_items.insert(m_items.begin() + index, held);
    // The value is an index, so the maximum is the count less one, and 0 for an empty menu.
    m_max = static_cast<float>(std::max(0, getNbEntries() - 1));
    // The first entry added becomes current.
    if (m_currentIndex < 0)
        m_currentIndex = 0;
    setDirty(true);
    return item;
}

CMenuItem* COptionMenu::addEntry(UTF8StringPtr title, int32_t index, int32_t itemFlags)
{
    return addEntry(new CMenuItem(title, -1, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry(new CMenuItem("-", -1, CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    m_items.erase(m_items.begin() + index);
    m_max = static_cast<float>(std::max(0, getNbEntries() - 1));
    // If the index now lies past the end it moves to the last entry; removing the only entry gives
    // -1.
    if (m_currentIndex >= getNbEntries())
        m_currentIndex = getNbEntries() - 1;
    setDirty(true);
    return true;
}

bool COptionMenu::removeAllEntry()
{
    m_items.clear();
    m_currentIndex = -1;
    m_max = 0.0f;
    m_value = 0.0f;
    setDirty(true);
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

// For entries A, separator, B with B current, the result is 2 with separators counted and 1
// without.
int32_t COptionMenu::getCurrentIndex(bool countSeparator) const
{
    if (countSeparator || m_currentIndex < 0)
        return m_currentIndex;
    int32_t index = 0;
    for (int32_t i = 0; i < m_currentIndex && i < getNbEntries(); ++i) {
        if (!m_items[static_cast<size_t>(i)]->isSeparator())
            ++index;
    }
    return index;
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator)
{
    if (!countSeparator) {
        int32_t real = -1;
        int32_t found = -1;
        // Walks the entries, counting real ones in real, until the wanted one is met. In A,
        // separator, B, index 1 is found at position 2.
        for (int32_t i = 0; i < getNbEntries() && found < 0; ++i) {
            if (!m_items[static_cast<size_t>(i)]->isSeparator() && ++real == index)
                found = i;
        }
        if (found < 0)
            return false;
        index = found;
    }
    if (index < 0 || index >= getNbEntries())
        return false;
    m_currentIndex = index;
    // The base version is called directly, since the index is already checked and stored.
    CParamDisplay::setValue(static_cast<float>(index));
    setDirty(true);
    return true;
}

// The fraction is cut off, so 2.9 selects entry 2. A value outside the list changes nothing.
void COptionMenu::setValue(float value)
{
    const auto index = static_cast<int32_t>(value);
    if (index < 0 || index >= getNbEntries())
        return;
    m_currentIndex = index;
    CParamDisplay::setValue(static_cast<float>(index));
}

bool COptionMenu::checkEntry(int32_t index, bool state)
{
    CMenuItem* item = getEntry(index);
    if (!item || item->isSeparator())
        return false;
    item->setChecked(state);
    return true;
}

// An index out of range clears every check and returns false.
bool COptionMenu::checkEntryAlone(int32_t index)
{
    for (int32_t i = 0; i < getNbEntries(); ++i)
        m_items[static_cast<size_t>(i)]->setChecked(i == index);
    return index >= 0 && index < getNbEntries();
}

bool COptionMenu::isCheckEntry(int32_t index) const
{
    CMenuItem* item = getEntry(index);
    return item && item->isChecked();
}

// A 12 point font gives 19.2, rounded up to 20, so rows begin at whole steps.
CCoord COptionMenu::getPopupEntryHeight() const
{
    return std::ceil(listFontSize(getFont()) * 1.6);
}

CRect COptionMenu::getPopupRect()
{
    CFrame* frame = getFrame();
    CPoint origin(m_size.left, m_size.top);
    localToFrame(origin);
    const CCoord rowHeight = getPopupEntryHeight();
    CCoord width = m_size.getWidth();
    if (CFontRef font = getFont()) {
        if (CairoFont* platform = font->getSizedCopy(listFontSize(font), -1)->getPlatformFont()) {
            // The list is at least as wide as the menu. A title needs its own width, a row height
            // for the check column and 12 for the margins.
            for (const auto& item : m_items)
                width = std::max(width, platform->getStringWidth(nullptr, item->getTitle().c_str()) + rowHeight + 12.0);
        }
    }
    CCoord height = rowHeight * getNbEntries();
    CRect rect(origin.x, origin.y + m_size.getHeight(), origin.x + width, origin.y + m_size.getHeight() + height);
    // The list normally hangs below the menu; with kPopupStyle it moves up until the current row
    // covers it. For a menu at y = 100, 20 high, with entry 2 current and rows of 20, the top goes
    // from 120 to 60, which puts row 2 at 100.
    if (getStyle() & kPopupStyle)
        rect.offset(0, -m_size.getHeight() - std::max(0, m_currentIndex) * rowHeight);
    if (frame) {
        const CRect bounds = frame->getViewSize();
        // Size is limited before position, otherwise a list larger than the frame could not be
        // moved inside it. What is cut off is reached by scrolling.
        height = std::min(height, bounds.getHeight());
        rect.setHeight(height);
        width = std::min(width, bounds.getWidth());
        rect.setWidth(width);
        if (rect.bottom > bounds.bottom)
            rect.offset(0, bounds.bottom - rect.bottom);
        if (rect.top < bounds.top)
            rect.offset(0, bounds.top - rect.top);
        if (rect.right > bounds.right)
            rect.offset(bounds.right - rect.right, 0);
        if (rect.left < bounds.left)
            rect.offset(bounds.left - rect.left, 0);
    }
    return rect;
}

// Holds for a list that has not been scrolled.
CRect COptionMenu::getPopupEntryRect(int32_t index)
{
    const CRect list = getPopupRect();
    const CCoord h = getPopupEntryHeight();
    return CRect(list.left, list.top + index * h, list.right, list.top + (index + 1) * h);
}

bool COptionMenu::choose(int32_t index)
{
    // Stored before the check, so getLastResult() also reports an index that was refused.
    m_lastResult = index;
    if (!isChoosable(getEntry(index)))
        return false;
    beginEdit();
    // The new value is in place before valueChanged(), so a listener reading the menu sees the new
    // entry.
    setValue(static_cast<float>(index));
    valueChanged();
    endEdit();
    setDirty(true);
    return true;
}

bool COptionMenu::popup()
{
    CFrame* frame = getFrame();
    m_lastResult = -1;
    if (!frame || getNbEntries() == 0)
        return false;
    // Listeners and the nested loop run foreign code that may release the menu; this reference
    // keeps it alive until the return.
    SharedPointer<COptionMenu> guard(this);
    if (const CFrame::MenuChooser& chooser = frame->getMenuChooser())
        return choose(chooser(*this));
    if (!frame->getPlatformFrame())
        return false;
    auto list = owned(new MenuListView(*this, getPopupRect()));
    frame->setPopupView(list);
    // list holds its own reference, so view can still be read after the frame has let go of it.
    MenuListView* view = list;
    frame->runModalLoop([view] { return view->isDone(); });
    // The list is gone before choose() tells the listener.
    frame->setPopupView(nullptr);
    // A loop that ends before the list is done counts as a cancel.
    if (!view->isDone() || view->getResult() < 0)
        return false;
    return choose(view->getResult());
}

void COptionMenu::draw(CDrawContext* context)
{
    drawBack(context);
    if (CMenuItem* item = getCurrent(); item && !item->isSeparator())
        drawPlatformText(context, item->getTitle().c_str());
    setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & (kLButton | kRButton | kApple)))
        return kMouseEventNotHandled;
    popup();
    // The nested loop has already run its course by now, so this click needs no further events.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COptionMenu::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "COptionMenu") == 0 || CParamDisplay::isTypeOf(name);
}

} // namespace VSTGUI
