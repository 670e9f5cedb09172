/*
 * Draws lines, shapes, paths, gradients, bitmaps and text on a Cairo surface. Colours, line style,
 * font, draw mode and clip live in m_state, and each shape is painted between beginPrimitive and
 * endPrimitive, which set up the coordinates and afterwards undo what the shape changed in Cairo.
 * The clip is the exception: it is kept in device pixels and set in Cairo outside such a pair, so
 * that it lasts from one shape to the next. State is saved and restored as whole copies on a
 * stack. The offscreen context is the same drawing code aimed at a bitmap it creates.
 */
#include "Sdk/vstgui/CDrawContext.h"

#include "Sdk/vstgui/CFrame.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI {

const CLineStyle kLineSolid;
// Dash lengths are multiples of the line width, so with a width of 3 this draws 3 units on and 3
// off.
const CLineStyle kLineOnOffDash(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0.0, {1.0, 1.0});

namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Draws a unit circle under a matrix that stretches it to the rectangle. The matrix is restored
// before any stroking, so the pen keeps an even width all round.
void ellipsePath(cairo_t* cr, const CRect& rect)
{
    const double w = rect.getWidth();
    const double h = rect.getHeight();
    // A scale of 0 would put the Cairo context into a lasting error state, so an empty rectangle
    // adds nothing.
    if (w <= 0.0 || h <= 0.0)
        return;
    // Without a new sub-path Cairo would join the current point to the start of the arc with a
    // line.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, rect.left + w / 2.0, rect.top + h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// Starts no sub-path of its own: an existing current point is joined to the start of the arc,
// which drawArc uses for its wedge. Angles run from the right-hand side and grow clockwise, as y
// points down. They are measured on the unit circle before stretching, so 45 degrees in a 200 by
// 100 rectangle lies about 70.7 right of and 35.4 below the centre.
void arcPath(cairo_t* cr, const CRect& rect, double startDegrees, double endDegrees, bool clockwise)
{
    const double w = rect.getWidth();
    const double h = rect.getHeight();
    if (w <= 0.0 || h <= 0.0)
        return;
    cairo_save(cr);
    cairo_translate(cr, rect.left + w / 2.0, rect.top + h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    // The direction picks which of two arcs is drawn: 0 to 90 is a quarter clockwise, but three
    // quarters the other way.
    if (clockwise)
        cairo_arc(cr, 0.0, 0.0, 1.0, radians(startDegrees), radians(endDegrees));
    else
        cairo_arc_negative(cr, 0.0, 0.0, 1.0, radians(startDegrees), radians(endDegrees));
    cairo_restore(cr);
}

// A gradient does not pass through applySourceColour, so the global alpha is worked into each stop
// here.
void addGradientStops(cairo_pattern_t* pattern, const CGradient& gradient, float globalAlpha)
{
    for (const auto& [start, colour] : gradient.getColorStops())
        cairo_pattern_add_color_stop_rgba(pattern, start, colour.normRed(), colour.normGreen(), colour.normBlue(),
            colour.normAlpha() * globalAlpha);
}

} // namespace

// Takes its own reference to the surface, so the caller may release its own. A scale that is not
// positive becomes 1, as later code divides by it.
CDrawContext::CDrawContext(cairo_surface_t* surface, const CRect& surfaceRect, double scaleFactor)
    : m_surface(cairo_surface_reference(surface))
    , m_cairo(cairo_create(surface))
    , m_surfaceRect(surfaceRect)
    , m_scaleFactor(scaleFactor > 0.0 ? scaleFactor : 1.0)
{
    m_state.clip = deviceSurfaceRect();
    // Moves the surface's corner to pixel 0: with a surface rectangle starting at 100, x = 100
    // lands on the first column.
    m_offset = CPoint(-surfaceRect.left, -surfaceRect.top);
}

CDrawContext::~CDrawContext()
{
    cairo_destroy(m_cairo);
    cairo_surface_destroy(m_surface);
}

void CDrawContext::endDraw()
{
    // Cairo may hold back drawing; the flush completes it before the surface's pixels are read by
    // other means.
    cairo_surface_flush(m_surface);
}

// Maps a point to (point + offset) * scale: 10 with an offset of 5 and a scale of 2 lands on pixel
// 30. The matrix is rebuilt from the identity, so nothing set earlier adds to it. Each call needs
// its endPrimitive, or Cairo's saved states pile up.
void CDrawContext::beginPrimitive()
{
    cairo_save(m_cairo);
    cairo_identity_matrix(m_cairo);
    cairo_scale(m_cairo, m_scaleFactor, m_scaleFactor);
    cairo_translate(m_cairo, m_offset.x, m_offset.y);
    cairo_set_antialias(m_cairo, m_state.drawMode.antiAliased() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // The path is not part of what cairo_save keeps, so it has to be emptied separately.
    cairo_new_path(m_cairo);
}

void CDrawContext::endPrimitive()
{
    // Brings back the source, line settings, operator, matrix and any clip that the shape set for
    // itself.
    cairo_restore(m_cairo);
}

void CDrawContext::applySourceColour(const CColor& colour)
{
    cairo_set_source_rgba(m_cairo, colour.normRed(), colour.normGreen(), colour.normBlue(),
        colour.normAlpha() * m_state.globalAlpha);
}

// Call it after beginPrimitive, as the line width is in user units and grows with the scale: width
// 1 at scale 2 covers 2 pixels.
void CDrawContext::applyStroke()
{
    const CLineStyle& style = m_state.lineStyle;
    cairo_set_line_width(m_cairo, m_state.lineWidth);
    // Indexed by the style's cap and join, so the order of both tables must follow the CLineStyle
    // enumerators.
    static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_cap(m_cairo, caps[style.lineCap]);
    cairo_set_line_join(m_cairo, joins[style.lineJoin]);
    if (style.dashLengths.empty()) {
        // A count of 0 switches dashing off.
        cairo_set_dash(m_cairo, nullptr, 0, 0.0);
    } else {
        std::vector<double> dashes;
        for (CCoord length : style.dashLengths)
            dashes.push_back(length * m_state.lineWidth);
        cairo_set_dash(m_cairo, dashes.data(), static_cast<int>(dashes.size()), style.dashPhase * m_state.lineWidth);
    }
    applySourceColour(m_state.frameColor);
}

// In integral mode a line of odd pixel width runs through pixel centres, so
// that a 1-pixel line covers exactly one row or column of pixels.
CPoint CDrawContext::alignForStroke(const CPoint& point) const
{
    if (!m_state.drawMode.integral())
        return point;
    // Parity is judged in device pixels, with at least one. A width of 1 is odd at scale 1, but at
    // scale 2 it is 2 pixels and even.
    const double deviceWidth = std::max(1.0, std::round(m_state.lineWidth * m_scaleFactor));
    const bool odd = static_cast<long>(deviceWidth) % 2 == 1;
    auto align = [&](double user, double offset) {
        const double device = (user + offset) * m_scaleFactor;
        // At scale 1 and no offset, 10.3 with a width of 1 goes to 10.5, a pixel centre. At scale
        // 2 it is 20.6 on the device, goes to the pixel edge 21 and comes back as 10.5.
        const double aligned = odd ? std::floor(device) + 0.5 : std::round(device);
        return aligned / m_scaleFactor - offset;
    };
    return CPoint(align(point.x, m_offset.x), align(point.y, m_offset.y));
}

// Rounds each edge on its own instead of position and size. Two rectangles that share an edge
// therefore still meet after rounding, with no gap or overlap.
CRect CDrawContext::alignForFill(const CRect& rect) const
{
    if (!m_state.drawMode.integral())
        return rect;
    auto align = [&](double user, double offset) {
        return std::round((user + offset) * m_scaleFactor) / m_scaleFactor - offset;
    };
    return CRect(align(rect.left, m_offset.x), align(rect.top, m_offset.y), align(rect.right, m_offset.x),
        align(rect.bottom, m_offset.y));
}

// Fills before stroking, so the outline lies over the fill. The fill keeps the path because the
// stroke needs it again.
void CDrawContext::paintPath(CDrawStyle style)
{
    if (style != kDrawStroked) {
        applySourceColour(m_state.fillColor);
        cairo_fill_preserve(m_cairo);
    }
    if (style != kDrawFilled) {
        applyStroke();
        cairo_stroke(m_cairo);
    }
}

// Continues from wherever the last line ended, which drawLine records too.
void CDrawContext::lineTo(const CPoint& point)
{
    drawLine(m_penPosition, point);
    m_penPosition = point;
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    beginPrimitive();
    const CPoint a = alignForStroke(start);
    const CPoint b = alignForStroke(end);
    cairo_move_to(m_cairo, a.x, a.y);
    cairo_line_to(m_cairo, b.x, b.y);
    applyStroke();
    cairo_stroke(m_cairo);
    endPrimitive();
    // The pen takes the end as given, not as aligned, so a chain of lines does not gather rounding
    // errors.
    m_penPosition = end;
}

void CDrawContext::drawLines(const std::vector<std::pair<CPoint, CPoint>>& lines)
{
    for (const auto& line : lines)
        drawLine(line.first, line.second);
}

// The path is left open: Cairo closes it for the fill, but a stroked outline gets its last edge
// only if the caller repeats the first point. Fewer than two points draw nothing.
void CDrawContext::drawPolygon(const std::vector<CPoint>& points, CDrawStyle style)
{
    if (points.size() < 2)
        return;
    beginPrimitive();
    for (size_t i = 0; i < points.size(); ++i) {
        // A pure fill keeps its exact corners. Once there is an outline, fill and stroke share the
        // aligned points so that they fit together.
        const CPoint p = style == kDrawFilled ? points[i] : alignForStroke(points[i]);
        if (i == 0)
            cairo_move_to(m_cairo, p.x, p.y);
        else
            cairo_line_to(m_cairo, p.x, p.y);
    }
    paintPath(style);
    endPrimitive();
}

void CDrawContext::drawRect(const CRect& input, CDrawStyle style)
{
    CRect rect = input;
    rect.normalize();
    beginPrimitive();
    if (style != kDrawStroked) {
        // Fill and outline use separate paths, because a fill aligns to pixel edges and a thin
        // line to pixel centres.
        const CRect fill = alignForFill(rect);
        cairo_rectangle(m_cairo, fill.left, fill.top, fill.getWidth(), fill.getHeight());
        applySourceColour(m_state.fillColor);
        cairo_fill(m_cairo);
    }
    if (style != kDrawFilled) {
        // The outline stays inside the rectangle in integral mode.
        CPoint topLeft = alignForStroke(rect.getTopLeft());
        CPoint bottomRight = rect.getBottomRight();
        // The right and bottom edges lie one past the last pixel, so they move in by one device
        // pixel first. For 0 to 10 with width 1 at scale 1, the outline runs from 0.5 to 9.5 and
        // covers pixels 0 to 9.
        if (m_state.drawMode.integral())
            bottomRight = alignForStroke(CPoint(rect.right - 1.0 / m_scaleFactor, rect.bottom - 1.0 / m_scaleFactor));
        cairo_rectangle(m_cairo, topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
        applyStroke();
        cairo_stroke(m_cairo);
    }
    endPrimitive();
}

void CDrawContext::drawEllipse(const CRect& input, CDrawStyle style)
{
    CRect rect = input;
    rect.normalize();
    beginPrimitive();
    ellipsePath(m_cairo, rect);
    paintPath(style);
    endPrimitive();
}

// The fill is a wedge that runs through the centre, while the stroke follows just the curve,
// without the two radii.
void CDrawContext::drawArc(const CRect& input, float startAngle, float endAngle, CDrawStyle style)
{
    CRect rect = input;
    rect.normalize();
    beginPrimitive();
    if (style != kDrawStroked) {
        const CPoint centre = rect.getCenter();
        // The arc's start is joined to this point, which makes the first straight side; closing
        // the path makes the second.
        cairo_move_to(m_cairo, centre.x, centre.y);
        arcPath(m_cairo, rect, startAngle, endAngle, true);
        cairo_close_path(m_cairo);
        applySourceColour(m_state.fillColor);
        cairo_fill(m_cairo);
    }
    if (style != kDrawFilled) {
        cairo_new_path(m_cairo);
        arcPath(m_cairo, rect, startAngle, endAngle, true);
        applyStroke();
        cairo_stroke(m_cairo);
    }
    endPrimitive();
}

// Covers one user unit, so 2 by 2 pixels at scale 2. It takes its own colour instead of the fill
// or frame colour, though the global alpha still counts.
void CDrawContext::drawPoint(const CPoint& point, const CColor& colour)
{
    beginPrimitive();
    const CRect pixel = alignForFill(CRect(point.x, point.y, point.x + 1.0, point.y + 1.0));
    cairo_rectangle(m_cairo, pixel.left, pixel.top, pixel.getWidth(), pixel.getHeight());
    applySourceColour(colour);
    cairo_fill(m_cairo);
    endPrimitive();
}

void CDrawContext::clearRect(const CRect& rect)
{
    beginPrimitive();
    const CRect area = alignForFill(rect);
    cairo_rectangle(m_cairo, area.left, area.top, area.getWidth(), area.getHeight());
    // Makes the area fully transparent whatever the source colour is. The operator ends with this
    // primitive and does not affect later drawing.
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_CLEAR);
    cairo_fill(m_cairo);
    endPrimitive();
}

void CDrawContext::buildPath(const CGraphicsPath& path, const CGraphicsTransform* transform)
{
    // Cairo keeps the path in device space, so the transform applies to the
    // path's points only and not to the line width it is stroked with.
    cairo_save(m_cairo);
    if (transform) {
        cairo_matrix_t matrix;
        // Cairo takes the matrix column by column, hence m21 before m12. A point's x becomes m11 *
        // x + m12 * y + dx.
        cairo_matrix_init(&matrix, transform->m11, transform->m21, transform->m12, transform->m22, transform->dx,
            transform->dy);
        cairo_transform(m_cairo, &matrix);
    }
    for (const CGraphicsPath::Element& e : path.getElements()) {
        switch (e.type) {
        case CGraphicsPath::Element::kBeginSubpath:
            cairo_new_sub_path(m_cairo);
            cairo_move_to(m_cairo, e.points[0].x, e.points[0].y);
            break;
        case CGraphicsPath::Element::kLine:
            cairo_line_to(m_cairo, e.points[0].x, e.points[0].y);
            break;
        case CGraphicsPath::Element::kRect:
            cairo_rectangle(m_cairo, e.rect.left, e.rect.top, e.rect.getWidth(), e.rect.getHeight());
            break;
        case CGraphicsPath::Element::kEllipse:
            ellipsePath(m_cairo, e.rect);
            break;
        case CGraphicsPath::Element::kArc:
            arcPath(m_cairo, e.rect, e.startAngle, e.endAngle, e.clockwise);
            break;
        case CGraphicsPath::Element::kBezier:
            // Two control points, then the end; the curve starts at the current point.
            cairo_curve_to(m_cairo, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                e.points[2].y);
            break;
        case CGraphicsPath::Element::kClose:
            cairo_close_path(m_cairo);
            break;
        }
    }
    // Drops the transform but not the path, which cairo_restore leaves alone.
    cairo_restore(m_cairo);
}

// Path points are used as they are, without alignment to pixels, even in integral mode.
void CDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* transform)
{
    if (!path)
        return;
    beginPrimitive();
    buildPath(*path, transform);
    if (mode == kPathStroked) {
        applyStroke();
        cairo_stroke(m_cairo);
    } else {
        // With the even-odd rule a shape inside another cuts a hole; with the winding rule that
        // depends on the directions in which the two are drawn.
        cairo_set_fill_rule(m_cairo, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        applySourceColour(m_state.fillColor);
        cairo_fill(m_cairo);
    }
    endPrimitive();
}

// The pattern is made only when there is a path, since fillPathWithGradient is what releases it.
// The two points are in user space and are not moved by the transform, which affects the path
// alone.
void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
    const CPoint& endPoint, bool evenOdd, CGraphicsTransform* transform)
{
    if (path)
        fillPathWithGradient(*path, cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y),
            gradient, evenOdd, transform);
}

void CDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
    CCoord radius, const CPoint& originOffset, bool evenOdd, CGraphicsTransform* transform)
{
    if (path)
        fillPathWithGradient(*path,
            cairo_pattern_create_radial(
                center.x + originOffset.x, center.y + originOffset.y, 0.0, center.x, center.y, radius),
            gradient, evenOdd, transform);
}

// Takes over the pattern passed in and destroys it before returning.
void CDrawContext::fillPathWithGradient(const CGraphicsPath& path, cairo_pattern_t* pattern, const CGradient& gradient,
    bool evenOdd, const CGraphicsTransform* transform)
{
    beginPrimitive();
    buildPath(path, transform);
    addGradientStops(pattern, gradient, m_state.globalAlpha);
    cairo_set_source(m_cairo, pattern);
    cairo_set_fill_rule(m_cairo, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(m_cairo);
    // Gives up the reference from the caller; Cairo holds its own while the pattern is the source.
    cairo_pattern_destroy(pattern);
    endPrimitive();
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (bitmap)
        bitmap->draw(this, dest, offset, alpha);
}

// The offset is the point of the bitmap that appears at the top left of dest. With dest.left at 50
// and an offset of 20, the bitmap is placed at 30 and the clip hides its first 20 units. Dest
// crops but does not stretch: a larger one leaves the rest unpainted.
void CDrawContext::drawPlatformBitmap(const IPlatformBitmap& bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    beginPrimitive();
    const CRect area = alignForFill(dest);
    cairo_rectangle(m_cairo, area.left, area.top, area.getWidth(), area.getHeight());
    cairo_clip(m_cairo);
    cairo_translate(m_cairo, area.left - offset.x, area.top - offset.y);
    // A bitmap 200 pixels wide with a scale factor of 2 covers 100 user units.
    const double scale = 1.0 / bitmap.getScaleFactor();
    cairo_scale(m_cairo, scale, scale);
    cairo_set_source_surface(m_cairo, bitmap.getSurface(), 0.0, 0.0);
    // The filter belongs to the source pattern, so it can be set only after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(m_cairo, alpha * m_state.globalAlpha);
    endPrimitive();
}

void CDrawContext::setFont(const CFontRef font, CCoord size, int32_t style)
{
    // A font is shared by every view that was given it, so another size or
    // style is drawn with a copy that the font keeps for the next draw.
    m_state.font = font ? font->getSizedCopy(size, style) : nullptr;
}

// The point is the left end of the baseline, not the top of the text.
void CDrawContext::drawFontText(CairoFont& font, UTF8StringPtr text, const CPoint& baseline, bool antialias)
{
    if (!text || !*text)
        return;
    beginPrimitive();
    cairo_set_font_face(m_cairo, font.getFace());
    cairo_set_font_size(m_cairo, font.getSize());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // Keeps glyph advances from being rounded to whole pixels, so text spacing stays in proportion
    // at different scales.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(m_cairo, options);
    // Cairo has copied the options by now, so they can be released before the text is drawn.
    cairo_font_options_destroy(options);
    applySourceColour(m_state.fontColor);
    cairo_move_to(m_cairo, baseline.x, baseline.y);
    cairo_show_text(m_cairo, text);
    endPrimitive();
}

void CDrawContext::drawString(UTF8StringPtr text, const CPoint& point, bool antialias)
{
    if (!text || !m_state.font)
        return;
    if (IFontPainter* painter = m_state.font->getFontPainter())
        painter->drawString(this, text, point, antialias);
}

void CDrawContext::drawString(UTF8StringPtr text, const CRect& rect, CHoriTxtAlign align, bool antialias)
{
    if (!text)
        return;
    // An installed rule may place the text in its own way; when it returns false the built-in
    // placement takes over.
    if (m_textRule && m_textRule->drawStringInRect(*this, text, rect, align, antialias))
        return;
    drawStringKitRule(text, rect, align, antialias);
}

void CDrawContext::drawStringKitRule(UTF8StringPtr text, const CRect& rect, CHoriTxtAlign align, bool antialias)
{
    if (!text || !m_state.font)
        return;
    CairoFont* font = m_state.font->getPlatformFont();
    if (!font)
        return;
    IFontPainter* painter = font->getPainter();
    // Centres the height of the capitals, not the whole font height. In a rectangle from 0 to 20
    // with capitals 9 high the baseline is at 14.5, and capitals reach from 5.5 to 14.5.
    CPoint point(rect.left, rect.top + rect.getHeight() / 2.0 + font->getCapHeight() / 2.0);
    if (align != kLeftText) {
        const CCoord width = painter->getStringWidth(this, text, antialias);
        // Text of width 40 in a rectangle of 100 starts 30 in when centred. Wider text is not cut:
        // at 120 it starts 10 before the left edge.
        point.x = align == kCenterText ? rect.left + (rect.getWidth() - width) / 2.0 : rect.right - width;
    }
    painter->drawString(this, text, point, antialias);
}

// Returns 0 without text or a font, and measures as for antialiased drawing.
CCoord CDrawContext::getStringWidth(UTF8StringPtr text)
{
    if (!text || !m_state.font)
        return 0.0;
    IFontPainter* painter = m_state.font->getFontPainter();
    return painter ? painter->getStringWidth(this, text, true) : 0.0;
}

CRect CDrawContext::deviceSurfaceRect() const
{
    return CRect(0, 0, m_surfaceRect.getWidth() * m_scaleFactor, m_surfaceRect.getHeight() * m_scaleFactor);
}

void CDrawContext::applyClip()
{
    // Cairo can only narrow a clip, so the old one is removed first; otherwise it could never grow
    // again.
    cairo_reset_clip(m_cairo);
    const CRect& c = m_state.clip;
    cairo_save(m_cairo);
    // The stored clip is already in device pixels, so neither scale nor offset may apply to it.
    cairo_identity_matrix(m_cairo);
    cairo_rectangle(m_cairo, c.left, c.top, c.getWidth(), c.getHeight());
    cairo_restore(m_cairo);
    // Comes after the restore, which would otherwise undo the clip. For the same reason this
    // method must not run between beginPrimitive and endPrimitive.
    cairo_clip(m_cairo);
}

// Replaces the clip instead of narrowing it; a caller that wants to stay inside the current one
// intersects with getClipRect first. A left edge of 10 with an offset of 5 and a scale of 2 is
// stored as 30. Whatever lies outside the surface is cut off.
void CDrawContext::setClipRect(const CRect& clip)
{
    CRect device((clip.left + m_offset.x) * m_scaleFactor, (clip.top + m_offset.y) * m_scaleFactor,
        (clip.right + m_offset.x) * m_scaleFactor, (clip.bottom + m_offset.y) * m_scaleFactor);
    device.normalize();
    device.bound(deviceSurfaceRect());
    m_state.clip = device;
    applyClip();
}

// Reverses the mapping of setClipRect: 30 / 2 - 5 gives 10 again. The result is also the argument
// itself.
CRect& CDrawContext::getClipRect(CRect& clip) const
{
    const CRect& c = m_state.clip;
    clip = CRect(c.left / m_scaleFactor - m_offset.x, c.top / m_scaleFactor - m_offset.y,
        c.right / m_scaleFactor - m_offset.x, c.bottom / m_scaleFactor - m_offset.y);
    return clip;
}

void CDrawContext::resetClipRect()
{
    m_state.clip = deviceSurfaceRect();
    applyClip();
}

void CDrawContext::saveGlobalState()
{
    // Copies the whole state, clip and font included. The offset and the pen position are kept
    // elsewhere and are not saved.
    m_stack.push_back(m_state);
}

void CDrawContext::restoreGlobalState()
{
    // A restore without a matching save changes nothing.
    if (m_stack.empty())
        return;
    m_state = m_stack.back();
    m_stack.pop_back();
    // Other settings reach Cairo when the next shape is drawn, but the clip is held there and has
    // to be set again.
    applyClip();
}

// The size is in user units and the scale comes from the bitmap, which must not be null. The base
// class holds its own reference to the surface.
COffscreenContext::COffscreenContext(SharedPointer<IPlatformBitmap> bitmap, CCoord width, CCoord height)
    : CDrawContext(bitmap->getSurface(), CRect(0, 0, width, height), bitmap->getScaleFactor())
    , m_bitmap(owned(new CBitmap(bitmap.get())))
{
}

// Returns an empty pointer for a size below 1 in either direction, so callers have to check the
// result.
SharedPointer<COffscreenContext> COffscreenContext::create(CFrame* frame, CCoord width, CCoord height, double scaleFactor)
{
    if (width < 1.0 || height < 1.0)
        return {};
    const double scale = scaleFactor > 0.0 ? scaleFactor : 1.0;
    // Rounded up so that a partly covered last pixel has room: 33.3 at scale 1.5 is 49.95 and gets
    // 50 pixels.
    auto bitmap = owned(new IPlatformBitmap(static_cast<int32_t>(std::ceil(width * scale)),
        static_cast<int32_t>(std::ceil(height * scale))));
    // Must be set before the context is made, as its constructor reads the factor from the bitmap.
    bitmap->setScaleFactor(scale);
    auto context = owned(new COffscreenContext(bitmap, width, height));
    // Text drawn offscreen then follows the same placement rule as text in the frame.
    if (frame)
        context->setTextRectRule(frame->getTextRectRule());
    return context;
}

} // namespace VSTGUI
