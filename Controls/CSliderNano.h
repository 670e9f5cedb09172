#pragma once
// A slim track with a round or square handle, horizontal (the value grows to
// the right) or vertical (the value grows upwards), optionally bipolar: the
// track is then coloured from its middle to the handle. Mouse, wheel and the
// default value are the kit slider's in free-click mode.

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CSlider.h"

class CSliderNano : public VSTGUI::CSlider {
public:
    static constexpr int32_t HORIZONTAL_STYLE = VSTGUI::kHorizontal | VSTGUI::kLeft;
    static constexpr int32_t VERTICAL_STYLE = VSTGUI::kVertical | VSTGUI::kBottom;

    CSliderNano(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
        const ControlColourBlock* colours, int32_t style);
    CSliderNano(const CSliderNano& other) = default;

    virtual void setActive(bool state);
    bool isActive() const { return m_active; }

    void draw(VSTGUI::CDrawContext* context) override;
    void setViewSize(const VSTGUI::CRect& rect, bool invalid = true) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CSliderNano(*this); }

    // The handle rectangle for the current value, in the view's parent coordinates.
    VSTGUI::CRect handleRect() const;

    // Set directly by the panel.
    bool squareHandle = false;
    bool handleShadow = true;
    bool bipolar = false;

private:
    bool vertical() const { return (getStyle() & VSTGUI::kVertical) != 0; }
    void updateGeometry(const VSTGUI::CRect& size);

    const ControlColourBlock* m_colours;
    bool m_active = true;
    VSTGUI::CCoord m_handleThickness = 0.0;
    VSTGUI::CCoord m_travel = 0.0;
    VSTGUI::CRect m_cachedSize;
};
