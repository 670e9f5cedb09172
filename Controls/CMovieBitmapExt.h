#pragma once
// One frame of a picture strip (frames stacked vertically), drawn half
// transparent, about 90 % of the view's width; a left click steps to the
// next frame and any other button to the previous one, with wrap-around.
// The panel shows the oscillator waves with it; the value is
// frame / (frame count - 1). Clicks tell the listener without an edit of
// their own.

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"
#include "Sdk/vstgui/IMultiBitmapControl.h"

class CMovieBitmapExt : public VSTGUI::CControl, public VSTGUI::IMultiBitmapControl {
public:
    static constexpr int32_t NUM_FRAMES = 5;
    // The drawn picture is the view's width divided by this.
    static constexpr double WIDTH_DIVISOR = 1.11;

    // The tag argument is not used: the control always edits parameter 0.
    CMovieBitmapExt(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag, VSTGUI::CCoord stripHeight,
        VSTGUI::CBitmap* picture, const ControlColourBlock& colours, const VSTGUI::CPoint& offset = VSTGUI::CPoint());
    CMovieBitmapExt(const CMovieBitmapExt& other) = default;

    int32_t getFrameIndex() const { return m_frameIndex; }
    VSTGUI::CBitmap* getDrawnPicture() const { return m_drawnPicture; }
    VSTGUI::CCoord getStripHeight() const { return m_stripHeight; }

    void setNumSubPixmaps(int32_t count) override;
    void setValue(float value) override;
    void setViewSize(const VSTGUI::CRect& rect, bool invalid = true) override;
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CMovieBitmapExt(*this); }

private:
    // Scales the picture to the view; without an image to scale it is drawn as it is.
    void makeDrawnPicture();
    int32_t lastFrame() const { return std::max(0, getNumSubPixmaps() - 1); }

    VSTGUI::CCoord m_stripHeight;
    VSTGUI::CPoint m_offset;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> m_picture;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> m_drawnPicture;
    int32_t m_frameIndex = 0;
    ControlColourBlock m_colours;
};
