#include "Frameworks/Core/VstEditor.h"

#include "Frameworks/Core/EditorCore.h"

VstEditor::VstEditor(AudioEffect* effect, EditorCore* editor) : AEffEditor(effect), m_editor(editor) {}

bool VstEditor::getRect(ERect** rect)
{
    m_rect.top = 0;
    m_rect.left = 0;
    m_rect.bottom = static_cast<decltype(m_rect.bottom)>(m_editor->getHeight());
    m_rect.right = static_cast<decltype(m_rect.right)>(m_editor->getWidth());
    *rect = &m_rect;
    return true;
}

bool VstEditor::open(void* parentWindow)
{
    // A second open without a close, or a window that cannot be made, is
    // refused and leaves the editor as it was.
    if (m_systemWindow || !m_editor->open(parentWindow))
        return false;
    m_systemWindow = parentWindow;
    return true;
}

void VstEditor::close()
{
    if (!m_systemWindow)
        return;
    m_editor->close();
    m_systemWindow = nullptr;
}

void VstEditor::idle()
{
    m_editor->idle();
}
