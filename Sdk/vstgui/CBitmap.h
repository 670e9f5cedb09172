#pragma once
// Bitmaps: a platform bitmap is an image surface with a scale factor (its
// pixels per drawn unit); a CBitmap draws it at width / scale factor.
// PNG files are read and written through Cairo.

#include "Sdk/vstgui/CBaseObject.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CDrawContext;

class IPlatformBitmap : public CBaseObject {
public:
    // An empty ARGB image of the size (transparent black).
    IPlatformBitmap(int32_t width, int32_t height);
    // One reference to the surface is taken.
    explicit IPlatformBitmap(cairo_surface_t* surface);
    ~IPlatformBitmap() override;

    // The image of a PNG file; null when it cannot be read.
    static SharedPointer<IPlatformBitmap> createFromPath(UTF8StringPtr path);

    int32_t getWidth() const { return m_width; }
    int32_t getHeight() const { return m_height; }
    double getScaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor) { m_scaleFactor = factor > 0.0 ? factor : 1.0; }
    cairo_surface_t* getSurface() const { return m_surface; }
    bool writePNG(UTF8StringPtr path) const;
    // Colour of one pixel, alpha un-premultiplied; false outside the image.
    bool getPixel(int32_t x, int32_t y, CColor& colour) const;

private:
    cairo_surface_t* m_surface = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    double m_scaleFactor = 1.0;
};

// Where a bitmap comes from: a file path (absolute, or relative to the
// working folder).
struct CResourceDescription {
    CResourceDescription(UTF8StringPtr path) : path(path ? path : "") {}
    std::string path;
};

class CBitmap : public CBaseObject {
public:
    // A bitmap of that drawn size without an image (draws nothing until a
    // platform bitmap is set); derived painters draw themselves.
    CBitmap(CCoord width, CCoord height);
    explicit CBitmap(IPlatformBitmap* platformBitmap);
    // Loads a PNG file; a file that cannot be read gives a bitmap that draws nothing.
    explicit CBitmap(const CResourceDescription& description);
    ~CBitmap() override = default;

    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0), float alpha = 1.0f);

    CCoord getWidth() const;
    CCoord getHeight() const;
    bool isLoaded() const { return m_platformBitmap != nullptr; }
    IPlatformBitmap* getPlatformBitmap() const { return m_platformBitmap; }
    void setPlatformBitmap(IPlatformBitmap* bitmap) { m_platformBitmap = bitmap; }

    bool isTypeOf(IdStringPtr name) const override;

private:
    SharedPointer<IPlatformBitmap> m_platformBitmap;
    CPoint m_size;
};

using CBitmapRef = CBitmap*;

} // namespace VSTGUI
