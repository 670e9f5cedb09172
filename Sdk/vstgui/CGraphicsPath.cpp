#include "Sdk/vstgui/CGraphicsPath.h"

namespace VSTGUI {

CGradient* CGradient::create(double color1Start, double color2Start, const CColor& color1, const CColor& color2)
{
    ColorStopMap stops;
    stops.emplace(color1Start, color1);
    stops.emplace(color2Start, color2);
    return new CGradient(stops);
}

void CGraphicsPath::beginSubpath(const CPoint& start)
{
    Element element{Element::kBeginSubpath, {}, {start, {}, {}}};
    m_elements.push_back(element);
}

void CGraphicsPath::addLine(const CPoint& to)
{
    Element element{Element::kLine, {}, {to, {}, {}}};
    m_elements.push_back(element);
}

void CGraphicsPath::addRect(const CRect& rect)
{
    Element element{Element::kRect, rect, {}};
    m_elements.push_back(element);
}

void CGraphicsPath::addEllipse(const CRect& rect)
{
    Element element{Element::kEllipse, rect, {}};
    m_elements.push_back(element);
}

void CGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    Element element{Element::kArc, rect, {}};
    element.startAngle = startAngle;
    element.endAngle = endAngle;
    element.clockwise = clockwise;
    m_elements.push_back(element);
}

void CGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end)
{
    Element element{Element::kBezier, {}, {control1, control2, end}};
    m_elements.push_back(element);
}

void CGraphicsPath::addRoundRect(const CRect& rect, CCoord radius)
{
    const CCoord r = std::min({radius, rect.getWidth() / 2.0, rect.getHeight() / 2.0});
    if (r <= 0.0) {
        addRect(rect);
        return;
    }
    beginSubpath(CPoint(rect.left + r, rect.top));
    addLine(CPoint(rect.right - r, rect.top));
    addArc(CRect(rect.right - 2 * r, rect.top, rect.right, rect.top + 2 * r), 270, 360, true);
    addLine(CPoint(rect.right, rect.bottom - r));
    addArc(CRect(rect.right - 2 * r, rect.bottom - 2 * r, rect.right, rect.bottom), 0, 90, true);
    addLine(CPoint(rect.left + r, rect.bottom));
    addArc(CRect(rect.left, rect.bottom - 2 * r, rect.left + 2 * r, rect.bottom), 90, 180, true);
    addLine(CPoint(rect.left, rect.top + r));
    addArc(CRect(rect.left, rect.top, rect.left + 2 * r, rect.top + 2 * r), 180, 270, true);
    closeSubpath();
}

void CGraphicsPath::closeSubpath()
{
    Element element{Element::kClose, {}, {}};
    m_elements.push_back(element);
}

CRect CGraphicsPath::getBoundingBox() const
{
    CRect box;
    bool first = true;
    auto add = [&](const CRect& r) {
        if (first) {
            box = r;
            first = false;
        } else {
            box.left = std::min(box.left, r.left);
            box.top = std::min(box.top, r.top);
            box.right = std::max(box.right, r.right);
            box.bottom = std::max(box.bottom, r.bottom);
        }
    };
    for (const Element& e : m_elements) {
        switch (e.type) {
        case Element::kRect:
        case Element::kEllipse:
        case Element::kArc:
            add(e.rect);
            break;
        case Element::kBeginSubpath:
        case Element::kLine:
            add(CRect(e.points[0], CPoint()));
            break;
        case Element::kBezier:
            for (const CPoint& p : e.points)
                add(CRect(p, CPoint()));
            break;
        case Element::kClose:
            break;
        }
    }
    return box;
}

} // namespace VSTGUI
