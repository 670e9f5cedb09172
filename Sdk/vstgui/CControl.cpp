/*
 * Keeps a control's value and reports user edits to two parties, the listener and the frame. A
 * gesture runs beginEdit, then setValue and valueChanged, then endEdit; setValue alone tells
 * nobody. One counter tracks open edits, a second those the frame was told of, so that the frame
 * gets a matching end even if the control is removed mid-gesture.
 */
#include "Sdk/vstgui/CControl.h"

#include "Sdk/vstgui/CFrame.h"

namespace VSTGUI {

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size)
    , m_listener(listener)
    , m_tag(tag)
{
    if (background)
        setBackground(background);
    setWantsFocus(true);
}

// The edit counters are not copied: the copy starts with no gesture open.
CControl::CControl(const CControl& other)
    : CView(other)
    , m_value(other.m_value)
    , m_oldValue(other.m_oldValue)
    , m_defaultValue(other.m_defaultValue)
    , m_min(other.m_min)
    , m_max(other.m_max)
    , m_wheelInc(other.m_wheelInc)
    , m_listener(other.m_listener)
    , m_tag(other.m_tag)
{
}

void CControl::setValue(float value)
{
    m_value = value;
}

void CControl::setValueNormalized(float normalized)
{
    normalized = std::clamp(normalized, 0.0f, 1.0f);
    setValue(getRange() * normalized + m_min);
}

float CControl::getValueNormalized() const
{
    const float range = getRange();
    // Equal minimum and maximum would divide by zero below.
    if (range == 0.0f)
        return 0.0f;
    return (m_value - m_min) / range;
}

void CControl::bounceValue()
{
    if (m_value > m_max)
        m_value = m_max;
    else if (m_value < m_min)
        m_value = m_min;
}

bool CControl::checkDefaultValue(CButtonState buttons)
{
    const bool ctrlClick = buttons.isLeftButton() && buttons.getModifierState() == kDefaultValueModifier;
    const bool doubleClick = buttons.isLeftButton() && buttons.isDoubleClick();
    if (!ctrlClick && !doubleClick)
        return false;
    // A value already at its default is left alone without telling anyone, yet the click still
    // counts as handled.
    if (m_defaultValue != m_value) {
        // Inside a gesture that is already being edited the host hears no
        // second begin and end.
        const bool ownEdit = !isEditing();
        if (ownEdit)
            beginEdit();
        setValue(m_defaultValue);
        valueChanged();
        if (ownEdit)
            endEdit();
    }
    return true;
}

void CControl::valueChanged()
{
    if (m_listener)
        m_listener->valueChanged(this);
}

void CControl::beginEdit()
{
    ++m_editing;
    if (m_listener)
        m_listener->controlBeginEdit(this);
    // A negative tag names no parameter: the host is not told.
    if (CFrame* frame = getFrame(); frame && m_tag >= 0) {
        ++m_editsAtFrame;
        frame->beginEdit(m_tag);
    }
}

void CControl::endEdit()
{
    if (m_editing == 0)
        return;
    --m_editing;
    // Tests the count, not the tag, so the frame hears no end for a begin it was not told of.
    if (CFrame* frame = getFrame(); frame && m_editsAtFrame > 0) {
        --m_editsAtFrame;
        frame->endEdit(m_tag);
    }
    if (m_listener)
        m_listener->controlEndEdit(this);
}

bool CControl::removed(CView* parent)
{
    // A gesture whose control leaves the frame meanwhile (a dialogue closed by
    // its own button) still ends at the editor it began at.
    if (CFrame* frame = getFrame()) {
        for (; m_editsAtFrame > 0; --m_editsAtFrame)
            frame->endEdit(m_tag);
    }
    // m_editing stays as it is, so a later endEdit still tells the listener but not the frame.
    m_editsAtFrame = 0;
    return CView::removed(parent);
}

bool CControl::isDirty() const
{
    return m_oldValue != m_value || CView::isDirty();
}

void CControl::setDirty(bool state)
{
    CView::setDirty(state);
    // -1 serves as an old value that differs from the value; when the value is itself -1, 0 takes
    // its place.
    if (state)
        m_oldValue = m_value != -1.0f ? -1.0f : 0.0f;
    else
        m_oldValue = m_value;
}

bool CControl::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CControl") == 0 || CView::isTypeOf(name);
}

} // namespace VSTGUI
