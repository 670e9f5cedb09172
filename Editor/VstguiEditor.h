#pragma once
// The frame's editor interface: hands the kit's begin and end of a user
// gesture and its size requests to the plug-in core. The host window itself
// is opened, closed and idled by the editor controller, not through the
// kit's binding.
//
// Every begin-edit that reaches the host gets exactly one end-edit: an end
// without a begin is not passed on, and the edits still open when the window
// closes (a view removed in the middle of its own gesture) are ended then.

#include "Sdk/vstgui/PluginGUIEditor.h"

#include <cstdint>
#include <vector>

class EditorToPluginCoreInterface;

class VstguiEditor : public VSTGUI::PluginGUIEditor {
public:
    explicit VstguiEditor(EditorToPluginCoreInterface* pluginCore);

    // The kit's linear knob mode.
    int32_t getKnobMode() const override { return VSTGUI::kLinearMode; }
    // Tags below 0 are passive views, never parameters.
    void beginEdit(int32_t tag) override;
    void endEdit(int32_t tag) override;
    // Asks the host, through the core, for the new size in whole pixels.
    bool beforeSizeChange(const VSTGUI::CRect& newSize, const VSTGUI::CRect& oldSize) override;

    void endOpenEdits();
    size_t getOpenEditCount() const { return m_openEdits.size(); }

private:
    EditorToPluginCoreInterface* m_pluginCore;
    std::vector<int32_t> m_openEdits;
};
