#include "Sdk/vstgui/CTextEdit.h"

#include "Sdk/vstgui/CFrame.h"

namespace VSTGUI {

namespace {

std::string utf8Of(int32_t codePoint)
{
    std::string out;
    const auto c = static_cast<uint32_t>(codePoint);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text,
    CBitmap* background, int32_t style)
    : CTextLabel(size, text, background, style)
{
    setListener(listener);
    setTag(tag);
    setWantsFocus(true);
}

void CTextEdit::setText(UTF8StringPtr text)
{
    CTextLabel::setText(text);
    if (m_editing) {
        m_editText = getText();
        m_caret = m_editText.size();
    }
}

void CTextEdit::draw(CDrawContext* context)
{
    drawBack(context);
    const UTF8String& shown = m_editing ? m_editText : getText();
    if (shown.empty() && !m_editing && !m_placeholder.empty()) {
        const CColor colour = getFontColor();
        setFontColor(CColor(colour.red, colour.green, colour.blue, colour.alpha / 2));
        drawPlatformText(context, m_placeholder.c_str());
        setFontColor(colour);
    } else {
        drawPlatformText(context, shown.c_str());
    }
    if (m_editing && getFont()) {
        // The caret: after the text before it, measured as it is drawn.
        context->setFont(getFont());
        CRect area = m_size;
        area.inset(getTextInset().x, getTextInset().y);
        const CCoord full = context->getStringWidth(shown.c_str());
        const CCoord before = context->getStringWidth(shown.substr(0, m_caret).c_str());
        CCoord x = area.left + before;
        if (getHoriAlign() == kCenterText)
            x = area.left + (area.getWidth() - full) / 2.0 + before;
        else if (getHoriAlign() == kRightText)
            x = area.right - full + before;
        const CCoord h = getFont()->getSize();
        const CCoord mid = area.getCenter().y;
        context->setDrawMode(kAliasing);
        context->setFrameColor(getFontColor());
        context->setLineWidth(1);
        context->drawLine(CPoint(x, mid - h / 2), CPoint(x, mid + h / 2));
    }
    setDirty(false);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    if (CFrame* frame = getFrame()) {
        if (frame->getFocusView() != this)
            frame->setFocusView(this);
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus()
{
    m_editing = true;
    m_cancelled = false;
    m_editText = getText();
    m_caret = m_editText.size();
    setDirty(true);
}

void CTextEdit::looseFocus()
{
    if (!m_editing)
        return;
    m_editing = false;
    if (!m_cancelled)
        commit();
    setDirty(true);
}

void CTextEdit::commit()
{
    SharedPointer<CTextEdit> guard(this);
    CTextLabel::setText(m_editText.c_str());
    if (m_stringToValue) {
        float value = getValue();
        if (m_stringToValue(getText().c_str(), value, this))
            setValue(value);
    }
    beginEdit();
    valueChanged();
    endEdit();
}

void CTextEdit::insert(const std::string& utf8)
{
    m_editText.insert(m_caret, utf8);
    m_caret += utf8.size();
    setDirty(true);
    if (m_immediateChange)
        commit();
}

void CTextEdit::typeText(UTF8StringPtr text)
{
    if (!text)
        return;
    if (!m_editing) {
        if (CFrame* frame = getFrame())
            frame->setFocusView(this);
        else
            takeFocus();
    }
    insert(text);
}

int32_t CTextEdit::onKeyDown(VstKeyCode& key)
{
    if (!m_editing)
        return -1;
    switch (key.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
        if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
            frame->setFocusView(nullptr);
        else
            looseFocus();
        return 1;
    case VKEY_ESCAPE:
        m_cancelled = true;
        if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
            frame->setFocusView(nullptr);
        else
            looseFocus();
        return 1;
    case VKEY_BACK:
        if (m_caret > 0) {
            size_t start = m_caret - 1;
            while (start > 0 && isContinuation(m_editText[start]))
                --start;
            m_editText.erase(start, m_caret - start);
            m_caret = start;
            setDirty(true);
        }
        return 1;
    case VKEY_DELETE:
        if (m_caret < m_editText.size()) {
            size_t end = m_caret + 1;
            while (end < m_editText.size() && isContinuation(m_editText[end]))
                ++end;
            m_editText.erase(m_caret, end - m_caret);
            setDirty(true);
        }
        return 1;
    case VKEY_LEFT:
        if (m_caret > 0) {
            --m_caret;
            while (m_caret > 0 && isContinuation(m_editText[m_caret]))
                --m_caret;
            setDirty(true);
        }
        return 1;
    case VKEY_RIGHT:
        if (m_caret < m_editText.size()) {
            ++m_caret;
            while (m_caret < m_editText.size() && isContinuation(m_editText[m_caret]))
                ++m_caret;
            setDirty(true);
        }
        return 1;
    case VKEY_HOME:
        m_caret = 0;
        setDirty(true);
        return 1;
    case VKEY_END:
        m_caret = m_editText.size();
        setDirty(true);
        return 1;
    default:
        break;
    }
    if (key.character >= 0x20 && key.character != 0x7f && !(key.modifier & MODIFIER_CONTROL)) {
        insert(utf8Of(key.character));
        return 1;
    }
    return -1;
}

bool CTextEdit::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CTextEdit") == 0 || CTextLabel::isTypeOf(name);
}

} // namespace VSTGUI
