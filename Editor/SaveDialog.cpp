/*
 * Decides whether a save request can complete, needs a question first or must be cancelled.
 * prepare leads to onOpen, which resets the overwrite flag; the buttons then arrive in onAction,
 * and a confirmed question arrives in notify. Each successful path ends in complete, with the flag
 * already settled for whoever reads it.
 */
#include "Editor/SaveDialog.h"

#include "Editor/cMessageDialogue.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/UniqueFileName.h"
#include "Sdk/vstgui/CFrame.h"

#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

// The longest start of the name, cut at a character boundary, that a file
// name made from it keeps whole.
std::string cutToFileNameLength(const std::string& name)
{
    if (name.size() <= Platform::MAX_SAFE_NAME_BYTES)
        return name;
    size_t end = Platform::MAX_SAFE_NAME_BYTES;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves back to the start of a
    // character. With a limit of 4, "abcé" has the second byte of é at index 4; end drops to 3 and
    // "abc" remains.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

} // namespace

SaveDialog::SaveDialog(const CRect& size, PresetManager* presetManager)
    : MultiActionDialog(size)
    , m_presetManager(presetManager)
{
}

void SaveDialog::onOpen()
{
    m_overwrite = false;
    const Program& program = m_presetManager->getCurrentProgram();
    // Overwriting is offered only for a preset that is not a factory one and has a file. The
    // preset manager must not be null here.
    getActionButton(1)->setVisible(!program.isFactory() && !program.hasNoFilePath());
}

bool SaveDialog::onAction(int32_t action)
{
    switch (action) {
    case ACTION_SAVE_NEW:
        return saveUnderNewName();
    case ACTION_OVERWRITE:
        return overwriteCurrent();
    default:
        return false;
    }
}

bool SaveDialog::saveUnderNewName()
{
    const std::string name = cutToFileNameLength(getName());
    if (name != getName())
        setName(name);
    const Program& program = m_presetManager->getCurrentProgram();
    // Tested before the name-taken check, which could otherwise reject the current preset's own
    // name instead of offering to overwrite it.
    if (!program.hasNoFilePath() && !program.isFactory() && name == program.getName())
        ask(UNCHANGED_NAME_QUESTION, OVERWRITE_ACTION);
    else if (name.empty())
        ask(EMPTY_NAME_MESSAGE, nullptr);
    else if (m_presetManager->userProgramNameExists(name))
        ask(NAME_TAKEN_MESSAGE, nullptr);
    else
        complete();
    // True even when only a message was opened: false would make the base class cancel the
    // dialogue under it.
    return true;
}

bool SaveDialog::overwriteCurrent()
{
    const Program& program = m_presetManager->getCurrentProgram();
    if (program.isFactory()) {
        std::fprintf(stderr, "Expecting a user preset here, not factory / project preset %s\n", program.getName().c_str());
        return false;
    }
    // Set before complete, because the handler notifies its listener within that call.
    m_overwrite = true;
    complete();
    return true;
}

void SaveDialog::ask(const char* text, const char* action)
{
    // The message covers the whole frame, or just this dialogue's rectangle while it is in no
    // frame.
    const CRect area = getFrame() ? getFrame()->getViewSize() : getViewSize();
    // Without an action there is nothing to confirm, so no listener is passed and notify is not
    // involved.
    addView(new cMessageDialogue(area, text, action, action ? this : nullptr));
}

void SaveDialog::complete()
{
    if (DialogResultHandler* handler = getResultHandler())
        handler->onDialogCompleted();
}

CMessageResult SaveDialog::notify(CBaseObject* sender, IdStringPtr message)
{
    if (!message || !dynamic_cast<cMessageDialogue*>(sender))
        return kMessageUnknown;
    // The action text given to ask comes back as the message, so the same constant serves as
    // button action and answer.
    if (std::strcmp(message, OVERWRITE_ACTION) == 0) {
        m_overwrite = true;
        complete();
        return kMessageNotified;
    }
    // "No" leaves the dialogue open and the flag unchanged, so another name can be entered.
    if (std::strcmp(message, cMessageDialogue::ANSWER_NO) == 0)
        return kMessageNotified;
    return kMessageUnknown;
}
