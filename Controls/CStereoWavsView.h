#pragma once
// The oscilloscope: a copy of the engine's scope ring, drawn from a rising
// zero crossing, with a zoom bar at the bottom that sets how many samples
// fill the width (zoom squared times the ring: 1024 at the default zoom).

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CStereoWavsView : public VSTGUI::CControl {
public:
    static constexpr int32_t SAMPLE_COUNT = 4096;
    static constexpr int32_t TAG = 19003;

    CStereoWavsView(const VSTGUI::CRect& size, const GraphColourBlock* colours, VSTGUI::IControlListener* listener);
    CStereoWavsView(const CStereoWavsView& other);
    CStereoWavsView& operator=(const CStereoWavsView&) = delete;

    // A ring of SAMPLE_COUNT samples whose next write (and so oldest sample)
    // is at writeIndex; SAMPLE_COUNT counts as 0. Nothing without a ring.
    void setSamples(const float* ring, int32_t writeIndex);
    // The engine's ring as the display buffer holds it.
    void setSamples(const std::atomic<float>* ring, int32_t writeIndex);

    const float* getSamples() const { return m_samples.get(); }
    int32_t getTrigger() const { return m_trigger; }
    float getZoom() const { return m_zoom; }
    void setZoom(float zoom);
    bool isBarHovered() const { return m_barHovered; }
    // Where the zoom bar lies in the view's current rectangle.
    VSTGUI::CRect getZoomBar() const;

    // How far past the trigger pixel column x of a trace width pixels wide
    // reads, and the copy's index it reads.
    double sampleOffsetAt(int32_t x, double width) const;
    int32_t sampleIndexAt(int32_t x, double width) const;

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CStereoWavsView(*this); }

private:
    template <typename Ring>
    void copyRing(const Ring& ring, int32_t writeIndex);
    void findTrigger();

    const GraphColourBlock* m_colours;
    std::unique_ptr<float[]> m_samples;
    // The trace's points, kept between draws so that drawing allocates
    // nothing once the view has its size.
    std::vector<VSTGUI::CPoint> m_trace;
    int32_t m_trigger = 0;
    float m_zoom = 0.5f;
    bool m_barHovered = false;
};
