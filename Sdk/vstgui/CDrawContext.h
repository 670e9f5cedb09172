#pragma once
// The draw context: every view draws through it, on top of a Cairo surface
// (the frame's back buffer, or an offscreen bitmap). Coordinates are those of
// the view being drawn; the context's offset carries them to the surface.

#include "Sdk/vstgui/CBitmap.h"
#include "Sdk/vstgui/CFontDesc.h"
#include "Sdk/vstgui/CGraphicsPath.h"

#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace VSTGUI {

class CFrame;
class CairoFont;

struct CLineStyle {
    enum LineCap { kLineCapButt = 0, kLineCapRound, kLineCapSquare };
    enum LineJoin { kLineJoinMiter = 0, kLineJoinRound, kLineJoinBevel };

    CLineStyle(LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.0,
        std::vector<CCoord> dashLengths = {})
        : lineCap(cap), lineJoin(join), dashPhase(dashPhase), dashLengths(std::move(dashLengths))
    {
    }
    LineCap getLineCap() const { return lineCap; }
    LineJoin getLineJoin() const { return lineJoin; }
    void setLineCap(LineCap cap) { lineCap = cap; }
    void setLineJoin(LineJoin join) { lineJoin = join; }
    bool operator==(const CLineStyle& o) const
    {
        return lineCap == o.lineCap && lineJoin == o.lineJoin && dashPhase == o.dashPhase && dashLengths == o.dashLengths;
    }

    LineCap lineCap;
    LineJoin lineJoin;
    CCoord dashPhase;
    // In units of the line width.
    std::vector<CCoord> dashLengths;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

class CDrawContext;

// Lets the program decide where text drawn into a rectangle goes, for its own
// views and for the kit's (value displays, menus, labels, text edits, lists).
// A rule that answers false leaves the text to the kit's own rule.
class ITextRectRule {
public:
    virtual ~ITextRectRule() = default;
    virtual bool drawStringInRect(CDrawContext& context, UTF8StringPtr text, const CRect& rect, CHoriTxtAlign align,
        bool antialias)
        = 0;
};

class CDrawContext : public CBaseObject {
public:
    enum PathDrawMode { kPathFilled = 0, kPathFilledEvenOdd, kPathStroked };

    // Draws onto an image surface (one reference taken); surfaceRect is the
    // surface's area in the coordinates the context starts with.
    CDrawContext(cairo_surface_t* surface, const CRect& surfaceRect, double scaleFactor = 1.0);
    ~CDrawContext() override;

    // Scoped translation of every coordinate given to the context.
    class Transform {
    public:
        Transform(CDrawContext& context, const CPoint& offset) : m_context(context), m_saved(context.getOffset())
        {
            m_context.setOffset(m_saved + offset);
        }
        ~Transform() { m_context.setOffset(m_saved); }
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

    private:
        CDrawContext& m_context;
        CPoint m_saved;
    };

    // Lines and shapes.
    void moveTo(const CPoint& point) { m_penPosition = point; }
    void lineTo(const CPoint& point);
    void drawLine(const CPoint& start, const CPoint& end);
    void drawLine(const std::pair<CPoint, CPoint>& line) { drawLine(line.first, line.second); }
    void drawLines(const std::vector<std::pair<CPoint, CPoint>>& lines);
    void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style = kDrawStroked);
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    void fillRect(const CRect& rect) { drawRect(rect, kDrawFilled); }
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
    // Angles in degrees, clockwise from three o'clock; filled arcs are pie slices.
    void drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style = kDrawStroked);
    void drawPoint(const CPoint& point, const CColor& colour);
    // Makes the rectangle fully transparent.
    void clearRect(const CRect& rect);

    // Paths and gradients; the caller owns the path it creates.
    CGraphicsPath* createGraphicsPath() { return new CGraphicsPath(); }
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled, CGraphicsTransform* transform = nullptr);
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
        const CPoint& endPoint, bool evenOdd = false, CGraphicsTransform* transform = nullptr);
    void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center, CCoord radius,
        const CPoint& originOffset = CPoint(0, 0), bool evenOdd = false, CGraphicsTransform* transform = nullptr);

    // Draws the bitmap at its own size from the rectangle's top-left corner,
    // limited to the rectangle; offset is the source point drawn there.
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0), float alpha = 1.0f);

    // Text. The point of drawString is the left end of the baseline. Text in a
    // rectangle goes through the text rule when one is set.
    void drawString(UTF8StringPtr text, const CPoint& point, bool antialias = true);
    void drawString(UTF8StringPtr text, const CRect& rect, CHoriTxtAlign align = kCenterText, bool antialias = true);
    // The kit's own rule: the baseline sits half a cap height below the centre.
    void drawStringKitRule(UTF8StringPtr text, const CRect& rect, CHoriTxtAlign align, bool antialias);
    CCoord getStringWidth(UTF8StringPtr text);
    void setTextRectRule(ITextRectRule* rule) { m_textRule = rule; }
    ITextRectRule* getTextRectRule() const { return m_textRule; }

    // State.
    void setLineStyle(const CLineStyle& style) { m_state.lineStyle = style; }
    const CLineStyle& getLineStyle() const { return m_state.lineStyle; }
    void setLineWidth(CCoord width) { m_state.lineWidth = width; }
    CCoord getLineWidth() const { return m_state.lineWidth; }
    void setDrawMode(CDrawMode mode) { m_state.drawMode = mode; }
    CDrawMode getDrawMode() const { return m_state.drawMode; }
    void setFillColor(const CColor& colour) { m_state.fillColor = colour; }
    CColor getFillColor() const { return m_state.fillColor; }
    void setFrameColor(const CColor& colour) { m_state.frameColor = colour; }
    CColor getFrameColor() const { return m_state.frameColor; }
    void setFontColor(const CColor& colour) { m_state.fontColor = colour; }
    CColor getFontColor() const { return m_state.fontColor; }
    // size 0 and style -1 keep the font's own. Another size or style is
    // drawn with a copy: the given font is never changed.
    void setFont(const CFontRef font, CCoord size = 0.0, int32_t style = -1);
    CFontRef getFont() const { return m_state.font; }
    void setGlobalAlpha(float alpha) { m_state.globalAlpha = alpha; }
    float getGlobalAlpha() const { return m_state.globalAlpha; }
    // The clip rectangle in the context's current coordinates.
    void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect();
    void saveGlobalState();
    void restoreGlobalState();
    void setOffset(const CPoint& offset) { m_offset = offset; }
    CPoint getOffset() const { return m_offset; }

    const CRect& getSurfaceRect() const { return m_surfaceRect; }
    double getScaleFactor() const { return m_scaleFactor; }
    cairo_t* getCairo() const { return m_cairo; }
    cairo_surface_t* getSurface() const { return m_surface; }
    virtual void beginDraw() {}
    virtual void endDraw();

    // For the font painter and the bitmap.
    void drawFontText(CairoFont& font, UTF8StringPtr text, const CPoint& baseline, bool antialias);
    void drawPlatformBitmap(const IPlatformBitmap& bitmap, const CRect& dest, const CPoint& offset, float alpha);

private:
    struct State {
        CLineStyle lineStyle = kLineSolid;
        CCoord lineWidth = 1.0;
        CDrawMode drawMode = kAliasing;
        CColor fillColor = kWhiteCColor;
        CColor frameColor = kBlackCColor;
        CColor fontColor = kWhiteCColor;
        SharedPointer<CFontDesc> font;
        float globalAlpha = 1.0f;
        CRect clip; // device coordinates
    };

    void beginPrimitive();
    void endPrimitive();
    void applySourceColour(const CColor& colour);
    void applyStroke();
    // Fills and then strokes the current path, as far as the style asks.
    void paintPath(CDrawStyle style);
    // Takes over the pattern.
    void fillPathWithGradient(const CGraphicsPath& path, cairo_pattern_t* pattern, const CGradient& gradient,
        bool evenOdd, const CGraphicsTransform* transform);
    CPoint alignForStroke(const CPoint& point) const;
    CRect alignForFill(const CRect& rect) const;
    void buildPath(const CGraphicsPath& path, const CGraphicsTransform* transform);
    void applyClip();
    // The whole surface in device pixels.
    CRect deviceSurfaceRect() const;

    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    CRect m_surfaceRect;
    double m_scaleFactor;
    CPoint m_offset;
    CPoint m_penPosition;
    State m_state;
    std::vector<State> m_stack;
    ITextRectRule* m_textRule = nullptr;
};

// A context that draws into a bitmap of its own.
class COffscreenContext : public CDrawContext {
public:
    static SharedPointer<COffscreenContext> create(CFrame* frame, CCoord width, CCoord height, double scaleFactor = 1.0);
    CBitmap* getBitmap() const { return m_bitmap; }
    CCoord getWidth() const { return getSurfaceRect().getWidth(); }
    CCoord getHeight() const { return getSurfaceRect().getHeight(); }

private:
    COffscreenContext(SharedPointer<IPlatformBitmap> bitmap, CCoord width, CCoord height);
    SharedPointer<CBitmap> m_bitmap;
};

} // namespace VSTGUI
