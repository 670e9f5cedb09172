/*
 * Wraps Cairo image surfaces as counted bitmaps and lets a CBitmap draw one. A platform bitmap
 * holds one surface reference from construction to destruction, whether it made the surface, was
 * handed it or loaded it from a PNG. CBitmap passes drawing on to the context and derives its size
 * from the image; without a platform bitmap it draws nothing and falls back to its stored size.
 */
#include "Sdk/vstgui/CBitmap.h"

#include "Sdk/vstgui/CDrawContext.h"

#include <cairo.h>

namespace VSTGUI {

IPlatformBitmap::IPlatformBitmap(int32_t width, int32_t height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)))
    , m_width(std::max(1, width))
    , m_height(std::max(1, height))
{
}

IPlatformBitmap::IPlatformBitmap(cairo_surface_t* surface)
    : m_surface(cairo_surface_reference(surface))
    , m_width(cairo_image_surface_get_width(surface))
    , m_height(cairo_image_surface_get_height(surface))
{
}

IPlatformBitmap::~IPlatformBitmap()
{
    cairo_surface_destroy(m_surface);
}

SharedPointer<IPlatformBitmap> IPlatformBitmap::createFromPath(UTF8StringPtr path)
{
    if (!path || !*path)
        return {};
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
    // Cairo reports a failed load through an error surface rather than null, so the status is the
    // test.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    // The constructor takes its own reference, so the one from loading is dropped afterwards;
    // otherwise the surface would leak.
    auto bitmap = owned(new IPlatformBitmap(surface));
    cairo_surface_destroy(surface);
    return bitmap;
}

bool IPlatformBitmap::writePNG(UTF8StringPtr path) const
{
    cairo_surface_flush(m_surface);
    return path && cairo_surface_write_to_png(m_surface, path) == CAIRO_STATUS_SUCCESS;
}

bool IPlatformBitmap::getPixel(int32_t x, int32_t y, CColor& colour) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    if (!data)
        return false;
    uint32_t pixel = 0;
    // Each pixel is a native 32-bit word with alpha in the top byte; stride, not width * 4, leads
    // to the next row.
    std::memcpy(&pixel, data + y * stride + x * 4, 4);
    const uint32_t a = pixel >> 24;
    auto channel = [a](uint32_t premultiplied) {
        // Half of alpha is added to round: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0
        // would divide by zero, so it gives 0.
        return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
    };
    colour = CColor(channel((pixel >> 16) & 0xff), channel((pixel >> 8) & 0xff), channel(pixel & 0xff), static_cast<uint8_t>(a));
    return true;
}

CBitmap::CBitmap(CCoord width, CCoord height)
    : m_size(width, height)
{
}

CBitmap::CBitmap(IPlatformBitmap* platformBitmap)
    : m_platformBitmap(platformBitmap)
{
}

CBitmap::CBitmap(const CResourceDescription& description)
    : m_platformBitmap(IPlatformBitmap::createFromPath(description.path.c_str()))
{
}

CCoord CBitmap::getWidth() const
{
    if (m_platformBitmap)
        return m_platformBitmap->getWidth() / m_platformBitmap->getScaleFactor();
    return m_size.x;
}

CCoord CBitmap::getHeight() const
{
    if (m_platformBitmap)
        return m_platformBitmap->getHeight() / m_platformBitmap->getScaleFactor();
    return m_size.y;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (context && m_platformBitmap)
        context->drawPlatformBitmap(*m_platformBitmap, rect, offset, alpha);
}

bool CBitmap::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CBitmap") == 0 || CBaseObject::isTypeOf(name);
}

} // namespace VSTGUI
