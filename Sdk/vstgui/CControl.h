#pragma once
// Controls: views with a value between a minimum and a maximum, a tag and a
// listener that is told of every change the user makes. A control counts as
// dirty while its value differs from its old value; clearing the dirty mark
// sets the old value to the value, marking it dirty moves the old value away.

#include "Sdk/vstgui/CView.h"

namespace VSTGUI {

class CControl;

class IControlListener {
public:
    virtual ~IControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    virtual int32_t controlModifierClicked(CControl* /*control*/, CButtonState /*buttons*/) { return 0; }
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
};

class CControl : public CView {
public:
    static constexpr int32_t kZoomModifier = kShift;
    static constexpr int32_t kDefaultValueModifier = kControl;

    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0, CBitmap* background = nullptr);
    CControl(const CControl& other);

    virtual void setValue(float value);
    float getValue() const { return m_value; }
    virtual void setValueNormalized(float normalized);
    float getValueNormalized() const;
    virtual void setMin(float min) { m_min = min; }
    float getMin() const { return m_min; }
    virtual void setMax(float max) { m_max = max; }
    float getMax() const { return m_max; }
    float getRange() const { return m_max - m_min; }
    virtual void setOldValue(float value) { m_oldValue = value; }
    float getOldValue() const { return m_oldValue; }
    virtual void setDefaultValue(float value) { m_defaultValue = value; }
    float getDefaultValue() const { return m_defaultValue; }
    virtual void setWheelInc(float increment) { m_wheelInc = increment; }
    float getWheelInc() const { return m_wheelInc; }
    // Keeps the value within minimum..maximum.
    virtual void bounceValue();

    // Left click with Ctrl as the only modifier, or a left double click:
    // restores the default value (telling the listener inside an edit of its
    // own unless the control is already being edited) and answers true.
    virtual bool checkDefaultValue(CButtonState buttons);

    // Tells the listener.
    virtual void valueChanged();
    // Wraps a user gesture: the frame's editor hears begin and end edit (not
    // for negative tags, which name no parameter), one end for every begin it
    // heard, also when the control is taken out of the frame before its
    // gesture ends. An end without a begin does nothing.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return m_editing > 0; }
    bool removed(CView* parent) override;

    virtual void setTag(int32_t tag) { m_tag = tag; }
    int32_t getTag() const { return m_tag; }
    virtual void setListener(IControlListener* listener) { m_listener = listener; }
    IControlListener* getListener() const { return m_listener; }

    bool isDirty() const override;
    void setDirty(bool state = true) override;
    bool isTypeOf(IdStringPtr name) const override;

protected:
    float m_value = 0.0f;
    float m_oldValue = 1.0f;
    float m_defaultValue = 0.5f;
    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_wheelInc = 0.1f;

private:
    IControlListener* m_listener;
    int32_t m_tag;
    int32_t m_editing = 0;
    int32_t m_editsAtFrame = 0;
};

} // namespace VSTGUI
