#pragma once
// A one-line text field edited inside our own window: a click gives it the
// focus, typed keys edit the text at the caret, Return or a click elsewhere
// commits (the listener is told), Escape restores the text it had. typeText
// is the test hook that types a string as the keyboard would.

#include "Sdk/vstgui/CParamDisplay.h"

namespace VSTGUI {

class CTextEdit : public CTextLabel {
public:
    using StringToValueFunction = std::function<bool(UTF8StringPtr text, float& result, CTextEdit* textEdit)>;

    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text = nullptr,
        CBitmap* background = nullptr, int32_t style = 0);

    void setStringToValueFunction(StringToValueFunction function) { m_stringToValue = std::move(function); }
    void setImmediateTextChange(bool state) { m_immediateChange = state; }
    void setPlaceholderString(UTF8StringPtr text) { m_placeholder = text ? text : ""; }
    bool isEditing() const { return m_editing; }
    const UTF8String& getEditText() const { return m_editText; }
    void typeText(UTF8StringPtr text);

    void setText(UTF8StringPtr text) override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& key) override;
    void takeFocus() override;
    void looseFocus() override;

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CTextEdit(*this); }

private:
    void commit();
    void insert(const std::string& utf8);

    StringToValueFunction m_stringToValue;
    UTF8String m_editText;
    UTF8String m_placeholder;
    size_t m_caret = 0;
    bool m_editing = false;
    bool m_cancelled = false;
    bool m_immediateChange = false;
};

} // namespace VSTGUI
