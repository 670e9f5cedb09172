#pragma once
// Stands for the plug-in core in the panel's tests: records what the panel
// asks (values, begin and end of edits) and answers value texts that name the
// parameter and the value it holds, or the texts a test gives it.

#include "Frameworks/Core/EditorToPluginCoreInterface.h"
#include "Panel/PanelLayout.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class RecordingCore : public EditorToPluginCoreInterface {
public:
    void programChanged() override {}
    void refreshParameters() override {}
    void setParameterFromEditor(size_t index, float value) override
    {
        log.push_back("set " + std::to_string(index) + " " + std::to_string(value));
        values[index] = value;
    }
    void processCommand(int32_t, int32_t) override {}
    bool sizeWindow(int32_t, int32_t) override { return true; }
    void beginEdit(size_t index) override { log.push_back("begin " + std::to_string(index)); }
    void endEdit(size_t index) override { log.push_back("end " + std::to_string(index)); }
    bool convertPresetFile(const std::string&, MessageList&) override { return false; }
    void getParameterText(size_t index, char* text, size_t maxLen) override
    {
        if (textOf)
            std::snprintf(text, maxLen, "%s", textOf(index, values[index]).c_str());
        else
            std::snprintf(text, maxLen, "%zu:%.2f", index, values[index]);
    }
    float getParameterDefault(size_t) override { return 0.25f; }

    std::vector<std::string> log;
    float values[PanelLayout::NUM_CONTROL_RECTS] = {};
    // The value text of a parameter, in place of "index:value".
    std::function<std::string(size_t index, float value)> textOf;
};
