/*
 * Shows a waveform from a private copy of a sample ring. setSamples unrolls the ring into
 * m_samples, oldest sample first, and looks for the trigger at once, so draw and sampleIndexAt
 * work on a matching pair of samples and trigger. draw then maps each pixel column to one sample,
 * starting at the trigger and spreading by the squared zoom. The mouse handlers change just the
 * zoom and the bar's highlight, using the same getZoomBar rectangle that draw paints.
 */
#include "Controls/CStereoWavsView.h"

#include "Controls/CurveLineStyle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

// Masking replaces a modulo only for a power of two: 4100 & 4095 is 4.
constexpr int32_t INDEX_MASK = CStereoWavsView::SAMPLE_COUNT - 1;
static_assert((CStereoWavsView::SAMPLE_COUNT & INDEX_MASK) == 0, "the trace wraps with a mask");

// The two overloads let copyRing read plain and atomic rings with one body. Relaxed loads make
// each sample whole but promise no order between samples.
float sampleOf(const float& sample) { return sample; }
float sampleOf(const std::atomic<float>& sample) { return sample.load(std::memory_order_relaxed); }

} // namespace

// The trigger stays 0 here because findTrigger is not run on the ramp, so the ramp is drawn from
// its start.
CStereoWavsView::CStereoWavsView(const CRect& size, const GraphColourBlock* colours, IControlListener* listener)
    : CControl(size, listener, TAG)
    , m_colours(colours)
    , m_samples(new float[SAMPLE_COUNT])
{
    // A ramp from -1 to 1 until the engine's first samples arrive.
    for (int32_t i = 0; i < SAMPLE_COUNT; ++i)
        m_samples[i] = 2.0f * float(i) / float(SAMPLE_COUNT - 1) - 1.0f;
}

// Written out because the sample buffer has a single owner: the copy gets its own buffer. The
// trace's points are not copied, since draw rebuilds them; only their capacity is reserved.
CStereoWavsView::CStereoWavsView(const CStereoWavsView& other)
    : CControl(other)
    , m_colours(other.m_colours)
    , m_samples(new float[SAMPLE_COUNT])
    , m_trigger(other.m_trigger)
    , m_zoom(other.m_zoom)
    , m_barHovered(other.m_barHovered)
{
    m_trace.reserve(other.m_trace.capacity());
    std::copy(other.m_samples.get(), other.m_samples.get() + SAMPLE_COUNT, m_samples.get());
}

template <typename Ring>
void CStereoWavsView::copyRing(const Ring& ring, int32_t writeIndex)
{
    // An index outside the ring (never written by the engine) starts at 0.
    const int32_t start = writeIndex > 0 && writeIndex < SAMPLE_COUNT ? writeIndex : 0;
    // Index 0 of the copy is the oldest sample. With a start of 4000, k = 96 gives 4096, which the
    // mask wraps to ring index 0.
    for (int32_t k = 0; k < SAMPLE_COUNT; ++k)
        m_samples[k] = sampleOf(ring[(start + k) & INDEX_MASK]);
    findTrigger();
    setDirty(true);
}

void CStereoWavsView::setSamples(const float* ring, int32_t writeIndex)
{
    // Without a ring the previous samples and trigger stay, and no redraw is requested.
    if (ring)
        copyRing(ring, writeIndex);
}

void CStereoWavsView::setSamples(const std::atomic<float>* ring, int32_t writeIndex)
{
    if (ring)
        copyRing(ring, writeIndex);
}

void CStereoWavsView::findTrigger()
{
    // A rising zero crossing over three samples; the first one from index 1
    // on, index 0 only when no later one qualifies.
    const float* s = m_samples.get();
    // The middle sample may lie on either side of zero, but the three must climb strictly: -0.2,
    // 0, 0.3 qualifies and -0.2, 0.1, 0.1 does not.
    auto rises = [s](int32_t k) { return s[k] < 0.0f && s[k + 2] > 0.0f && s[k] < s[k + 1] && s[k + 1] < s[k + 2]; };
    m_trigger = 0;
    // Stops two short of the end because rises reads k + 2; the last start, 4093, reads index
    // 4095.
    for (int32_t k = 1; k < SAMPLE_COUNT - 2; ++k) {
        if (rises(k)) {
            m_trigger = k;
            return;
        }
    }
}

void CStereoWavsView::setZoom(float zoom)
{
    // The limit keeps the last column's offset within one turn of the ring. The listener is not
    // told of the change.
    m_zoom = std::min(std::max(zoom, 0.0f), 1.0f);
    setDirty(true);
}

CRect CStereoWavsView::getZoomBar() const
{
    const CRect& box = getViewSize();
    const double width = box.getWidth();
    const double height = box.getHeight();
    return CRect(box.left + 0.32 * width, box.bottom - 0.07 * height, box.left + 0.64 * width,
        box.bottom - 0.02 * height);
}

double CStereoWavsView::sampleOffsetAt(int32_t x, double width) const
{
    // A trace one pixel wide has no second column to reach: its one column
    // shows the trigger sample.
    const double span = std::max(width - 1.0, 1.0);
    const double zoomSquared = double(m_zoom) * double(m_zoom);
    // At zoom 0.5 and width 257 the span is 256: column 128 reads 128 * 0.25 / 256 * 4096 = 512
    // samples past the trigger, and the last column 1024.
    return double(x) * zoomSquared / span * SAMPLE_COUNT;
}

int32_t CStereoWavsView::sampleIndexAt(int32_t x, double width) const
{
    // Adding a half before truncating rounds to the nearest sample, as offsets of visible columns
    // are not negative. With the trigger at 4000, an offset of 512 gives 4512 and wraps to 416, so
    // a trace can run from the newest sample on into the oldest.
    const auto offset = int32_t(std::trunc(sampleOffsetAt(x, width) + 0.5));
    return (offset + m_trigger) & INDEX_MASK;
}

void CStereoWavsView::draw(CDrawContext* context)
{
    const CRect& box = getViewSize();
    const double width = box.getWidth();
    const double height = box.getHeight();
    context->setFrameColor(m_colours->highlightFrame);
    context->setFillColor(m_colours->graphBackground);
    context->setLineWidth(1.0);
    context->setLineStyle(kLineSolid);
    context->setDrawMode(kAntiAliasing);
    context->drawRect(box, kDrawFilled);

    const double middle = box.top + height / 2.0;
    context->drawLine(CPoint(box.left, middle), CPoint(box.right, middle));
    context->setFrameColor(m_colours->graphClip);
    context->drawLine(CPoint(box.left, box.top + 0.98 * height), CPoint(box.right, box.top + 0.98 * height));
    context->drawLine(CPoint(box.left, box.top + 0.02 * height), CPoint(box.right, box.top + 0.02 * height));

    context->setFrameColor(m_colours->graphSignal);
    // Full scale ends one pixel inside the two clip lines. At height 100 the floor is 97 and the
    // span 94, so -1 lands at 97, 0 at 50 and 1 at 3. Samples beyond that range are not limited.
    const double floor = box.top + 0.98 * height - 1.0;
    const double span = 0.96 * height - 2.0;
    // One stroked path through every column: the segments from each column
    // to the one before it, joined.
    m_trace.clear();
    for (int32_t x = 0; x < width; ++x)
        m_trace.emplace_back(box.left + x, floor - (m_samples[sampleIndexAt(x, width)] + 1.0) / 2.0 * span);
    // A trace of one column has no segment to stroke, so its point is drawn by itself.
    if (!m_trace.empty())
        context->drawPoint(m_trace.front(), m_colours->graphSignal);
    context->setLineStyle(kCurveLineStyle);
    context->drawPolygon(m_trace, kDrawStroked);
    context->setLineStyle(kLineSolid);

    const CRect bar = getZoomBar();
    context->setFillColor(m_colours->sliderTrackBack);
    context->drawRect(bar, kDrawFilled);
    CColor handle = m_colours->controlActive;
    handle.alpha = m_barHovered ? 255 : 111;
    context->setFillColor(handle);
    // The extra pixel keeps the handle visible at zoom 0.
    context->drawRect(CRect(bar.left, bar.top, bar.left + m_zoom * bar.getWidth() + 1.0, bar.bottom), kDrawFilled);
    setDirty(false);
}

CMouseEventResult CStereoWavsView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton || !getZoomBar().pointInside(where))
        return kMouseEventNotHandled;
    m_barHovered = true;
    // Handing the press on as a move sets the zoom at the pressed position without waiting for a
    // drag.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CStereoWavsView::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // The pointer is not tested against the bar while the button is held, so a drag may leave it;
    // setZoom limits the result. For a bar from 32 to 64, x = 48 gives 0.5.
    if (buttons.isLeftButton()) {
        const CRect bar = getZoomBar();
        if (bar.getWidth() > 0.0)
            setZoom(float((where.x - bar.left) / bar.getWidth()));
        return kMouseEventHandled;
    }
    // The highlight is only switched on here and lasts until the pointer leaves the view.
    if (buttons.getButtonState() == 0 && !m_barHovered && getZoomBar().pointInside(where)) {
        m_barHovered = true;
        setDirty(true);
    }
    return kMouseEventHandled;
}

CMouseEventResult CStereoWavsView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventHandled;
}

CMouseEventResult CStereoWavsView::onMouseExited(CPoint&, const CButtonState&)
{
    m_barHovered = false;
    setDirty(true);
    return kMouseEventHandled;
}

bool CStereoWavsView::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CStereoWavsView") == 0 || CControl::isTypeOf(name);
}
