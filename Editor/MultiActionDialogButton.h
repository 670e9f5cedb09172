#pragma once
// The tool bar's save button: a splash-screen control that shows its
// dialogue as the frame's modal view, with a framed label "save" as its face.
// As the dialogue's result handler it closes the splash at either outcome
// and, when the dialogue completed, tells its listener (value back at 0).

#include "Editor/DialogResultHandler.h"
#include "Sdk/vstgui/CSplashScreen.h"

class CSimpleLabel;
class MultiActionDialog;

class MultiActionDialogButton : public VSTGUI::CSplashScreen, public DialogResultHandler {
public:
    // Takes over the reference the dialogue was made with.
    MultiActionDialogButton(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
        MultiActionDialog* dialog);
    MultiActionDialogButton(const MultiActionDialogButton& other);
    ~MultiActionDialogButton() override;

    // The area the dialogue covers: the frame's rectangle, again after every
    // zoom step; the dialogue is laid out anew in it.
    void setDisplayArea(const VSTGUI::CRect& area);

    CSimpleLabel* getLabel() const { return m_label; }
    MultiActionDialog* getDialog() const { return m_dialog; }

    void onDialogCompleted() override;
    void onDialogCancelled() override;

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    void setViewSize(const VSTGUI::CRect& rect, bool invalid = true) override;
    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new MultiActionDialogButton(*this); }

private:
    MultiActionDialog* m_dialog;
    VSTGUI::SharedPointer<CSimpleLabel> m_label;
};
