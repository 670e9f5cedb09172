#pragma once
// The panel is drawn on 1111 x 725 units; a view of another size scales both
// axes on their own. The factors are single precision, so that every build of
// the panel at one size puts every edge on exactly the same pixel.

#include "Sdk/vstgui/VstguiTypes.h"

class PanelUnits {
public:
    static constexpr double BASE_WIDTH = 1111.0;
    static constexpr double BASE_HEIGHT = 725.0;

    PanelUnits(double viewWidth, double viewHeight)
        : m_sx(float(double(float(viewWidth)) * double(1.0f / 1111.0f)))
        , m_sy(float(double(float(viewHeight)) * double(1.0f / 725.0f)))
    {
    }

    float sx() const { return m_sx; }
    float sy() const { return m_sy; }
    double x(double units) const { return units * m_sx; }
    double y(double units) const { return units * m_sy; }
    VSTGUI::CPoint point(double x, double y) const { return VSTGUI::CPoint(x * m_sx, y * m_sy); }
    // Edges in units (left, top, right, bottom) to view pixels.
    VSTGUI::CRect rect(double left, double top, double right, double bottom) const
    {
        return VSTGUI::CRect(left * m_sx, top * m_sy, right * m_sx, bottom * m_sy);
    }
    VSTGUI::CRect rect(const VSTGUI::CRect& units) const
    {
        return rect(units.left, units.top, units.right, units.bottom);
    }

private:
    float m_sx;
    float m_sy;
};
