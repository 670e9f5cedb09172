/*
 * Turns a family name, a size and style bits into a cairo face with metrics, at the first request
 * for the face and not when the font is described. getPlatformFont asks the process-wide family
 * table first: a registered name uses its file, any other goes to fontconfig's match. The
 * resulting CairoFont is reference counted, so copies of a description share it; a new size reuses
 * its face, while a new name or style drops it. Drawing is handed to the context, measuring uses
 * the scaled font kept here.
 */
#include "Sdk/vstgui/CFontDesc.h"

#include "Sdk/vstgui/CDrawContext.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace VSTGUI {

namespace {

// Gives fontconfig's nearest match, so an unknown family can still yield an installed font; a null
// or empty name asks for sans-serif. The caller destroys the result.
FcPattern* matchPattern(const char* family, int32_t style)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family && *family ? family : "sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & kBoldFace) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & kItalicFace) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to run before the match: the first applies the configured rules,
    // such as aliases, the second fills in what the request leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* matched = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return matched;
}

// The string found belongs to the pattern, so it is copied here and outlives it. A missing
// property gives an empty string.
std::string patternString(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value)
        return reinterpret_cast<const char*>(value);
    return {};
}

struct FamilyFiles {
    std::mutex mutex;
    std::map<std::string, std::string> files;
};

FamilyFiles& familyFiles()
{
    static FamilyFiles families;
    return families;
}

// The registered file itself, never a fuzzy match: fontconfig compares family
// names without case and takes the family the file declares, so it could give
// another file or none. The file is prepared for drawing as fontconfig's own
// match would prepare it (hinting, and a bold or slant the file lacks made
// synthetically).
FcPattern* filePattern(const std::string& file, const char* family, int32_t style)
{
    int count = 0;
    // Index 0 takes the first face, also where the file is a collection of several.
    FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
    if (!font)
        return nullptr;
    FcPattern* request = FcPatternCreate();
    if (!request) {
        FcPatternDestroy(font);
        return nullptr;
    }
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(request, FC_WEIGHT, (style & kBoldFace) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request, FC_SLANT, (style & kItalicFace) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    // The prepared pattern is a new one, so both inputs can be destroyed before it is returned.
    FcPattern* prepared = FcFontRenderPrepare(nullptr, request, font);
    FcPatternDestroy(request);
    FcPatternDestroy(font);
    return prepared;
}

// The identity matrix makes one unit one pixel, so metrics come out in pixels. Cairo returns an
// object even on failure, hence the caller tests its status and not for null.
cairo_scaled_font_t* createScaledFont(cairo_font_face_t* face, double size)
{
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted advances, as the text is drawn, so widths scale with the size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
}

} // namespace

// Takes the metrics once, for this size. If cairo cannot scale the face, m_scaled stays null, the
// metrics stay 0 and getStringWidth answers 0.
CairoFont::CairoFont(cairo_font_face_t* face, double size, int32_t style, std::string resolvedFamily, std::string file)
    : m_face(cairo_font_face_reference(face))
    , m_size(size)
    , m_style(style)
    , m_resolvedFamily(std::move(resolvedFamily))
    , m_file(std::move(file))
{
    cairo_scaled_font_t* scaled = createScaledFont(m_face, size);
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(scaled, &extents);
        m_ascent = extents.ascent;
        m_descent = extents.descent;
        // The line gap beyond ascent and descent: height 15 with ascent 11 and descent 3 gives 1,
        // while height 13 would give -1 and is raised to 0.
        m_leading = std::max(0.0, extents.height - extents.ascent - extents.descent);
        cairo_text_extents_t capital;
        cairo_scaled_font_text_extents(scaled, "H", &capital);
        // Cairo's y axis points down, so the top of the H has a negative bearing: -9 gives a cap
        // height of 9.
        m_capHeight = -capital.y_bearing;
        m_scaled = scaled;
    } else {
        cairo_scaled_font_destroy(scaled);
    }
}

CairoFont::~CairoFont()
{
    if (m_scaled)
        cairo_scaled_font_destroy(m_scaled);
    cairo_font_face_destroy(m_face);
}

void CairoFont::drawString(CDrawContext* context, UTF8StringPtr text, const CPoint& baseline, bool antialias)
{
    if (!context || !text)
        return;
    context->drawFontText(*this, text, baseline, antialias);
}

CCoord CairoFont::getStringWidth(CDrawContext* /*context*/, UTF8StringPtr text, bool /*antialias*/)
{
    if (!text || !*text || !m_scaled)
        return 0.0;
    // Measured without a context so that widths do not depend on where the
    // text is going to be drawn.
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(m_scaled, text, &extents);
    // The advance, not the width of the ink, so trailing spaces count.
    return extents.x_advance;
}

CFontDesc::CFontDesc(UTF8StringPtr name, CCoord size, int32_t style)
    : m_name(name ? name : "")
    , m_size(size)
    , m_style(style)
{
}

CFontDesc::CFontDesc(const CFontDesc& other)
    : CBaseObject(other)
    , m_name(other.m_name)
    , m_size(other.m_size)
    , m_style(other.m_style)
    , m_platformFont(other.m_platformFont)
{
    // The face found for the original serves the copy: a copy at another size
    // only takes the metrics again, and a copy at another style looks anew.
    if (m_platformFont)
        m_platformFont->remember();
}

CFontDesc& CFontDesc::operator=(const CFontDesc& other)
{
    if (this != &other) {
        freePlatformFont();
        m_sizedCopies.clear();
        m_name = other.m_name;
        m_size = other.m_size;
        m_style = other.m_style;
    }
    return *this;
}

CFontDesc::~CFontDesc()
{
    freePlatformFont();
}

void CFontDesc::setName(UTF8StringPtr name)
{
    const std::string newName = name ? name : "";
    if (newName != m_name) {
        m_name = newName;
        freePlatformFont();
        m_sizedCopies.clear();
    }
}

// Leaves the face and the sized copies alone: getPlatformFont notices the other size at its next
// call, and the copies are found by their absolute size.
void CFontDesc::setSize(CCoord size)
{
    m_size = size;
}

void CFontDesc::setStyle(int32_t style)
{
    // An unchanged style keeps the face. getSizedCopy relies on this when it sets the style of a
    // copy that shares its font.
    if (style != m_style) {
        m_style = style;
        freePlatformFont();
        m_sizedCopies.clear();
    }
}

// On a font of size 12, size 0 with style -1 returns the font itself, and size 9 with style -1 a
// copy at 9. The copy is held by m_sizedCopies, so a caller that keeps it past later requests
// needs a reference of its own.
CFontDesc* CFontDesc::getSizedCopy(CCoord size, int32_t style)
{
    const CCoord wantedSize = size > 0.0 ? size : m_size;
    const int32_t wantedStyle = style >= 0 ? style : m_style;
    if (wantedSize == m_size && wantedStyle == m_style)
        return this;
    for (const SharedPointer<CFontDesc>& copy : m_sizedCopies) {
        if (copy->m_size == wantedSize && copy->m_style == wantedStyle)
            return copy;
    }
    // A label shrinking its text to fit tries one size after another: the
    // oldest copies make room.
    constexpr size_t MAX_COPIES = 8;
    // The front is the copy made first, not the one unused longest, since a hit does not move its
    // entry.
    if (m_sizedCopies.size() >= MAX_COPIES)
        m_sizedCopies.erase(m_sizedCopies.begin());
    // A copy at this font's style takes this font's face with it.
    if (wantedStyle == m_style)
        getPlatformFont();
    auto copy = owned(new CFontDesc(*this));
    copy->setSize(wantedSize);
    copy->setStyle(wantedStyle);
    m_sizedCopies.push_back(copy);
    return copy;
}

// The result is borrowed: a later change of size, name or style releases it. A failed lookup is
// not remembered, so the next call searches again.
CairoFont* CFontDesc::getPlatformFont()
{
    if (m_platformFont && m_platformFont->getSize() == m_size)
        return m_platformFont;
    if (m_platformFont) {
        // Same face, new size: only the metrics are taken again.
        CairoFont* resized = new CairoFont(m_platformFont->getFace(), m_size, m_style,
            m_platformFont->getResolvedFamily(), m_platformFont->getFontFile());
        // Released after the new font is built, because that one reads face, family and file from
        // the old one and takes its own reference to the face.
        m_platformFont->forget();
        m_platformFont = resized;
        return m_platformFont;
    }
    const std::string registeredFile = FontRegistry::familyFile(m_name.c_str());
    // A registered file that cannot be read ends in null here, without falling back to
    // fontconfig's match.
    FcPattern* matched = registeredFile.empty() ? matchPattern(m_name.c_str(), m_style)
                                                : filePattern(registeredFile, m_name.c_str(), m_style);
    if (!matched)
        return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(matched);
    if (cairo_font_face_status(face) == CAIRO_STATUS_SUCCESS) {
        const std::string family = registeredFile.empty() ? patternString(matched, FC_FAMILY) : m_name;
        m_platformFont = new CairoFont(face, m_size, m_style, family, patternString(matched, FC_FILE));
    }
    // The CairoFont has its own reference to the face, and the face one to the pattern, so the
    // local ones are given up whether or not a font was made.
    cairo_font_face_destroy(face);
    FcPatternDestroy(matched);
    return m_platformFont;
}

// Gives up this description's reference; a copy sharing the CairoFont keeps it alive.
void CFontDesc::freePlatformFont()
{
    if (m_platformFont)
        std::exchange(m_platformFont, nullptr)->forget();
}

IFontPainter* CFontDesc::getFontPainter()
{
    CairoFont* font = getPlatformFont();
    return font ? font->getPainter() : nullptr;
}

bool CFontDesc::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CFontDesc") == 0 || CBaseObject::isTypeOf(name);
}

namespace FontRegistry {

// Makes the file a candidate for fontconfig's match under the families it declares. The family
// table is not touched.
bool registerApplicationFont(UTF8StringPtr filePath)
{
    if (!filePath || !*filePath)
        return false;
    return FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(filePath)) == FcTrue;
}

std::string familyOfFontFile(UTF8StringPtr filePath)
{
    if (!filePath)
        return {};
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(filePath), 0, nullptr, &count);
    if (!pattern)
        return {};
    std::string family = patternString(pattern, FC_FAMILY);
    FcPatternDestroy(pattern);
    return family;
}

std::string resolveFontFile(UTF8StringPtr family, int32_t style)
{
    const std::string registered = familyFile(family);
    if (!registered.empty())
        return registered;
    FcPattern* matched = matchPattern(family, style);
    if (!matched)
        return {};
    std::string file = patternString(matched, FC_FILE);
    FcPatternDestroy(matched);
    return file;
}

// The path is not checked here; an unreadable file shows when a font looks for its face.
void setFamilyFile(UTF8StringPtr family, UTF8StringPtr filePath)
{
    if (!family)
        return;
    FamilyFiles& families = familyFiles();
    std::lock_guard<std::mutex> lock(families.mutex);
    if (filePath && *filePath)
        families.files[family] = filePath;
    else
        families.files.erase(family);
}

// The string is copied under the lock, so a later setFamilyFile on another thread cannot change it
// in the caller's hands.
std::string familyFile(UTF8StringPtr family)
{
    if (!family)
        return {};
    FamilyFiles& families = familyFiles();
    std::lock_guard<std::mutex> lock(families.mutex);
    const auto found = families.files.find(family);
    return found == families.files.end() ? std::string() : found->second;
}

} // namespace FontRegistry

} // namespace VSTGUI
