#pragma once
// Vector paths and colour gradients. A path keeps its elements and is built
// anew on the context that draws it, so one path can be drawn anywhere.
// Angles are in degrees, 0 at three o'clock, growing clockwise on screen.

#include "Sdk/vstgui/CBaseObject.h"

#include <map>
#include <vector>

namespace VSTGUI {

class CGradient : public CBaseObject {
public:
    using ColorStopMap = std::multimap<double, CColor>;

    static CGradient* create(const ColorStopMap& stops) { return new CGradient(stops); }
    static CGradient* create(double color1Start, double color2Start, const CColor& color1, const CColor& color2);

    void addColorStop(double start, const CColor& colour) { m_stops.emplace(start, colour); }
    const ColorStopMap& getColorStops() const { return m_stops; }

protected:
    explicit CGradient(ColorStopMap stops) : m_stops(std::move(stops)) {}

private:
    ColorStopMap m_stops;
};

// Translation then scale, applied to a path's coordinates when it is drawn.
struct CGraphicsTransform {
    double m11 = 1.0, m12 = 0.0, m21 = 0.0, m22 = 1.0, dx = 0.0, dy = 0.0;

    CGraphicsTransform& translate(double x, double y)
    {
        dx += x;
        dy += y;
        return *this;
    }
    CGraphicsTransform& scale(double x, double y)
    {
        m11 *= x;
        m12 *= x;
        m21 *= y;
        m22 *= y;
        dx *= x;
        dy *= y;
        return *this;
    }
    CPoint transform(const CPoint& p) const { return CPoint(m11 * p.x + m12 * p.y + dx, m21 * p.x + m22 * p.y + dy); }
};

class CGraphicsPath : public CBaseObject {
public:
    struct Element {
        enum Type { kBeginSubpath, kLine, kRect, kEllipse, kArc, kBezier, kClose } type;
        CRect rect;
        CPoint points[3];
        double startAngle = 0.0;
        double endAngle = 0.0;
        bool clockwise = true;
    };

    CGraphicsPath() = default;

    void beginSubpath(const CPoint& start);
    void addLine(const CPoint& to);
    void addRect(const CRect& rect);
    void addEllipse(const CRect& rect);
    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise);
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    void addRoundRect(const CRect& rect, CCoord radius);
    void closeSubpath();

    // A two-stop gradient; the caller owns (forgets) it.
    CGradient* createGradient(double color1Start, double color2Start, const CColor& color1, const CColor& color2) const
    {
        return CGradient::create(color1Start, color2Start, color1, color2);
    }

    const std::vector<Element>& getElements() const { return m_elements; }
    bool isEmpty() const { return m_elements.empty(); }
    CRect getBoundingBox() const;

private:
    std::vector<Element> m_elements;
};

} // namespace VSTGUI
