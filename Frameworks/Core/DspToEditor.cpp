/*
 * Asks the core for the editor at each notification; without one, the notification is dropped.
 */
#include "Frameworks/Core/DspToEditor.h"

#include "Frameworks/Core/EditorCore.h"
#include "Frameworks/Core/PluginCore.h"

void DspToEditor::dspNotification(intptr_t a, intptr_t b, intptr_t c)
{
    if (EditorCore* editor = m_core->getEditorCore())
        editor->dspNotification(a, b, c);
}
