#pragma once
// The shape of an ADSR envelope: the display runs an envelope of its own
// from a note-on at full velocity, releases it a little past the middle of
// the width and draws two steps per pixel column. Its rate is a quarter of
// the width, so the full width always shows about eight seconds.

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CView.h"
#include "YarvLibrary/AdsrEnvelope.h"

#include <cstdint>
#include <vector>

class CEnvDisplay : public VSTGUI::CView {
public:
    static constexpr float END_LEVEL = 0.0001f;

    CEnvDisplay(const VSTGUI::CRect& size, const GraphColourBlock* colours);
    CEnvDisplay(const CEnvDisplay& other) = default;

    // Times in seconds, the sustain as a level 0..1.
    void setAttack(float seconds);
    void setDecay(float seconds);
    void setSustain(float level);
    void setRelease(float seconds);

    // The thin look has no shadow and no label.
    void setThin(bool thin);
    bool isThin() const { return m_thin; }
    // 2 shows the label "2", anything else "1".
    void setLabelNumber(int32_t number);
    int32_t getLabelNumber() const { return m_labelNumber; }

    void draw(VSTGUI::CDrawContext* context) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CEnvDisplay(*this); }

private:
    AdsrEnvelope m_envelope;
    const GraphColourBlock* m_colours;
    bool m_thin = false;
    int32_t m_labelNumber = 1;
    // The kit's draw context starts every view without a font: the label
    // brings its own in the GUI family, sized with the view.
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_labelFont;
    // Kept between draws, so drawing allocates nothing once the view has its size.
    std::vector<VSTGUI::CPoint> m_curve;
    std::vector<VSTGUI::CPoint> m_shadow;
};
