#pragma once
// A one-line notice with a count-down that closes itself: its timer fires
// every half second, the shown count goes 5, 3, 1 and the notice leaves the
// frame 2.5 s after it opened. A left click closes it at once; one outside
// a notice smaller than the frame (the zoom notice) closes it too and then
// reaches the control under it, so a second zoom press zooms again.

#include "Sdk/vstgui/CVSTGUITimer.h"
#include "Sdk/vstgui/CView.h"

class cTimedResponse : public VSTGUI::CView {
public:
    static constexpr int TEXT_SIZE = 512;
    static constexpr uint32_t TICK_MS = 500;

    // The text is copied (at most 511 characters); the timer starts at once.
    cTimedResponse(const VSTGUI::CRect& size, const char* text);
    ~cTimedResponse() override;

    const char* getText() const { return m_text; }
    int getCount() const { return m_count; }
    bool hasTimer() const { return m_timer != nullptr; }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseDownOutside(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
    bool isTypeOf(VSTGUI::IdStringPtr name) const override;

private:
    // A left press while in a frame: the timer stops for good and the notice closes.
    bool closeOnPress(const VSTGUI::CButtonState& buttons);

    char m_text[TEXT_SIZE] = {};
    VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> m_timer;
    int m_count = 5;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_font;
};
