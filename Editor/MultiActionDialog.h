#pragma once
// A modal panel with a title, a one-line name field, two action buttons and
// "Cancel". Buttons act on release: an action button calls onAction, Cancel
// (or an action that answers false) reports a cancelled dialogue to the
// result handler. The layout follows the dialogue's rectangle, also when it
// is resized at a zoom step.

#include "Editor/DialogResultHandler.h"
#include "Sdk/vstgui/CControl.h"
#include "Sdk/vstgui/CTextButton.h"
#include "Sdk/vstgui/CTextEdit.h"
#include "Sdk/vstgui/CViewContainer.h"

#include <string>

class CSimpleLabel;

class MultiActionDialog : public VSTGUI::CViewContainer, public VSTGUI::IControlListener {
public:
    // What onAction is asked to do.
    static constexpr int32_t ACTION_SAVE_NEW = 0;
    static constexpr int32_t ACTION_OVERWRITE = 1;
    static constexpr int32_t ACTION_CANCEL = -1;
    // The buttons' control tags, outside the parameter indices, so that the
    // begin and end edits of a press never name a parameter to the host.
    static constexpr int32_t SAVE_NEW_BUTTON_TAG = 19101;
    static constexpr int32_t OVERWRITE_BUTTON_TAG = 19102;
    static constexpr int32_t CANCEL_BUTTON_TAG = -1;
    static constexpr int32_t NAME_EDIT_TAG = -1;

    explicit MultiActionDialog(const VSTGUI::CRect& size);

    // Title (at most 127 characters kept) and the proposed name; then onOpen.
    void prepare(const char* title, const char* name);
    std::string getName() const;
    void setName(const std::string& name);

    void setResultHandler(DialogResultHandler* handler) { m_resultHandler = handler; }
    DialogResultHandler* getResultHandler() const { return m_resultHandler; }

    CSimpleLabel* getTitleLabel() const { return m_titleLabel; }
    VSTGUI::CTextEdit* getNameEdit() const { return m_nameEdit; }
    VSTGUI::CTextButton* getActionButton(int index) const { return m_actionButtons[index]; }
    VSTGUI::CTextButton* getCancelButton() const { return m_cancelButton; }
    VSTGUI::CViewContainer* getPanel() const { return m_panel; }

    void valueChanged(VSTGUI::CControl* control) override;
    void setViewSize(const VSTGUI::CRect& rect, bool invalid = true) override;

    virtual bool onAction(int32_t action) = 0;
    virtual void onNameEdited(VSTGUI::CControl* /*control*/) {}
    virtual void onOpen() {}

protected:
    void cancel();

private:
    void layOut();

    DialogResultHandler* m_resultHandler = nullptr;
    VSTGUI::CViewContainer* m_panel;
    CSimpleLabel* m_titleLabel;
    VSTGUI::CTextEdit* m_nameEdit;
    VSTGUI::CTextButton* m_actionButtons[2];
    VSTGUI::CTextButton* m_cancelButton;
};
