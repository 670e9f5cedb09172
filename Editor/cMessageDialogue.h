#pragma once
// A one-line message, or a question with "YES" and "NO" boxes when an action
// text is given, drawn over the view it is added to. The answer goes to the
// dependents as the kit's notification: the action text for YES, "No" for NO
// (a plain message answers "No" to any left click). An answered dialogue
// leaves the view it sat in, which releases it.

#include "Sdk/vstgui/CView.h"

class cMessageDialogue : public VSTGUI::CView, public VSTGUI::IDependency {
public:
    static constexpr const char* ANSWER_NO = "No";

    // The texts are not copied: callers pass constant texts.
    cMessageDialogue(const VSTGUI::CRect& size, const char* text, const char* action,
        VSTGUI::CBaseObject* dependent);

    // 1 after YES, 0 after NO (and before any answer).
    int getAnswer() const { return m_answer; }
    const VSTGUI::CRect& getYesRect() const { return m_yesRect; }
    const VSTGUI::CRect& getNoRect() const { return m_noRect; }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool isTypeOf(VSTGUI::IdStringPtr name) const override;

private:
    void layOut();
    void answer(bool yes);

    const char* m_text;
    const char* m_action;
    int m_answer = 0;
    VSTGUI::CRect m_yesRect;
    VSTGUI::CRect m_noRect;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_font;
};
