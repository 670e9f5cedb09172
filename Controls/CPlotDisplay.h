#pragma once
// A curve of 512 values in 0..1 across the view's width: the panel shows the
// equaliser's response with it, copied from the engine's curve record.

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CView.h"

#include <atomic>
#include <cstddef>
#include <vector>

class CPlotDisplay : public VSTGUI::CView {
public:
    static constexpr size_t CURVE_POINTS = 512;

    CPlotDisplay(const VSTGUI::CRect& size, const GraphColourBlock* colours);
    CPlotDisplay(const CPlotDisplay& other) = default;

    // CURVE_POINTS values, index 0 at the left.
    void setCurve(const float* curve);
    // The engine's curve as the curve record holds it.
    void setCurve(const std::atomic<float>* curve);
    const float* getCurve() const { return m_curve; }

    void draw(VSTGUI::CDrawContext* context) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CPlotDisplay(*this); }

private:
    float m_curve[CURVE_POINTS];
    const GraphColourBlock* m_colours;
    // Kept between draws, so drawing allocates nothing once the view has its size.
    std::vector<VSTGUI::CPoint> m_points;
};
