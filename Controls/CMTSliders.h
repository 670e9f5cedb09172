#pragma once
// The microtuning editor: the twelve notes of the octave as two staggered
// rows of cells with their offsets in cents (-100..+100) and a bar above
// each whose marker shows the value. It is not a control itself: a drag on a
// note edits through a hidden flat slider that it shows over its lower half,
// and every change reaches its listener as a value change of that slider,
// tagged with the note's parameter. Ctrl+click resets all twelve to 0 cents,
// ">>" moves every offset one semitone up, "PT" loads a pure-tones scale.

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"

#include <cstdint>

class CSliderFlat;
class EditorFontSet;

class CMTSliders : public VSTGUI::CView {
public:
    static constexpr int NOTES = 12;
    static const char* const kNoteNames[NOTES];
    static const int kPureTonesCents[NOTES];

    CMTSliders(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, const int32_t (&tags)[NOTES],
        EditorFontSet* fonts, const ControlColourBlock* colours);
    // A copy shares the editing slider.
    CMTSliders(const CMTSliders& other);
    CMTSliders& operator=(const CMTSliders&) = delete;
    ~CMTSliders() override;

    // v stands for v x 200 - 100 cents. The caller redraws.
    void setNoteValue(int note, float value);
    float getNoteValue(int note) const { return m_values[note]; }
    // The cents as last drawn or set.
    int getCents(int note) const { return m_cents[note]; }
    // The shown cents of a value: truncated toward zero, except that a value
    // within a thousandth of a cent of a whole number (the float form of
    // 0.585 is 16.99999 cents) shows that number.
    static int centsOf(float value);

    // The editing slider shows the text (the parameter's value text).
    void setSliderLabel(const char* text);
    CSliderFlat* getSlider() const { return m_slider; }
    bool isEditing() const { return m_editing; }
    int getSelected() const { return m_selected; }

    // Computed by drawing; empty before the first draw.
    const VSTGUI::CRect& getCellRect(int note) const { return m_cellRects[note]; }
    const VSTGUI::CRect& getBarRect(int note) const { return m_barRects[note]; }
    const VSTGUI::CRect& getRotateRect() const { return m_rotateRect; }
    const VSTGUI::CRect& getPresetRect() const { return m_presetRect; }
    VSTGUI::CRect getSliderRect() const;

    // Tells the listener the note's value as one whole gesture of the slider.
    void reportValue(int note);

    void setViewSize(const VSTGUI::CRect& rect, bool invalid = true) override;
    void setVisible(bool state) override;
    bool isDirty() const override;
    bool attached(VSTGUI::CView* parent) override;
    bool removed(VSTGUI::CView* parent) override;

    void draw(VSTGUI::CDrawContext* context) override;
    void drawSliders(VSTGUI::CDrawContext& context);
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    // On a note: the editing slider's wheel step, as one gesture of the note.
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
        const VSTGUI::CButtonState& buttons) override;
    using VSTGUI::CView::onWheel;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CMTSliders(*this); }

private:
    void cacheSize();
    void layout();
    // The note whose bar or cell holds the point; -1 for none.
    int noteAt(const VSTGUI::CPoint& where) const;
    void reportAll();
    void endEditing();
    // The font set's font at a size of this view's own: a copy, so the shared
    // font is never resized and the copy keeps its resolved face between draws.
    VSTGUI::CFontRef sizedFont(VSTGUI::SharedPointer<VSTGUI::CFontDesc>& copy, double size);

    float m_values[NOTES] = {};
    int m_cents[NOTES] = {};
    int32_t m_tags[NOTES];
    int m_selected = -1;
    bool m_editing = false;
    CSliderFlat* m_slider;
    VSTGUI::CRect m_cellRects[NOTES];
    VSTGUI::CRect m_barRects[NOTES];
    VSTGUI::CRect m_rotateRect;
    VSTGUI::CRect m_presetRect;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_unit = 0.0;
    const ControlColourBlock* m_colours;
    EditorFontSet* m_fontSet;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_titleFont;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_textFont;
};
