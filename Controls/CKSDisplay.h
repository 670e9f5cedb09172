#pragma once
// The key-tracking curve over a striped strip of 80 keys (21 at the left
// edge, 101 at the right), with a marker on the centre key. The display
// computes the engine's curve itself from centre, slope and curve type; a
// left click switches the curve type between smooth (0) and linear (1).

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"
#include "YarvLibrary/KeyTrackCurve.h"
#include "source/ParameterIds.h"

#include <cstdint>
#include <vector>

class CKSDisplay : public VSTGUI::CControl {
public:
    static constexpr int32_t TAG = ParameterId::CURVE_TYPE_KT;
    static constexpr int32_t KEYS = KeyTrackCurve::KEYS;
    static constexpr double KEY_SHARE = 0.0125;

    CKSDisplay(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, const GraphColourBlock* colours);
    CKSDisplay(const CKSDisplay& other) = default;

    // Parameter values: centre 0..1 (keys 20..100), slope 0..1, curve type 1
    // for linear, anything else smooth.
    void setCurve(float centre, float slope, int32_t curveType);
    // Takes the rectangle (and mouse area) only when it differs; always shows the view.
    void setViewSizeIfChanged(const VSTGUI::CRect& rect);

    // Each entry is the curve less 0.5, kept within 0.05..0.99 for drawing.
    const float* getTable() const { return m_table; }
    float getCentreKey() const { return m_centreKey; }
    bool isHovered() const { return m_hovered; }

    static VSTGUI::CColor darkened(const VSTGUI::CColor& colour);

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CKSDisplay(*this); }

private:
    float m_table[KEYS];
    float m_centreKey = 12.0f;
    const GraphColourBlock* m_colours;
    bool m_hovered = false;
    // Kept between draws, so drawing allocates nothing once the view has its size.
    std::vector<VSTGUI::CPoint> m_points;
};
