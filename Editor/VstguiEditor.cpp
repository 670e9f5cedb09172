/*
 * Lists the tags of gestures in progress, so that the core gets an end only for a begin it was
 * given; a tag begun twice is listed twice and needs two ends.
 */
#include "Editor/VstguiEditor.h"

#include "Frameworks/Core/EditorToPluginCoreInterface.h"

#include <algorithm>

using namespace VSTGUI;

VstguiEditor::VstguiEditor(EditorToPluginCoreInterface* pluginCore) : m_pluginCore(pluginCore) {}

void VstguiEditor::beginEdit(int32_t tag)
{
    if (tag < 0)
        return;
    m_openEdits.push_back(tag);
    m_pluginCore->beginEdit(size_t(tag));
}

void VstguiEditor::endEdit(int32_t tag)
{
    const auto open = std::find(m_openEdits.begin(), m_openEdits.end(), tag);
    if (open == m_openEdits.end())
        return;
    m_openEdits.erase(open);
    m_pluginCore->endEdit(size_t(tag));
}

void VstguiEditor::endOpenEdits()
{
    // endEdit erases the entry it is given, so each pass shortens the list and the loop ends.
    while (!m_openEdits.empty())
        endEdit(m_openEdits.back());
}

bool VstguiEditor::beforeSizeChange(const CRect& newSize, const CRect& /*oldSize*/)
{
    return m_pluginCore->sizeWindow(int32_t(newSize.getWidth()), int32_t(newSize.getHeight()));
}
