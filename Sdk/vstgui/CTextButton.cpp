#include "Sdk/vstgui/CTextButton.h"

namespace VSTGUI {

CTextButton::CTextButton(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr title, Style style)
    : CControl(size, listener, tag)
    , m_title(title ? title : "")
    , m_font(owned(new CFontDesc("Arial", 12.0)))
    , m_gradient(owned(CGradient::create(0.0, 1.0, CColor(220, 220, 220, 255), CColor(180, 180, 180, 255))))
    , m_gradientHighlighted(owned(CGradient::create(0.0, 1.0, CColor(180, 180, 180, 255), CColor(100, 100, 100, 255))))
    , m_style(style)
{
}

void CTextButton::setTitle(UTF8StringPtr title)
{
    m_title = title ? title : "";
    setDirty(true);
}

void CTextButton::setFont(CFontRef font)
{
    m_font = font;
    setDirty(true);
}

void CTextButton::draw(CDrawContext* context)
{
    const bool highlighted = m_value > m_min;
    context->setDrawMode(kAntiAliasing);
    CRect box = m_size;
    box.inset(m_frameWidth / 2.0, m_frameWidth / 2.0);
    auto path = owned(context->createGraphicsPath());
    path->addRoundRect(box, m_roundRadius);
    if (CGradient* gradient = highlighted ? m_gradientHighlighted.get() : m_gradient.get())
        context->fillLinearGradient(path, *gradient, box.getTopLeft(), box.getBottomLeft());
    if (m_frameWidth > 0.0) {
        context->setFrameColor(highlighted ? m_frameColourHighlighted : m_frameColour);
        context->setLineWidth(m_frameWidth);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked);
    }
    if (m_font && !m_title.empty()) {
        context->setFont(m_font);
        context->setFontColor(highlighted ? m_textColourHighlighted : m_textColour);
        CRect text = m_size;
        text.inset(m_roundRadius / 2.0, 0);
        context->drawString(m_title.c_str(), text, m_align, true);
    }
    setDirty(false);
}

CMouseEventResult CTextButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    m_entryValue = m_value;
    beginEdit();
    m_value = m_style == kKickStyle ? m_max : (m_value > m_min ? m_min : m_max);
    invalid();
    valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing() || !buttons.isLeftButton())
        return kMouseEventHandled;
    const bool inside = m_size.pointInside(where);
    const float pressed = m_style == kKickStyle ? m_max : (m_entryValue > m_min ? m_min : m_max);
    const float shown = inside ? pressed : m_entryValue;
    if (shown != m_value) {
        m_value = shown;
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseUp(CPoint& where, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventHandled;
    SharedPointer<CTextButton> guard(this);
    const bool inside = m_size.pointInside(where);
    if (m_style == kKickStyle) {
        const bool wasPressed = m_value > m_min;
        m_value = m_min;
        invalid();
        if (inside && wasPressed)
            valueChanged();
    } else if (inside && m_value != m_entryValue) {
        valueChanged();
    }
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseCancel()
{
    if (isEditing()) {
        m_value = m_entryValue;
        invalid();
        endEdit();
    }
    return kMouseEventHandled;
}

int32_t CTextButton::onKeyDown(VstKeyCode& key)
{
    if (key.virt != VKEY_RETURN && key.virt != VKEY_ENTER && key.virt != VKEY_SPACE)
        return -1;
    beginEdit();
    if (m_style == kKickStyle) {
        m_value = m_max;
        valueChanged();
        m_value = m_min;
        valueChanged();
    } else {
        m_value = m_value > m_min ? m_min : m_max;
        valueChanged();
    }
    endEdit();
    invalid();
    return 1;
}

bool CTextButton::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CTextButton") == 0 || CControl::isTypeOf(name);
}

} // namespace VSTGUI
