#pragma once
// Everything on the synth panel that is not a control, painted once into the
// bitmap that becomes the editor frame's background: the theme's colour and
// decoration, the section outlines, the header strip behind the tool bar,
// the labels and captions, the lines that join related knobs, soft shadows
// under the knobs and the logo. While it paints, it lays out the panel, so
// the controls placed afterwards sit exactly where the picture expects them.
//
// One painter serves one build of the background: made for the view size,
// theme and view mode, drawn once into an offscreen context whose current
// font is the GUI font at the zoomed size, then released. It changes the
// context's state as it goes and leaves it so.

#include "Panel/EchoSectionLayout.h"
#include "Panel/PanelLabels.h"
#include "Panel/PanelLayout.h"
#include "Panel/PanelUnits.h"
#include "Panel/SectionFrames.h"
#include "Sdk/vstgui/CBitmap.h"
#include "Sdk/vstgui/CDrawContext.h"

#include <cstddef>
#include <string>

class AppearanceHandler;

class KVLBackgroundBitmap : public VSTGUI::CBitmap {
public:
    // The appearance handler must have a theme selected.
    KVLBackgroundBitmap(double viewWidth, double viewHeight, const AppearanceHandler& appearance, bool fullView);
    ~KVLBackgroundBitmap() override;

    // Paints the whole view, rect being (0, 0, view width, view height), and
    // lays out the panel. Without a context nothing happens.
    void draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, const VSTGUI::CPoint& offset = VSTGUI::CPoint(0, 0),
        float alpha = 1.0f) override;

    // See PanelLayout::copyControlRects.
    void copyControlRects(VSTGUI::CRect (&destination)[PanelLayout::NUM_CONTROL_RECTS]);
    // All zero until drawn.
    const PanelLayout& getLayout() const { return m_layout; }

    // The image in the data folder drawn at that scale factor (its pixels per
    // drawn pixel); none for an empty name or a file that cannot be read.
    static VSTGUI::SharedPointer<VSTGUI::CBitmap> loadScaledBitmap(const std::string& relativeName, double scaleFactor);

    static constexpr const char* LOGO_FILE = "Docs+PNGs/quorin_logo.png";
    static constexpr const char* LARGE_LOGO_FILE = "Docs+PNGs/quorin_logo++.png";
    static constexpr const char* TEXTURE2_FILE = "Docs+PNGs/coloursbitmap2.png";
    static constexpr const char* TEXTURE3_FILE = "Docs+PNGs/coloursbitmap3.png";
    // The textures are drawn this many pixels wide over the view's width.
    static constexpr double TEXTURE_WIDTH = 1351.0;

private:
    // Fills the gradients; answers the texture to draw over the frames, if any.
    VSTGUI::CBitmap* drawDecoration(VSTGUI::CDrawContext& context, const VSTGUI::CRect& rect, const PanelUnits& units);
    void drawHeader(VSTGUI::CDrawContext& context, const PanelUnits& units, double viewWidth);
    void drawMenuIcon(VSTGUI::CDrawContext& context, double x, double top, double height, const PanelUnits& units);
    void drawHelpIcon(VSTGUI::CDrawContext& context, const VSTGUI::CRect& help, const PanelUnits& units);
    // The knob connections and group frames that lie under the labels.
    void drawConnections(VSTGUI::CDrawContext& context, const PanelUnits& units);
    void drawEasyViewGroups(VSTGUI::CDrawContext& context, const PanelUnits& units);
    void drawLine(VSTGUI::CDrawContext& context, int32_t from, int32_t to);
    void drawLabels(VSTGUI::CDrawContext& context, const std::vector<PanelLabel>& labels, PanelLabel::Group group);
    void drawLabel(VSTGUI::CDrawContext& context, const PanelLabel& label);
    void drawFreeRunLabel(VSTGUI::CDrawContext& context, const PanelUnits& units, double viewHeight);
    void drawShadows(VSTGUI::CDrawContext& context, const PanelUnits& units);
    void drawLogo(VSTGUI::CDrawContext& context, const VSTGUI::CRect& rect, const PanelUnits& units);

    PanelLayout m_layout;
    VSTGUI::CColor m_mainBackground;
    VSTGUI::CColor m_highlightLine;
    VSTGUI::CColor m_plainLine;
    VSTGUI::CColor m_knobRim;
    VSTGUI::CColor m_headerGrey { 203, 203, 203, 255 };
    VSTGUI::CColor m_label;
    VSTGUI::CColor m_decoration;
    size_t m_decorationType;
    SectionFrames m_sectionFrames;
    EchoSectionLayout m_echoSection;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> m_logo;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> m_largeLogo;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> m_texture2;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> m_texture3;
};
