#pragma once
// What the editor asks of the plug-in core; its only way into the framework.

#include <cstddef>
#include <cstdint>
#include <string>

class MessageList;

class EditorToPluginCoreInterface {
public:
    virtual ~EditorToPluginCoreInterface() = default;
    // Re-sends the current program to engine and editor and refreshes the host's display.
    virtual void programChanged() = 0;
    // Every value of the current program again, without a program change.
    virtual void refreshParameters() = 0;
    virtual void setParameterFromEditor(size_t index, float value) = 0;
    virtual void processCommand(int32_t command, int32_t amount) = 0;
    virtual bool sizeWindow(int32_t width, int32_t height) = 0;
    virtual void beginEdit(size_t index) = 0;
    virtual void endEdit(size_t index) = 0;
    virtual bool convertPresetFile(const std::string& path, MessageList& messages) = 0;
    // The engine's value text with the label appended when it fits; maxLen counts the terminator.
    virtual void getParameterText(size_t index, char* text, size_t maxLen) = 0;
    virtual float getParameterDefault(size_t index) = 0;
};
