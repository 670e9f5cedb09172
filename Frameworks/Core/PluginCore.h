#pragma once
// The hub of one instance: owns the preset machinery and the diagnostic log,
// knows the engine, the editor and the host adapter, and routes every value
// change by its origin (ApplyMode): into the current program, to the engine,
// to the editor, and whether the editor's preset menus follow. It also keeps
// the host chunk. Every change reaches the engine through the hand-over, so
// the audio thread sees whole programs between two samples.

#include "Frameworks/Core/ApplyMode.h"
#include "Frameworks/Core/DspToEditor.h"
#include "Frameworks/Core/DspToPlugin.h"
#include "Frameworks/Core/EditorToPluginCoreInterface.h"
#include "Frameworks/Core/EngineHandOver.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/OldBankConverter.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/ProgramFactory.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DspEngine;
class EditorCore;
class Parameters;
class PluginFactory;
class Vst2Plugin;
struct PluginProperties;

class PluginCore : public EditorToPluginCoreInterface {
public:
    PluginCore(PluginProperties* properties, Parameters* parameters, DspEngine* dsp);
    ~PluginCore() override;
    PluginCore(const PluginCore&) = delete;
    PluginCore& operator=(const PluginCore&) = delete;

    // ---- the editor's requests
    void programChanged() override;
    void refreshParameters() override;
    void setParameterFromEditor(size_t index, float value) override;
    void processCommand(int32_t command, int32_t amount) override = 0;
    bool sizeWindow(int32_t width, int32_t height) override;
    void beginEdit(size_t index) override;
    void endEdit(size_t index) override;
    // Banks and programs of the older synthesizer into user presets, in the
    // layout the product's old-format sizes and old-parameter map describe;
    // with all sizes zero nothing converts. Messages go to the given list.
    bool convertPresetFile(const std::string& path, MessageList& messages) override;
    size_t convertOldPrograms(const uint8_t* records, size_t size, MessageList& messages);
    // Told the name of every converted program.
    virtual void onPresetConverted(const std::string& /*name*/) {}
    void getParameterText(size_t index, char* text, size_t maxLen) override;
    float getParameterDefault(size_t index) override;

    // The product's editor object; null while the product has none.
    virtual EditorCore* getEditor() = 0;
    // Called once, before getEditor.
    virtual void prepareEditor() {}

    // ---- routing
    void setParameter(size_t index, float value, ApplyMode mode);
    void applyProgram(const Program& program, ApplyMode mode);
    // The program at that index in the current category, made current and applied.
    void selectProgram(size_t index);
    // Once, right after the host adapter is made: editor adapter, the current
    // program applied, and only then the adapter kept (until then nothing
    // reaches the host).
    void attachPlugin(Vst2Plugin* plugin);

    // ---- host chunk: the current program as a preset document
    // The text stays valid until the next call.
    int32_t getChunk(void** data);
    // The new current program, or null with the instance unchanged.
    Program* setChunkText(const std::string& text);
    bool setChunk(const void* data, size_t size);

    // ---- engine life cycle, through the hand-over
    EngineHandOver& getEngineHandOver() { return m_handOver; }

    Program& getCurrentProgram() const { return m_presetManager.getCurrentProgram(); }
    PresetManager& getPresetManager() { return m_presetManager; }
    ProgramFactory& getProgramFactory() { return m_programFactory; }
    MessageList& getMessages() { return m_messages; }
    EditorCore* getEditorCore() const { return m_editor; }
    void setEditorCore(EditorCore* editor) { m_editor = editor; }
    Vst2Plugin* getPlugin() const { return m_plugin; }
    DspEngine* getDsp() const { return m_dsp; }
    size_t getNumParams() const { return m_numParams; }

protected:
    Parameters* m_parameters;
    size_t m_numParams;
    MessageList m_messages;
    ProgramFactory m_programFactory;
    PresetManager m_presetManager;
    std::string m_chunkText;
    EditorCore* m_editor = nullptr;
    DspToPlugin m_dspToPluginAdapter;
    DspToEditor m_dspToEditorAdapter;
    DspEngine* m_dsp;
    EngineHandOver m_handOver;
    Vst2Plugin* m_plugin = nullptr;
    // The old format's sizes come from the properties; a product with an old
    // format fills the index map in its constructor.
    OldBankFormat m_oldBankFormat;
};

// The framework's part of creating an instance, on a factory the product made:
// the engine's definitions, the count check, the product name for the log
// file, the core, and the core's editor object.
PluginFactory* createPlugin(PluginFactory* factory);
