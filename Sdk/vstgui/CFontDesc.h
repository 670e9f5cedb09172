#pragma once
// Font descriptions: a family name, a size in pixels and style bits. A
// family registered with FontRegistry::setFamilyFile is its file; any other
// face is found through fontconfig (so "Arial" gives whatever the system maps
// it to). Faces are drawn with cairo-ft. The size may change in place: every view
// holding the description draws at the new size from its next draw on.

#include "Sdk/vstgui/CBaseObject.h"

#include <string>
#include <vector>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace VSTGUI {

class CDrawContext;

// Measures and draws one string; the point of drawString is the left end of
// the baseline, which is also the kit's own rule for text drawn at a point.
class IFontPainter {
public:
    virtual ~IFontPainter() = default;
    virtual void drawString(CDrawContext* context, UTF8StringPtr text, const CPoint& baseline, bool antialias = true) = 0;
    virtual CCoord getStringWidth(CDrawContext* context, UTF8StringPtr text, bool antialias = true) = 0;
};

// A resolved face at one size, with its metrics in pixels.
class IPlatformFont : public CBaseObject {
public:
    virtual double getAscent() const = 0;
    virtual double getDescent() const = 0;
    virtual double getLeading() const = 0;
    virtual double getCapHeight() const = 0;
    virtual IFontPainter* getPainter() = 0;
};

class CairoFont : public IPlatformFont, public IFontPainter {
public:
    // face: one reference is taken.
    CairoFont(cairo_font_face_t* face, double size, int32_t style, std::string resolvedFamily, std::string file);
    ~CairoFont() override;

    double getAscent() const override { return m_ascent; }
    double getDescent() const override { return m_descent; }
    double getLeading() const override { return m_leading; }
    double getCapHeight() const override { return m_capHeight; }
    IFontPainter* getPainter() override { return this; }

    void drawString(CDrawContext* context, UTF8StringPtr text, const CPoint& baseline, bool antialias = true) override;
    CCoord getStringWidth(CDrawContext* context, UTF8StringPtr text, bool antialias = true) override;

    cairo_font_face_t* getFace() const { return m_face; }
    double getSize() const { return m_size; }
    int32_t getStyle() const { return m_style; }
    // The family and file fontconfig chose for the requested name.
    const std::string& getResolvedFamily() const { return m_resolvedFamily; }
    const std::string& getFontFile() const { return m_file; }

private:
    cairo_font_face_t* m_face;
    // Kept for measuring; null when cairo cannot scale the face to the size.
    cairo_scaled_font_t* m_scaled = nullptr;
    double m_size;
    int32_t m_style;
    std::string m_resolvedFamily;
    std::string m_file;
    double m_ascent = 0.0;
    double m_descent = 0.0;
    double m_leading = 0.0;
    double m_capHeight = 0.0;
};

class CFontDesc : public CBaseObject {
public:
    explicit CFontDesc(UTF8StringPtr name = "", CCoord size = 0.0, int32_t style = kNormalFace);
    CFontDesc(const CFontDesc& other);
    CFontDesc& operator=(const CFontDesc& other);
    ~CFontDesc() override;

    const UTF8String& getName() const { return m_name; }
    CCoord getSize() const { return m_size; }
    int32_t getStyle() const { return m_style; }
    virtual void setName(UTF8StringPtr name);
    virtual void setSize(CCoord size);
    virtual void setStyle(int32_t style);

    // The face at the current size; null when fontconfig finds nothing at all.
    CairoFont* getPlatformFont();
    // This font at another size or style (size 0 and style -1 keep its own),
    // kept with it so that the next draw at that size finds its face ready
    // instead of asking fontconfig again. Valid while this font keeps its
    // name and style; the font itself never changes.
    CFontDesc* getSizedCopy(CCoord size, int32_t style);
    void freePlatformFont();
    IFontPainter* getFontPainter();

    bool operator==(const CFontDesc& other) const
    {
        return m_name == other.m_name && m_size == other.m_size && m_style == other.m_style;
    }
    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CFontDesc(*this); }

private:
    UTF8String m_name;
    CCoord m_size;
    int32_t m_style;
    CairoFont* m_platformFont = nullptr;
    // The sized copies, newest last; a few at most.
    std::vector<SharedPointer<CFontDesc>> m_sizedCopies;
};

using CFontRef = CFontDesc*;

// Fonts the application brings along, made known to fontconfig for this
// process only (the file is not installed anywhere).
namespace FontRegistry {
// Adds the file to fontconfig's application fonts; false when fontconfig
// cannot read it.
bool registerApplicationFont(UTF8StringPtr filePath);
// The family names a font file declares (empty when unreadable).
std::string familyOfFontFile(UTF8StringPtr filePath);
// The file a family name resolves to ("" when none): a family registered
// with setFamilyFile is that file, else fontconfig's match.
std::string resolveFontFile(UTF8StringPtr family, int32_t style = kNormalFace);
// Makes the exact family name (case-sensitive) stand for this file, whatever
// family the file declares inside; an empty path takes the name back.
// Fonts created before keep the face they found.
void setFamilyFile(UTF8StringPtr family, UTF8StringPtr filePath);
// The file registered for exactly this name ("" when none).
std::string familyFile(UTF8StringPtr family);
} // namespace FontRegistry

} // namespace VSTGUI
