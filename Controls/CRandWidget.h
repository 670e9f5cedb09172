#pragma once
// The tool bar's randomiser pad: a dark strip with a noise line that is calm
// at the left and random towards the right. Dragging across it moves a ring,
// green to red with the amount, and every movement (the press included)
// tells the listener, which reads the amount; releasing tells nothing.

#include "Sdk/vstgui/CControl.h"
#include "YarvLibrary/RandomGenerator.h"

class CRandWidget : public VSTGUI::CControl {
public:
    CRandWidget(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener);
    CRandWidget(const CRandWidget& other) = default;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CRandWidget(*this); }
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    // The drag amount 0..1, read by the listener when told.
    float getAmount() const { return m_amount; }
    bool isDragging() const { return m_dragging; }
    double getRingOffset() const { return m_ringOffset; }
    // The ring's colour for an amount: green at 0, red at 1.
    static VSTGUI::CColor ringColour(float amount);

    static constexpr VSTGUI::CColor BACKGROUND_COLOUR{45, 45, 45, 255};
    static constexpr VSTGUI::CColor OUTLINE_COLOUR{127, 127, 127, 255};
    static constexpr VSTGUI::CColor NOISE_COLOUR{155, 155, 155, 255};

private:
    float centreX() const;

    bool m_dragging = false;
    double m_ringOffset = 0.0;
    VSTGUI::CPoint m_pressPoint;
    float m_centreX = 0.0f;
    float m_position = 0.0f;
    float m_amount = 0.0f;
    double m_width;
    double m_height;
    // Line widths are multiples of it; fixed at construction, so they keep
    // their size when the view is resized.
    double m_unit;
    VSTGUI::CRect m_lastSize;
    // The noise has the Windows runtime's range, 0..32767, that its scale
    // was designed for; never reseeded.
    RandomGenerator m_noise;
};
