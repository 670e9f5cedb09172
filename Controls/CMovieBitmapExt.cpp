/*
 * Shows one frame of a vertical picture strip and steps through the frames on clicks.
 * makeDrawnPicture fits the strip to the view and derives the height of one frame; setValue turns
 * the value into a frame index, and draw uses index times height as the start inside the strip.
 */
#include "Controls/CMovieBitmapExt.h"

#include <cmath>

using namespace VSTGUI;

namespace {

constexpr float DRAWN_ALPHA = 0.5f;

} // namespace

CMovieBitmapExt::CMovieBitmapExt(const CRect& size, IControlListener* listener, int32_t /*tag*/, CCoord stripHeight,
    CBitmap* picture, const ControlColourBlock& colours, const CPoint& offset)
    : CControl(size, listener, 0, picture)
    , m_stripHeight(stripHeight)
    , m_offset(offset)
    , m_picture(picture)
    , m_colours(colours)
{
    // The frame count must be set before makeDrawnPicture divides the strip by it. The height
    // passed in lasts only when there is no picture.
    m_subPixmaps = NUM_FRAMES;
    makeDrawnPicture();
}

void CMovieBitmapExt::makeDrawnPicture()
{
    m_drawnPicture = nullptr;
    if (!m_picture)
        return;
    IPlatformBitmap* source = m_picture->getPlatformBitmap();
    // Without a platform image or a positive width there is nothing to scale by, and a zero width
    // would be a divisor below.
    if (!source || getWidth() <= 0.0) {
        m_drawnPicture = m_picture;
    } else {
        // A bitmap of its own on the same image, so the picture handed in
        // keeps its own scale.
        auto scaled = owned(new IPlatformBitmap(source->getSurface()));
        // A larger factor draws smaller: an image 222 wide in a view 100 wide gets about 2.46 and
        // is drawn about 90 wide.
        scaled->setScaleFactor(source->getWidth() * WIDTH_DIVISOR / getWidth());
        m_drawnPicture = owned(new CBitmap(scaled));
    }
    m_stripHeight = m_drawnPicture->getHeight();
    autoComputeHeightOfOneImage(m_stripHeight);
}

void CMovieBitmapExt::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    autoComputeHeightOfOneImage(m_stripHeight);
    invalid();
}

void CMovieBitmapExt::setValue(float value)
{
    // With five frames, 0.6 gives round(2.4), frame 2. A value that is not finite shows frame 0,
    // as converting it to an integer is undefined.
    const float frame = std::round(static_cast<float>(lastFrame()) * value);
    m_frameIndex = std::isfinite(frame) ? std::clamp(static_cast<int32_t>(frame), 0, lastFrame()) : 0;
    invalid();
    CControl::setValue(value);
}

void CMovieBitmapExt::setViewSize(const CRect& rect, bool invalidate)
{
    // Compared before the base class takes over the new size. Height does not enter the scale, so
    // a change of height alone keeps the picture.
    const bool widthChanged = rect.getWidth() != getWidth();
    CControl::setViewSize(rect, invalidate);
    if (widthChanged)
        makeDrawnPicture();
}

void CMovieBitmapExt::draw(CDrawContext* context)
{
    if (m_drawnPicture) {
        // One frame's height per step, whether or not the picture was scaled.
        const CPoint start(m_offset.x, m_offset.y + getHeightOfOneImage() * m_frameIndex);
        m_drawnPicture->draw(context, getViewSize(), start, DRAWN_ALPHA);
    }
    setDirty(false);
}

CMouseEventResult CMovieBitmapExt::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.getButtonState())
        return kMouseEventNotHandled;
    const int32_t last = lastFrame();
    // Steps from the nearest frame and wraps: with five frames a left click at value 1 goes from 4
    // to 5 and back to 0, and another button at 0 goes to frame 4, value 1.
    int32_t index = static_cast<int32_t>(std::round(static_cast<float>(last) * getValue()));
    index += buttons.isLeftButton() ? 1 : -1;
    if (index < 0)
        index = last;
    else if (index > last)
        index = 0;
    setValue(last > 0 ? std::clamp(static_cast<float>(index) / static_cast<float>(last), getMin(), getMax()) : 0.0f);
    valueChanged();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CMovieBitmapExt::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CMovieBitmapExt") == 0 || CControl::isTypeOf(name);
}
