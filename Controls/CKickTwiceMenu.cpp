/*
 * Combines a pop-up menu with two step arrows in one control that reports a value between 0 and 1.
 * The inner menu holds the entries and the current index but has no listener; this class turns an
 * index into a value and back, and calls valueChanged itself. A press in the middle third goes
 * through openList, one at the sides through step. The inner menu is painted from this view's
 * draw, which also refreshes its colours and, after a resize, its rectangle and font size.
 * m_lastIndex caches the entry count less one; setValue and onMouseDown refresh it.
 */
#include "Controls/CKickTwiceMenu.h"

#include "Controls/EditorFrameSize.h"

#include <cmath>

using namespace VSTGUI;

namespace {

const CColor DEFAULT_COLOURS[CKickTwiceMenu::NUM_COLOURS] = {
    CColor(122, 122, 122, 255),
    CColor(32, 32, 32, 255),
    CColor(0, 0, 0, 255),
    CColor(201, 201, 201, 255),
    CColor(215, 215, 255, 255),
    CColor(128, 128, 128, 255),
    CColor(5, 5, 5, 255),
    CColor(255, 115, 115, 255),
};

CColor withAlpha(CColor colour, uint8_t alpha)
{
    colour.alpha = alpha;
    return colour;
}

constexpr uint8_t DISABLED_ALPHA = 100;
constexpr uint8_t MENU_BACK_ALPHA = 163;

} // namespace

CKickTwiceMenu::CKickTwiceMenu(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag)
{
    // Comes first: the menu's rectangle and its font size are both taken from m_menuRect.
    computeRects();
    m_menu = owned(new COptionMenu(m_menuRect, nullptr, -1, nullptr, nullptr, kCheckStyle));
    m_menu->setFont(owned(new CFontDesc("Arial", FONT_SIZE * m_menuRect.getHeight(), kNormalFace)));
    m_menu->setFrameColor(kTransparentCColor);
    setWantsFocus(true);
    setColours(DEFAULT_COLOURS);
}

CKickTwiceMenu::CKickTwiceMenu(const CKickTwiceMenu& other)
    : CControl(other)
    , m_menu(owned(new COptionMenu(*other.m_menu)))
    , m_leftRect(other.m_leftRect)
    , m_rightRect(other.m_rightRect)
    , m_middleRect(other.m_middleRect)
    , m_menuRect(other.m_menuRect)
    , m_cachedSize(other.m_cachedSize)
    , m_lastIndex(other.m_lastIndex)
    , m_hoverLeft(other.m_hoverLeft)
    , m_hoverRight(other.m_hoverRight)
    , m_enabled(other.m_enabled)
{
    std::copy(other.m_colours, other.m_colours + NUM_COLOURS, m_colours);
    // draw resizes the menu's font in place, so each copy needs a font object of its own.
    m_menu->setFont(owned(new CFontDesc(*other.m_menu->getFont())));
}

void CKickTwiceMenu::computeRects()
{
    const CRect& box = getViewSize();
    const CCoord third = box.getWidth() / 3.0;
    m_leftRect = CRect(box.left, box.top, box.left + third, box.bottom);
    m_rightRect = CRect(box.left + 2.0 * third, box.top, box.right, box.bottom);
    m_middleRect = CRect(box.left + third, box.top, box.left + 2.0 * third, box.bottom);
    // The menu spans the full width but only the upper 70 percent; the strip below is left for the
    // glyph of three bars.
    m_menuRect = CRect(box.left, box.top, box.right, box.top + MENU_HEIGHT * box.getHeight());
    m_cachedSize = box;
}

CMenuItem* CKickTwiceMenu::addEntry(UTF8StringPtr title, int32_t index, int32_t flags)
{
    return m_menu->addEntry(title, index, flags);
}

int32_t CKickTwiceMenu::getCurrentIndex() const
{
    return m_menu->getCurrentIndex();
}

CMenuItem* CKickTwiceMenu::getEntry(int32_t index) const
{
    return m_menu->getEntry(index);
}

int32_t CKickTwiceMenu::getNbEntries() const
{
    return m_menu->getNbEntries();
}

bool CKickTwiceMenu::setCurrent(int32_t index, bool countSeparator)
{
    return m_menu->setCurrent(index, countSeparator);
}

void CKickTwiceMenu::setColours(const CColor colours[NUM_COLOURS])
{
    std::copy(colours, colours + NUM_COLOURS, m_colours);
    markDirty();
}

void CKickTwiceMenu::setMenuFont(CFontRef font)
{
    if (!font)
        return;
    // The font set's fonts are shared by many views: resizing one of them
    // would resize the text of all of them.
    auto own = owned(new CFontDesc(*font));
    own->setSize(FONT_SIZE * m_menuRect.getHeight());
    m_menu->setFont(own);
}

void CKickTwiceMenu::setEnabled(bool state)
{
    m_enabled = state;
    markDirty();
}

float CKickTwiceMenu::valueOfIndex(int32_t index) const
{
    // Keeps a last index of 0 or -1 out of the division. With five entries the last index is 4 and
    // entry 1 gives 0.25; an index of -1 is clamped to 0.
    if (m_lastIndex < 1)
        return 0.0f;
    return std::clamp(static_cast<float>(index) / static_cast<float>(m_lastIndex), 0.0f, 1.0f);
}

void CKickTwiceMenu::setValue(float value)
{
    // Entries may have been added since the last call. With five of them a value of 0.6 gives
    // round(2.4), so entry 2.
    m_lastIndex = getNbEntries() - 1;
    if (m_lastIndex >= 0) {
        m_menu->setValue(std::round(static_cast<float>(m_lastIndex) * value));
        m_menu->setDirty(true);
    }
    CControl::setValue(value);
}

void CKickTwiceMenu::step(int32_t delta)
{
    beginEdit();
    // Relies on m_lastIndex, which onMouseDown has just refreshed. With five entries, a step of -1
    // from entry 0 wraps to 4 and a step of +1 from entry 4 wraps to 0.
    int32_t index = delta + static_cast<int32_t>(std::round(static_cast<float>(m_lastIndex) * getOldValue()));
    if (index < 0)
        index = m_lastIndex;
    else if (index > m_lastIndex)
        index = 0;
    const float value = valueOfIndex(index);
    CControl::setValue(value);
    // Set by hand so that a second press before the next draw continues from this entry.
    setOldValue(value);
    valueChanged();
    // Stepping back in an empty menu leaves the index at -1, which is not passed on. The menu
    // moves after the callback: a listener that asks for getCurrentIndex during valueChanged still
    // gets the previous entry, while the value is already new.
    if (index >= 0)
        m_menu->setCurrent(index);
    m_menu->setDirty(true);
    endEdit();
    markDirty();
}

CMouseEventResult CKickTwiceMenu::openList()
{
    CFrame* frame = getFrame();
    if (!frame || getNbEntries() == 0)
        return kMouseEventNotHandled;
    // The pop-up and the listener's callback may lead to this control being released; the extra
    // reference keeps it alive until the method returns.
    SharedPointer<CKickTwiceMenu> guard(this);
    frame->setFocusView(m_menu);
    if (!frame->setModalView(m_menu))
        return kMouseEventNotHandled;
    const bool chosen = m_menu->popup();
    if (!chosen) {
        // A cancelled pop-up must give up the modal view too, or the frame would go on sending its
        // input to the menu. The value stays as it was.
        frame->setModalView(nullptr);
        return kMouseEventNotHandled;
    }
    // Separators are counted, so the index is on the same scale as the entry count behind
    // m_lastIndex.
    const float value = valueOfIndex(m_menu->getCurrentIndex(true));
    beginEdit();
    setValue(value);
    valueChanged();
    endEdit();
    markDirty();
    frame->setModalView(nullptr);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CKickTwiceMenu::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    m_lastIndex = getNbEntries() - 1;
    if (!(buttons & (kLButton | kRButton | kApple)))
        return kMouseEventNotHandled;
    if (m_middleRect.pointInside(where))
        return openList();
    if (m_leftRect.pointInside(where)) {
        step(-1);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (m_rightRect.pointInside(where)) {
        step(1);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CKickTwiceMenu::onMouseMoved(CPoint& where, const CButtonState&)
{
    const bool left = m_leftRect.pointInside(where);
    if (!left && !m_rightRect.pointInside(where))
        return kMouseEventNotHandled;
    m_hoverLeft = left;
    m_hoverRight = !left;
    markDirty();
    return kMouseMoveEventHandledButDontNeedMoreEvents;
}

CMouseEventResult CKickTwiceMenu::onMouseExited(CPoint&, const CButtonState&)
{
    m_hoverLeft = false;
    m_hoverRight = false;
    markDirty();
    return kMouseMoveEventHandledButDontNeedMoreEvents;
}

void CKickTwiceMenu::drawChevrons(CDrawContext& context, const CRect& third, bool pointLeft, bool hovered) const
{
    const CCoord frameWidth = editorFrameWidth(*this, context);
    const CCoord h = third.getHeight();
    const CCoord direction = pointLeft ? 1.0 : -1.0;
    const CCoord edge = pointLeft ? third.left : third.right;
    context.setFrameColor(hovered ? m_colours[4] : m_colours[3]);
    // In a frame 1000 wide the left arrow's tips lie 5, 14 and 23 from the outer edge and its arms
    // end at 9, 18 and 27; direction mirrors this for the right arrow.
    for (int i = 0; i < 3; ++i) {
        const CCoord inwards = i * 0.009 * frameWidth;
        const CCoord apex = edge + direction * (0.005 * frameWidth + inwards);
        const CCoord arm = edge + direction * (0.009 * frameWidth + inwards);
        context.drawLine(CPoint(arm, third.top + 0.2 * h), CPoint(apex, third.top + 0.5 * h));
        context.drawLine(CPoint(apex, third.top + 0.5 * h), CPoint(arm, third.top + 0.8 * h));
    }
}

void CKickTwiceMenu::draw(CDrawContext* context)
{
    if (m_cachedSize != getViewSize()) {
        computeRects();
        m_menu->setViewSize(m_menuRect);
        m_menu->getFont()->setSize(FONT_SIZE * m_menuRect.getHeight());
        m_menu->setMouseableArea(m_middleRect);
    }
    const uint8_t arrowAlpha = m_enabled ? 255 : DISABLED_ALPHA;
    m_menu->setBackColor(withAlpha(m_colours[6], m_enabled ? MENU_BACK_ALPHA : DISABLED_ALPHA));
    m_menu->setFontColor(withAlpha(m_colours[4], arrowAlpha));
    m_menu->setFrameColor(kTransparentCColor);

    context->setDrawMode(kAliasing);
    context->setFillColor(m_hoverLeft ? m_colours[3] : withAlpha(m_colours[0], arrowAlpha));
    context->drawRect(m_leftRect, kDrawFilled);
    context->setFillColor(m_hoverRight ? m_colours[3] : withAlpha(m_colours[0], arrowAlpha));
    context->drawRect(m_rightRect, kDrawFilled);

    context->setDrawMode(kAntiAliasing);
    context->setLineStyle(kLineSolid);
    context->setLineWidth(std::max(1.0, 0.1 * m_leftRect.getHeight()));
    drawChevrons(*context, m_leftRect, true, m_hoverLeft);
    drawChevrons(*context, m_rightRect, false, m_hoverRight);

    // Painted after the arrows, because its translucent background overlaps their upper part.
    m_menu->draw(context);

    const CCoord mh = m_middleRect.getHeight();
    const CCoord mt = m_middleRect.top;
    // At a height of 90 the middle bar runs from 74.25 to 78.75 below the top and its neighbours
    // lie 10 above and below; makeIntegral then puts each on whole pixels.
    const CRect bar(m_middleRect.left + 2.0, mt + mh * (MENU_HEIGHT + 0.125), m_middleRect.right - 2.0,
        mt + mh * (MENU_HEIGHT + BAR_FRACTION - 0.125));
    context->setDrawMode(kAliasing);
    context->setFillColor(m_colours[1]);
    for (int i = -1; i <= 1; ++i) {
        CRect one = bar;
        one.offset(0.0, i * mh / 9.0);
        context->drawRect(one.makeIntegral(), kDrawFilled);
    }
    setDirty(false);
}

bool CKickTwiceMenu::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CKickTwiceMenu") == 0 || CControl::isTypeOf(name);
}
