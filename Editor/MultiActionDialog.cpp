/*
 * Builds the dialogue's controls, places them in proportion to its size and turns button releases
 * into outcomes. The controls report to valueChanged, which passes name edits to onNameEdited and
 * action buttons to onAction, and treats a false answer like Cancel. Outcomes go to the result
 * handler, so without one a cancel has no effect.
 */
#include "Editor/MultiActionDialog.h"

#include "Controls/CSimpleLabel.h"

using namespace VSTGUI;

namespace {

constexpr CColor DIALOGUE_BACKGROUND{40, 120, 255, 111};
constexpr CColor PANEL_BACKGROUND{53, 53, 53, 255};
constexpr CColor NAME_BACKGROUND{188, 188, 188, 255};
constexpr CColor NAME_TEXT{35, 35, 35, 255};
// Of the button height, for the captions in the kit's system font.
constexpr double CAPTION_SCALE = 0.689;

} // namespace

MultiActionDialog::MultiActionDialog(const CRect& size)
    : CViewContainer(size)
    , m_panel(new CViewContainer(CRect()))
    , m_titleLabel(new CSimpleLabel(CRect(), false, kCenterText))
    , m_nameEdit(new CTextEdit(CRect(), this, NAME_EDIT_TAG))
    , m_actionButtons{new CTextButton(CRect(), this, SAVE_NEW_BUTTON_TAG, "Save new user preset"),
          new CTextButton(CRect(), this, OVERWRITE_BUTTON_TAG, "Overwrite current preset with same name")}
    , m_cancelButton(new CTextButton(CRect(), this, CANCEL_BUTTON_TAG, "Cancel"))
{
    setBackgroundColor(DIALOGUE_BACKGROUND);
    m_panel->setBackgroundColor(PANEL_BACKGROUND);
    m_nameEdit->setBackColor(NAME_BACKGROUND);
    m_nameEdit->setFontColor(NAME_TEXT);
    m_nameEdit->setStyle(m_nameEdit->getStyle() | kNoFrame);
    // The panel goes in first so that the others are drawn over it. The container takes over the
    // references; the members are plain pointers valid as long as the children stay in it.
    for (CView* view : {static_cast<CView*>(m_panel), static_cast<CView*>(m_titleLabel),
             static_cast<CView*>(m_nameEdit), static_cast<CView*>(m_actionButtons[0]),
             static_cast<CView*>(m_actionButtons[1]), static_cast<CView*>(m_cancelButton)})
        addView(view);
    layOut();
}

// Only width and height enter, so the result does not depend on earlier layouts and zoom steps add
// up no error. The panel has five rows, each control filling half of one: with ph = 500, rh is 100
// and my is 5, the title lies 5 to 55 below the panel's top, the field 110 to 160, and the buttons
// start at 210, 310 and 410.
void MultiActionDialog::layOut()
{
    const double width = getWidth();
    const double height = getHeight();
    const double pw = 0.38 * width;
    const double ph = 0.39 * height;
    const double x0 = 0.38 * pw;
    const double y0 = 0.39 * ph;
    const double mx = 0.05 * pw;
    const double my = 0.01 * ph;
    const double rh = ph / 5;
    const double left = x0 + mx;
    const double right = x0 + pw - mx;
    m_panel->setViewSize(CRect(x0, y0, x0 + pw, y0 + ph));
    m_panel->setMouseableArea(m_panel->getViewSize());
    auto place = [](CView* view, const CRect& rect) {
        view->setViewSize(rect);
        view->setMouseableArea(rect);
    };
    place(m_titleLabel, CRect(left, y0 + my, right, y0 + my + 0.5 * rh));
    place(m_nameEdit, CRect(left, y0 + 2 * my + rh, right, y0 + 2 * my + 1.5 * rh));
    CTextButton* buttons[] = {m_actionButtons[0], m_actionButtons[1], m_cancelButton};
    for (int k = 0; k < 3; ++k) {
        place(buttons[k], CRect(left, y0 + 2 * my + (k + 2) * rh, right, y0 + 2 * my + (k + 2.5) * rh));
        buttons[k]->setFont(owned(new CFontDesc("Arial", CAPTION_SCALE * 0.5 * rh)));
    }
    m_nameEdit->setFont(owned(new CFontDesc("Arial", CAPTION_SCALE * 0.5 * rh, kBoldFace)));
}

void MultiActionDialog::setViewSize(const CRect& rect, bool invalidate)
{
    // The base class comes first because layOut reads the new width and height.
    CViewContainer::setViewSize(rect, invalidate);
    setMouseableArea(rect);
    layOut();
}

void MultiActionDialog::prepare(const char* title, const char* name)
{
    m_titleLabel->setText(title);
    setName(name ? name : "");
    // Called last, so an override finds the title and name already set.
    onOpen();
}

std::string MultiActionDialog::getName() const
{
    // During editing the typed text is taken from the open edit field, since the control's own
    // text may still be the earlier one.
    return m_nameEdit->isEditing() ? m_nameEdit->getEditText() : m_nameEdit->getText();
}

void MultiActionDialog::setName(const std::string& name)
{
    m_nameEdit->setText(name.c_str());
}

void MultiActionDialog::cancel()
{
    if (m_resultHandler)
        m_resultHandler->onDialogCancelled();
}

void MultiActionDialog::valueChanged(CControl* control)
{
    // Senders are told apart by pointer, not tag, because the name field and Cancel share the tag
    // -1.
    if (control == m_nameEdit) {
        onNameEdited(control);
        return;
    }
    // A press arrives with a non-zero value and the release with 0; reacting to both would run the
    // action twice.
    if (control->getValue() != 0.0f)
        return;
    if (control == m_cancelButton) {
        cancel();
        return;
    }
    for (int index = 0; index < 2; ++index) {
        if (control == m_actionButtons[index]) {
            if (!onAction(index == 0 ? ACTION_SAVE_NEW : ACTION_OVERWRITE))
                cancel();
            return;
        }
    }
}
