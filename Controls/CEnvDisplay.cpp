/*
 * Draws an ADSR envelope as a curve by running a private envelope generator through a whole note
 * each time the view is painted. The setters hand their settings to that generator and mark the
 * view dirty; the points are made only in draw, which resets the generator first, so no playing
 * state carries over between paints. Colours come from a block the view points to but does not
 * own: it must be non-null and outlive the view.
 */
#include "Controls/CEnvDisplay.h"

#include "Controls/CurveLineStyle.h"
#include "Controls/GuiFontFamily.h"

#include <cstring>

using namespace VSTGUI;

namespace {

constexpr float MIN_ATTACK_SECONDS = 0.05f;
constexpr CColor SHADOW_GREY(127, 127, 127, 255);
constexpr double SHADOW_OFFSET_X = 1.0;
constexpr double SHADOW_OFFSET_Y = 1.4;
constexpr double THICK_LINE = 1.4;
constexpr double THIN_LINE = 0.25;
// The label's baseline lies 0.08 of the width below the top.
constexpr double LABEL_SIZE_SHARE = 0.07;

} // namespace

CEnvDisplay::CEnvDisplay(const CRect& size, const GraphColourBlock* colours)
    : CView(size)
    , m_colours(colours)
    , m_labelFont(owned(new CFontDesc(GUI_FONT_FAMILY, 0.0, kNormalFace)))
{
    m_envelope.reset();
    m_envelope.prepare(float((size.right - size.left) * 0.25));
    m_envelope.setAttack(0.5f);
    m_envelope.setDecay(0.5f);
    m_envelope.setSustain(0.5f);
    m_envelope.setRelease(0.5f);
}

void CEnvDisplay::setAttack(float seconds)
{
    // Even an attack of 0 rises visibly.
    m_envelope.setAttack(seconds + MIN_ATTACK_SECONDS);
    setDirty(true);
}

void CEnvDisplay::setDecay(float seconds)
{
    m_envelope.setDecay(seconds);
    setDirty(true);
}

void CEnvDisplay::setSustain(float level)
{
    // Even a sustain of 0 reaches the envelope as 0.001, above the END_LEVEL of 0.0001 at which
    // draw stops, so a silent sustain is not taken for the end of the note.
    m_envelope.setSustain(level + 0.001f);
    setDirty(true);
}

void CEnvDisplay::setRelease(float seconds)
{
    m_envelope.setRelease(seconds);
    setDirty(true);
}

void CEnvDisplay::setThin(bool thin)
{
    m_thin = thin;
    setDirty(true);
}

void CEnvDisplay::setLabelNumber(int32_t number)
{
    m_labelNumber = number;
    setDirty(true);
}

void CEnvDisplay::draw(CDrawContext* context)
{
    const CRect& box = getViewSize();
    const auto width = int32_t(box.right - box.left);
    const double height = box.bottom - box.top;
    const CColor line = m_colours->controlActive;
    const double lineWidth = m_thin ? THIN_LINE : THICK_LINE;
    context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
    context->setLineStyle(kCurveLineStyle);
    context->setFrameColor(line);
    context->setLineWidth(lineWidth);

    // Every draw starts from silence, so the picture shows only the settings
    // and never where the previous draw left the envelope.
    m_envelope.reset();
    m_envelope.noteOn(127);
    const auto rise = float(int32_t(height - 5.0));
    m_curve.clear();
    m_curve.emplace_back(box.left + 2.0, box.bottom - 5.0);
    for (int32_t i = 2; i < width; ++i) {
        const float ended = m_envelope.tick();
        const float value = m_envelope.tick();
        // With a height of 100 the rise is 95, so level 1 lands at top + 1 and level 0 at top +
        // 96.
        m_curve.emplace_back(box.left + i, box.top + rise - value * rise + 1.0);
        if (i == width / 2 + 10)
            m_envelope.noteOff();
        // Tests the first of the column's two steps, after the point is stored, so the curve keeps
        // the column in which the level fell below the limit.
        if (ended < END_LEVEL)
            break;
    }
    // The shadow first, as one path under the whole curve.
    if (!m_thin) {
        m_shadow.clear();
        for (const CPoint& point : m_curve)
            m_shadow.emplace_back(point.x + SHADOW_OFFSET_X, point.y + SHADOW_OFFSET_Y);
        context->setFrameColor(SHADOW_GREY);
        context->setLineWidth(THICK_LINE);
        context->drawPolygon(m_shadow, kDrawStroked);
        context->setFrameColor(line);
    }
    context->setLineWidth(lineWidth);
    context->drawPolygon(m_curve, kDrawStroked);

    if (!m_thin) {
        // Sized in place: the view's own font keeps its resolved face.
        m_labelFont->setSize(LABEL_SIZE_SHARE * width);
        // Copies of the view share this font object through the defaulted copy constructor, so the
        // size has to be set in each draw before the font is used.
        context->setFont(m_labelFont);
        context->setFontColor(line);
        context->drawString(m_labelNumber == 2 ? "2" : "1", CPoint(box.left + 0.96 * width, box.top + 0.08 * width));
    }
    setDirty(false);
}

bool CEnvDisplay::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CEnvDisplay") == 0 || CView::isTypeOf(name);
}
