#pragma once
// Two vertical peak bars (left and right output) on a square-root scale that
// fall by at most a tenth of the height per draw, each with a hold mark that
// only rises and turns to the clip colour near the top. A click clears the
// marks. The panel hands it the engine's published peaks at idle.
//
// The marks are kept as heights relative to the view, so a resize (a zoom
// step) keeps them at the level they stood for.

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"

class CStereoPeaksView : public VSTGUI::CControl {
public:
    static constexpr float FALL_PER_DRAW = 0.1f;

    CStereoPeaksView(const VSTGUI::CRect& size, const GraphColourBlock* colours);
    CStereoPeaksView(const CStereoPeaksView& other) = default;

    // The engine's peaks, shown as their square roots.
    void setLevels(float peakLeft, float peakRight);
    void resetPeakHold();

    float getShownLeft() const { return m_shownLeft; }
    float getShownRight() const { return m_shownRight; }
    // The marks' y in the view's current rectangle.
    double getHoldLeft() const { return holdY(m_holdLeft); }
    double getHoldRight() const { return holdY(m_holdRight); }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CStereoPeaksView(*this); }

private:
    // A mark's height above the view's bottom as a share of the view's
    // height; a mark at rest sits 2 pixels above the bottom at any size.
    struct HoldMark {
        bool raised = false;
        double heightShare = 0.0;
    };

    double holdY(const HoldMark& mark) const;
    void drawBar(VSTGUI::CDrawContext& context, double areaLeft, double areaRight, float level, float& shown,
        HoldMark& mark);

    const GraphColourBlock* m_colours;
    float m_levelLeft = 0.0f;
    float m_levelRight = 0.0f;
    float m_shownLeft = 0.0f;
    float m_shownRight = 0.0f;
    HoldMark m_holdLeft;
    HoldMark m_holdRight;
};
