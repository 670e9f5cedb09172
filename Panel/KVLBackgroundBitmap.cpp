/*
 * Paints the panel's static background for one view size and mode, and works out the layout the
 * controls are placed by. Each draw computes the layout anew, and every later step reads its
 * rectangles, so they are current only after a draw. The decoration step comes early because it
 * also decides whether knob shadows are painted and which texture goes over the section frames.
 * From there the picture is built from back to front: header, connections, labels, shadows and
 * logo. The helpers share the context's colours, line width and font, and many leave them changed,
 * so the order of calls matters.
 */
#include "Panel/KVLBackgroundBitmap.h"

#include "Editor/TextAnchor.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/Platform/Platform.h"
#include "Panel/PanelColours.h"
#include "Panel/PanelHeaderPlaces.h"
#include "Sdk/vstgui/DecodedPictureCache.h"

#include <cmath>

using VSTGUI::CColor;
using VSTGUI::CDrawContext;
using VSTGUI::CPoint;
using VSTGUI::CRect;
using VSTGUI::SharedPointer;

namespace {

namespace Id = ParameterId;

// In panel units; multiplied by the horizontal scale, so a connection is 10 pixels wide at scale
// 2.0.
constexpr double CONNECTION_WIDTH = 5.0;
// About half opacity, which sets captions back from the full labels.
constexpr uint8_t CAPTION_ALPHA = 128;
constexpr float CAPTION_SIZE = 0.8f;

// The knobs that cast a shadow, painted in this order.
constexpr int32_t kShadowedKnobs[] = { Id::WAVE, Id::HARMONICS, Id::NOISE, Id::SUB_OSC, Id::FREQ_FILTER,
    Id::RESO_FILTER, Id::GAIN_FILTER, Id::ADSR_FILTER, Id::SPEED1, Id::RANGE1, Id::LAG1, Id::SPEED2, Id::RANGE2,
    Id::LAG2, Id::SPEED3, Id::RANGE3, Id::LAG3, Id::STEREO, Id::FEEDBACK_AMOUNT, Id::GAIN_OUT, Id::PAN, Id::OSC1_MIX,
    Id::DELAY_TIME1, Id::DELAY_TIME2, Id::DRY_WET_ECHO, Id::ECHO_PITCH };

// Where the equaliser's frequency lines stand, from y 329 to 411.
constexpr double kEqualiserLines[] = { 729.248, 734.248, 791.248, 796.248, 852.248, 857.248 };

// Leaves its colour set as the context's fill colour.
void fillPath(CDrawContext& context, const CRect& rect, const CColor& colour)
{
    context.setFillColor(colour);
    context.drawRect(rect, VSTGUI::kDrawFilled);
}

// The font size times factor while it lives, then the size as it was.
class ScopedFontSize {
public:
    // The size is changed on the font object itself, so everything using that font sees the new
    // size until the destructor runs. With a factor of 0.8, a font of size 10 is drawn at 8 and
    // then set back to 10.
    ScopedFontSize(CDrawContext& context, float factor) : m_font(context.getFont())
    {
        if (m_font) {
            m_size = m_font->getSize();
            m_font->setSize(m_size * factor);
        }
    }
    ~ScopedFontSize()
    {
        if (m_font)
            m_font->setSize(m_size);
    }
    // A copy would put the size back a second time, possibly after someone else had changed it.
    ScopedFontSize(const ScopedFontSize&) = delete;
    ScopedFontSize& operator=(const ScopedFontSize&) = delete;

private:
    // Held without a reference of its own, so the font must outlive this object. Keeping the
    // pointer lets the destructor reach the same font even if the context has been given another
    // one.
    VSTGUI::CFontDesc* m_font;
    VSTGUI::CCoord m_size = 0.0;
};

// A picture that cannot be loaded gives an empty pointer, and drawLogo then paints without it.
SharedPointer<VSTGUI::CBitmap> loadBitmap(const std::string& relativeName)
{
    auto image = VSTGUI::DecodedPictureCache::load(Platform::getDataFilePath(relativeName).c_str());
    if (!image)
        return {};
    // The new bitmap starts with one reference; owned takes that one over instead of adding a
    // second, which would leak the bitmap.
    return VSTGUI::owned(new VSTGUI::CBitmap(image.get()));
}

} // namespace

// The textures are scaled for this view width and the colours are read here, so another size or
// theme calls for a new bitmap object.
KVLBackgroundBitmap::KVLBackgroundBitmap(double viewWidth, double viewHeight, const AppearanceHandler& appearance,
    bool fullView)
    : VSTGUI::CBitmap(viewWidth, viewHeight)
    , m_mainBackground(appearance.getColour(AppearanceHandler::MAIN_BACKGROUND))
    , m_highlightLine(appearance.getColour(AppearanceHandler::HIGHLIGHT_LINE))
    , m_plainLine(appearance.getColour(AppearanceHandler::PLAIN_LINE))
    , m_knobRim(appearance.getColour(AppearanceHandler::KNOB_RIM))
    , m_label(appearance.getColour(AppearanceHandler::LABEL_FONT))
    , m_decoration(appearance.getColour(AppearanceHandler::DECO_RGBA))
    , m_decorationType(appearance.getDecoration())
    , m_sectionFrames(appearance)
    , m_logo(loadBitmap(LOGO_FILE))
    , m_largeLogo(loadBitmap(LARGE_LOGO_FILE))
    , m_texture2(loadScaledBitmap(TEXTURE2_FILE, TEXTURE_WIDTH / viewWidth))
    , m_texture3(loadScaledBitmap(TEXTURE3_FILE, TEXTURE_WIDTH / viewWidth))
{
    // Only the mode is known at this point; the rectangles are filled by the first draw, which
    // passes this flag on to each new layout.
    m_layout.fullView = fullView;
}

KVLBackgroundBitmap::~KVLBackgroundBitmap() = default;

// The factor says how many picture pixels go to one view unit. For a view half as wide as
// TEXTURE_WIDTH it is 2, so the texture is drawn at half its pixel size and still spans the view.
SharedPointer<VSTGUI::CBitmap> KVLBackgroundBitmap::loadScaledBitmap(const std::string& relativeName, double scaleFactor)
{
    if (relativeName.empty())
        return {};
    auto image = VSTGUI::DecodedPictureCache::load(Platform::getDataFilePath(relativeName).c_str());
    if (!image)
        return {};
    image->setScaleFactor(scaleFactor);
    return VSTGUI::owned(new VSTGUI::CBitmap(image.get()));
}

// Gives the rectangles of the last draw, so a draw must come first. The parameter is a reference
// to an array of the exact size, so an array of another length does not compile.
void KVLBackgroundBitmap::copyControlRects(CRect (&destination)[PanelLayout::NUM_CONTROL_RECTS])
{
    m_layout.copyControlRects(destination);
}

void KVLBackgroundBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint&, float)
{
    if (!context)
        return;
    const double width = rect.getWidth();
    const double height = rect.getHeight();
    const PanelUnits units(width, height);
    // The assignment below replaces the whole layout, so the shadow flag is carried across by
    // hand. It matters for a decoration type that drawDecoration does not list, since the listed
    // ones set the flag themselves.
    const bool shadows = m_layout.shadows;
    m_layout = PanelLayout::compute(width, height, m_layout.fullView);
    m_layout.shadows = shadows;

    context->setLineWidth(1.0);
    context->setDrawMode(VSTGUI::kAntiAliasing);
    fillPath(*context, rect, m_mainBackground);

    // Vignettes and gradients are painted right away, under the frames. A texture is only chosen
    // here and painted further down.
    VSTGUI::CBitmap* texture = drawDecoration(*context, rect, units);

    // The scope switch is no section of its own, so its outline is drawn here with the colour and
    // line width of the section frames to match them.
    m_sectionFrames.draw(context, m_layout, units);
    context->setFrameColor(m_sectionFrames.strokeColour());
    context->setLineWidth(SectionFrames::lineWidth(units));
    context->drawRect(m_layout.scopeSwitchRect, VSTGUI::kDrawStroked);

    // Painted after the frames so that its grain covers them too, but before the header, lines and
    // labels, which stay clear of it.
    if (texture)
        texture->draw(context, CRect(0, 0, width, height));

    drawHeader(*context, units, width);

    context->setLineWidth(1.0);
    drawConnections(*context, units);
    const std::vector<PanelLabel> labels = PanelLabels::compute(m_layout, units);
    m_echoSection.draw(context, m_layout, units, m_plainLine, m_knobRim);
    // Needed again here: the header and the connections leave other font colours behind, and
    // drawLabel starts from whatever colour the context holds.
    context->setFontColor(m_label);
    drawLabels(*context, labels, PanelLabel::ECHO_SECTION);
    drawLabels(*context, labels, PanelLabel::BOTH_VIEWS);
    drawFreeRunLabel(*context, units, height);
    drawLabels(*context, labels, m_layout.fullView ? PanelLabel::FULL_VIEW : PanelLabel::EASY_VIEW);
    if (!m_layout.fullView)
        drawEasyViewGroups(*context, units);

    // The flag comes from drawDecoration in this same call. The easy view gets no shadows,
    // whatever the decoration.
    if (m_layout.shadows && m_layout.fullView)
        drawShadows(*context, units);
    // Last, so the logo lies over all the rest.
    drawLogo(*context, rect, units);
}

// Has two results besides the painting: the shadow flag in the layout, and the texture draw has to
// paint later, null when the decoration has none or its file could not be loaded.
VSTGUI::CBitmap* KVLBackgroundBitmap::drawDecoration(CDrawContext& context, const CRect& rect, const PanelUnits& units)
{
    const double w = rect.getWidth();
    const double h = rect.getHeight();
    switch (m_decorationType) {
    case AppearanceHandler::DECO_NONE:
        m_layout.shadows = false;
        return nullptr;
    case AppearanceHandler::DECO_BITMAP1: {
        m_layout.shadows = false;
        // A dark vignette far outside the view, lit from just above its centre.
        VSTGUI::CGraphicsPath* path = context.createGraphicsPath();
        // Adds 1.2 view sizes on every side, so for a view 1000 wide the path runs from -1200 to
        // 2200 and its edge never shows.
        path->addRect(CRect(rect.left - 1.2 * w, rect.top - 1.2 * h, rect.right + 1.2 * w, rect.bottom + 1.2 * h));
        VSTGUI::CGradient* gradient = path->createGradient(0.01, 0.55, CColor(0, 0, 0, 12), m_decoration);
        // The centre lies a quarter of the height below the top: at 200 for a view 800 high. The
        // radius follows the width alone, 1200 for a width of 1000.
        context.fillRadialGradient(path, *gradient, CPoint(rect.left + w / 2.0, rect.top + h / 2.0 - h / 4.0), 1.2 * w);
        // Both objects were created for the caller, who gives up the references here; otherwise
        // each repaint would leak a path and a gradient.
        gradient->forget();
        path->forget();
        return nullptr;
    }
    case AppearanceHandler::DECO_BITMAP2:
    case AppearanceHandler::DECO_BITMAP3:
    case AppearanceHandler::DECO_BITMAP2_AND_SHADOWS:
    case AppearanceHandler::DECO_BITMAP3_AND_SHADOWS: {
        m_layout.shadows
            = m_decorationType == AppearanceHandler::DECO_BITMAP2_AND_SHADOWS || m_decorationType == AppearanceHandler::DECO_BITMAP3_AND_SHADOWS;
        // Only the choice between the two textures; the shadow variants use the same pictures as
        // the plain ones.
        const bool second = m_decorationType == AppearanceHandler::DECO_BITMAP2 || m_decorationType == AppearanceHandler::DECO_BITMAP2_AND_SHADOWS;
        return second ? m_texture2.get() : m_texture3.get();
    }
    case AppearanceHandler::DECO_GRADIENTS:
    case AppearanceHandler::DECO_GRADIENTS_AND_SHADOWS: {
        const bool withShadows = m_decorationType == AppearanceHandler::DECO_GRADIENTS_AND_SHADOWS;
        m_layout.shadows = withShadows;
        VSTGUI::CGraphicsPath* path = context.createGraphicsPath();
        path->addRect(rect);
        VSTGUI::CGradient* gradient = withShadows
            ? path->createGradient(0.1, 0.9, PanelColours::withAlpha(m_mainBackground, 29), m_decoration)
            : path->createGradient(0.9, 0.3, PanelColours::withAlpha(m_mainBackground, 29), m_decoration);
        // The end point moves left as the scale grows. At scale 1.0 the gradient runs from the top
        // left to the middle of the bottom edge; at 2.0 it ends at the bottom left and so runs
        // straight down.
        context.fillLinearGradient(path, *gradient, CPoint(rect.left, rect.top),
            CPoint(rect.right - 0.5 * w * units.sx(), rect.bottom));
        gradient->forget();
        path->forget();
        return nullptr;
    }
    // An unlisted type paints nothing and keeps the shadow flag draw carried over.
    default:
        return nullptr;
    }
}

void KVLBackgroundBitmap::drawHeader(CDrawContext& context, const PanelUnits& units, double viewWidth)
{
    // The header's places depend on the view width as well as the scale, so they are computed
    // apart from the panel layout.
    const PanelHeaderPlaces places = PanelHeaderPlaces::compute(viewWidth, units);
    // Two strips that meet at 32 units and together cover the full width down to 46.
    fillPath(context, CRect(0, 0, viewWidth, units.y(32)), CColor(45, 45, 45, 255));
    fillPath(context, CRect(0, units.y(32), viewWidth, units.y(46)), CColor(29, 29, 32, 255));

    context.setFontColor(m_headerGrey);
    context.setFrameColor(CColor(32, 32, 34, 255));
    context.setLineWidth(SectionFrames::lineWidth(units));
    context.drawRect(places.mainMenuButton, VSTGUI::kDrawStroked);
    const double itemTop = units.y(5);
    const double itemHeight = units.y(26);
    // The icon is 10 units wide and starts 14 from the right edge, which leaves a margin of 4.
    drawMenuIcon(context, places.mainMenuButton.right - units.x(14), itemTop, itemHeight, units);
    CRect question = places.mainMenuButton;
    // Moved 11 units to the left, so the centred question mark keeps clear of the menu icon at the
    // right.
    question.offset(-units.x(11), units.y(1));
    TextRectRule::shared().drawStringInRect(context, "?", question, VSTGUI::kCenterText, true);

    for (const CRect& menu : { places.categoryMenu, places.programMenu }) {
        fillPath(context, menu, CColor(12, 12, 12, 255));
        drawMenuIcon(context, menu.right - units.x(14), itemTop, itemHeight, units);
    }

    context.setLineWidth(1.0);
    // This grey and the line width of 1 stay in force for the randomiser's outline, the help icon
    // and the theme menu's outline below.
    context.setFrameColor(CColor(111, 111, 111, 255));
    context.drawLine(places.categoryMenu.getTopRight(), places.categoryMenu.getBottomRight());
    context.setDrawMode(VSTGUI::kAntiAliasing);
    context.drawRect(m_layout.randomiseRect, VSTGUI::kDrawStroked);

    drawHelpIcon(context, m_layout.helpRect, units);

    const CColor bars[3] = { CColor(255, 0, 0, 255), CColor(0, 255, 0, 255), CColor(0, 0, 255, 255) };
    for (int i = 0; i < 3; ++i) {
        fillPath(context,
            CRect(places.colourBarLeft[i], m_layout.appearanceMenuRect.top,
                places.colourBarLeft[i] + places.colourBarWidth, m_layout.appearanceMenuRect.bottom),
            bars[i]);
    }
    // With an alpha of 111 out of 255 the fill covers the three bars by about 44 percent, so they
    // show through muted. It must therefore come after them.
    context.setFillColor(CColor(101, 101, 104, 111));
    context.drawRect(m_layout.appearanceMenuRect, VSTGUI::kDrawFilledAndStroked);
}

void KVLBackgroundBitmap::drawMenuIcon(CDrawContext& context, double x, double top, double height, const PanelUnits& units)
{
    const double barWidth = units.x(10);
    // Rounded down to whole pixels to keep the bars sharp: 2 at scale 1.0, still 2 at 1.25, and 3
    // at 1.5.
    const double barHeight = std::floor(2.0 * units.sy());
    // Centres a block 10 units high. At scale 1.0 with top 5 and height 26, y is 5 + (26 - 10) / 2
    // = 13, and the bars run 13 to 15, 17 to 19 and 21 to 23.
    const double y = top + (height - units.y(10)) / 2.0;
    context.setFillColor(m_headerGrey);
    for (const double step : { 0.0, 2.0, 4.0 })
        context.drawRect(CRect(x, y + step * barHeight, x + barWidth, y + (step + 1.0) * barHeight), VSTGUI::kDrawFilled);
}

// Draws with the frame colour and line width the caller has set.
void KVLBackgroundBitmap::drawHelpIcon(CDrawContext& context, const CRect& help, const PanelUnits& units)
{
    // A page with a folded corner at the bottom left and five lines of text.
    const double l = help.left, t = help.top, r = help.right, b = help.bottom;
    // The size of the folded corner, in whole pixels so that its short lines stay crisp.
    const double d = std::floor(4.0 * units.sx());
    const double e = std::floor(4.0 * units.sy());
    const CPoint fold(std::floor(l + d), std::floor(b - e));
    // The right edge is drawn in full, while the bottom and left edges stop short of the corner.
    // The two lines to the fold point and the diagonal then close the gap.
    context.drawLine(CPoint(l, t), CPoint(r, t));
    context.drawLine(CPoint(r, t), CPoint(r, b));
    context.drawLine(CPoint(r, b), CPoint(l + d, b));
    context.drawLine(CPoint(l, t), CPoint(l, b - e));
    context.drawLine(CPoint(l + d, b), fold);
    context.drawLine(CPoint(l, b - e), fold);
    context.drawLine(CPoint(l + d, b), CPoint(l, b - e));
    // At scale 1.0 this is 2, so on a page 20 wide the text lines are 16 long.
    const double inset = std::floor(2.5 * units.sx());
    for (const double line : { 4.0, 6.0, 8.0, 10.0, 12.0 }) {
        const double y = t + line * units.sx();
        context.drawLine(CPoint(l + inset, y), CPoint(r - inset, y));
    }
}

// Runs from centre to centre, so both ends disappear under the controls placed there. Colour,
// width and drawing mode are the caller's.
void KVLBackgroundBitmap::drawLine(CDrawContext& context, int32_t from, int32_t to)
{
    context.drawLine(m_layout.controlRects[from].getCenter(), m_layout.controlRects[to].getCenter());
}

void KVLBackgroundBitmap::drawConnections(CDrawContext& context, const PanelUnits& units)
{
    // Kept in a variable because the box and the thin divider below change the line width, and the
    // connections after them need it back.
    const double connection = CONNECTION_WIDTH * units.sx();
    context.setLineWidth(connection);
    context.setFrameColor(m_knobRim);
    context.setDrawMode(VSTGUI::kAliasing);
    drawLine(context, Id::FB_WAVE1, Id::FM_WAVE1);
    drawLine(context, Id::FB_WAVE1, Id::FM_ENV);
    drawLine(context, Id::FM_MOD_NUMBER, Id::FM_ENV);

    if (m_layout.fullView) {
        context.setDrawMode(VSTGUI::kAntiAliasing);
        drawLine(context, Id::WAVE, Id::HARMONICS);
        drawLine(context, Id::OSC1_MIX, Id::NOISE);
        drawLine(context, Id::OSC1_MIX, Id::SUB_OSC);
        drawLine(context, Id::HARMONICS, Id::OSC1_MIX);

        // The burst exciter's controls sit in a box of their own.
        CRect box = m_layout.controlRects[Id::BURST_FILE_SELECTOR];
        // The box reaches from the file selector to the resonance filter, then grows on each side
        // by 8 units across and 4 down. At scale 1.0, controls covering 100 by 50 get a frame of
        // 116 by 58.
        box.unite(m_layout.controlRects[Id::BURST_RESO_FILTER]);
        box.extend(units.x(8), units.y(4));
        context.setLineWidth(2.0 * units.sx());
        context.setFrameColor(PanelColours::softenColour(m_mainBackground));
        context.drawRect(box, VSTGUI::kDrawStroked);
        // The faded colour remains in the context afterwards; draw sets the label colour again
        // before any label is painted.
        context.setFontColor(PanelColours::withAlpha(m_label, CAPTION_ALPHA));
        TextAnchor::drawString(context, "DEVU module", CPoint(box.left + units.x(29), box.top - units.y(8)),
            TEXT_ANCHOR_BASELINE);

        // The box changed both width and colour, so both are restored for the filter's
        // connections.
        context.setLineWidth(connection);
        context.setFrameColor(m_knobRim);
        drawLine(context, Id::FREQ_FILTER, Id::RESO_FILTER);
        drawLine(context, Id::RESO_FILTER, Id::ADSR_FILTER);
        drawLine(context, Id::ADSR_FILTER, Id::RESO_FILTER);
        drawLine(context, Id::RESO_FILTER, Id::GAIN_FILTER);
        // A thin divider in the same colour, down x 147; the width for connections is set again
        // right after it.
        context.setLineWidth(1.5 * units.sx());
        context.drawLine(units.point(147, 268), units.point(147, 360.5));

        context.setLineWidth(connection);
        drawLine(context, Id::LAG1, Id::SPEED1);
        drawLine(context, Id::LAG2, Id::SPEED2);
        drawLine(context, Id::LAG3, Id::SPEED3);
        drawLine(context, Id::STEREO, Id::SPEED2);
        drawLine(context, Id::STEREO, Id::SPEED3);

        context.setLineWidth(1.0);
        context.setFrameColor(m_plainLine);
        for (const double x : kEqualiserLines)
            context.drawLine(units.point(x, 329), units.point(x, 411));
    } else {
        context.setFontColor(m_headerGrey);
        // One rectangle serves both words, aligned to its opposite ends, so they mark the two ends
        // of a scale 176 units wide.
        const CRect scale = units.rect(705.338, 343, 881.338, 359);
        TextRectRule::shared().drawStringInRect(context, "low", scale, VSTGUI::kLeftText, true);
        TextRectRule::shared().drawStringInRect(context, "high", scale, VSTGUI::kRightText, true);
    }
}

void KVLBackgroundBitmap::drawEasyViewGroups(CDrawContext& context, const PanelUnits& units)
{
    // Drawing mode, width and colour are all set anew, since the labels and lines painted in
    // between have changed them.
    context.setDrawMode(VSTGUI::kAliasing);
    context.setLineWidth(CONNECTION_WIDTH * units.sx());
    context.setFrameColor(m_knobRim);
    // The mixer's line runs through the noise knob between them.
    drawLine(context, Id::OSC1_MIX, Id::SUB_OSC);
    drawLine(context, Id::FREQ_FILTER, Id::ADSR_FILTER);

    // Three nested frames around the memory switch, the delay matrix's one control here.
    context.setFrameColor(PanelColours::withAlpha(m_knobRim, 111));
    // Each frame lies 12 units inside the one before: 174, 150 and 126 units wide around the same
    // centre, x 208.
    context.setLineWidth(3.2 * units.sx());
    context.drawRect(units.rect(121, 419.5, 295, 566), VSTGUI::kDrawStroked);
    context.drawRect(units.rect(133, 431.5, 283, 554), VSTGUI::kDrawStroked);
    context.drawRect(units.rect(145, 443.5, 271, 542), VSTGUI::kDrawStroked);
}

// Called once per group on the same list, so draw decides the painting order of the groups and the
// list keeps its own order only within one.
void KVLBackgroundBitmap::drawLabels(CDrawContext& context, const std::vector<PanelLabel>& labels, PanelLabel::Group group)
{
    for (const PanelLabel& label : labels) {
        if (label.group == group)
            drawLabel(context, label);
    }
}

void KVLBackgroundBitmap::drawLabel(CDrawContext& context, const PanelLabel& label)
{
    // Kept so that a caption's fading ends with the caption; without restoring it, all labels
    // after it would turn pale too.
    const CColor colour = context.getFontColor();
    if (label.caption)
        context.setFontColor(PanelColours::withAlpha(colour, CAPTION_ALPHA));
    {
        // The block ends the smaller size right after the text, so the next label starts from the
        // font's normal size.
        ScopedFontSize size(context, label.caption ? CAPTION_SIZE : 1.0f);
        if (label.atPoint)
            TextAnchor::drawString(context, label.text, label.point, TEXT_ANCHOR_KIT);
        else
            TextRectRule::shared().drawStringInRect(context, label.text, label.rect, label.align, true);
    }
    context.setFontColor(colour);
}

void KVLBackgroundBitmap::drawFreeRunLabel(CDrawContext& context, const PanelUnits& units, double viewHeight)
{
    // The LFO's free-run line joins the MIDI row and runs down to the panel's edge.
    static constexpr const char* TEXT = "free run";
    const double y = units.y(669);
    context.setFontColor(m_label);
    TextRectRule::shared().drawStringInRect(context, TEXT, CRect(units.x(10), y, units.x(20), y), VSTGUI::kLeftText, true);
    VSTGUI::CFontDesc* font = context.getFont();
    VSTGUI::IFontPainter* painter = font ? font->getFontPainter() : nullptr;
    // Measured with the font the text was just drawn in, so the line can start after it. At scale
    // 1.0 a text 40 wide puts the start at 10 + 40 + 7 = 57.
    const double textWidth = painter ? painter->getStringWidth(&context, TEXT, true) : -1.0;

    context.setDrawMode(m_layout.fullView ? VSTGUI::kAntiAliasing : VSTGUI::kAliasing);
    context.setLineWidth(1.0);
    context.setFrameColor(m_highlightLine);
    // The corner of the line follows the right edge of the aftertouch target control, so it moves
    // with the layout.
    const double end = m_layout.controlRects[Id::AT_TARGETS].right;
    context.drawLine(CPoint(units.x(10) + textWidth + units.x(7), y), CPoint(end, y));
    context.drawLine(CPoint(end, y), CPoint(end, viewHeight));
    // A second vertical line drops from y 592 just right of the first LFO's target control and
    // meets the horizontal one.
    const double target = m_layout.controlRects[Id::LFO1_TARGETS].right + units.x(2.5);
    context.drawLine(CPoint(target, units.y(592)), CPoint(target, y));
}

void KVLBackgroundBitmap::drawShadows(CDrawContext& context, const PanelUnits& units)
{
    for (const int32_t knob : kShadowedKnobs) {
        const CRect& r = m_layout.controlRects[knob];
        // Slightly narrower than the knob and 6 units lower. At scale 1.0 a knob from (100, 100)
        // to (141, 141) gets a disc from (101, 107) to (140, 146), so the shadow shows below the
        // knob.
        const CRect disc(r.left + units.sx(), r.top + 7.0 * units.sy(), r.right - units.sx(), r.bottom + 5.0 * units.sy());
        VSTGUI::CGraphicsPath* path = context.createGraphicsPath();
        path->addEllipse(disc);
        // Black up to 0.6 of the radius and gone at 0.9. For that knob the radius is 20.5, so the
        // fade runs from 12.3 to about 18.5 and ends inside the disc's own 19.5, leaving no hard
        // edge.
        VSTGUI::CGradient* gradient = path->createGradient(0.6, 0.9, CColor(0, 0, 0, 255), CColor(0, 0, 0, 0));
        context.fillRadialGradient(path, *gradient, disc.getCenter(), r.getWidth() / 2.0);
        gradient->forget();
        path->forget();
    }
}

void KVLBackgroundBitmap::drawLogo(CDrawContext& context, const CRect& rect, const PanelUnits& units)
{
    // Two logo files belong together; with one of them missing neither is shown.
    if (!m_logo || !m_largeLogo)
        return;
    const double sx = units.sx();
    const double sy = units.sy();
    const double width = rect.getWidth();
    const double height = rect.getHeight();
    // Below scale 1.0 the smaller picture is used, from there on the large one. Both are placed
    // from the bottom right corner.
    if (sx < 1.0) {
        const double w = m_logo->getWidth();
        const double h = m_logo->getHeight();
        m_logo->draw(&context, CRect(width - sx * w, height - sy * h, width, height - sy * h + sx * h));
    } else {
        const double w = m_largeLogo->getWidth();
        const double h = m_largeLogo->getHeight();
        // Drawn at 98 percent from the same top left point, which leaves a small margin at the
        // right and bottom: a logo 200 wide at scale 1.0 ends 4 pixels before the edge.
        m_largeLogo->draw(&context,
            CRect(width - sx * w, height - sy * h, width - sx * w + 0.98 * sx * w, height - sy * h + 0.98 * sy * h));
    }
}
