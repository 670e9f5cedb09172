/*
 * Connects host, editor, presets and engine for one plug-in instance. createPlugin has the engine
 * define its parameters, then fetches the core and gives it its editor; attachPlugin later sends
 * the current program out for the host adapter. After that, single values go through setParameter
 * and whole programs through applyProgram, and both pass the hand-over before the editor is told.
 * The ApplyMode given with each change decides who else hears of it. Host chunks are the current
 * program written as text, and reading one back ends in applyProgram as well.
 */
#include "Frameworks/Core/PluginCore.h"

#include "Frameworks/Core/DspEngine.h"
#include "Frameworks/Core/EditorCore.h"
#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Core/PluginFactory.h"
#include "Frameworks/Core/PluginProperties.h"
#include "Frameworks/Core/Vst2Plugin.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/LogFile.h"
#include "Frameworks/Platform/LogLine.h"
#include "Frameworks/PresetManager/YamlParser.h"

#include <cstring>

PluginFactory* createPlugin(PluginFactory* factory)
{
    if (!factory)
        return nullptr;
    PluginProperties& pp = factory->pp;
    Parameters& parameters = factory->parameters;
    factory->getDsp()->defineParameters(parameters);
    // The core takes its parameter count from the properties, not from the list, and uses it as
    // the bound for indices into that list, so the two must agree.
    QUORIN_ASSERT(parameters.getNumParameters() == size_t(pp.numParams));
    Platform::setProductName(pp.productName);
    PluginCore* core = factory->getPluginCore();
    core->prepareEditor();
    core->setEditorCore(core->getEditor());
    return factory;
}

PluginCore::PluginCore(PluginProperties* properties, Parameters* parameters, DspEngine* dsp)
    : m_parameters(parameters)
    , m_numParams(size_t(properties->numParams))
    , m_programFactory(*parameters, properties->productName, properties->version, m_messages)
    , m_presetManager(m_programFactory)
    , m_dspToPluginAdapter(this)
    , m_dspToEditorAdapter(this)
    , m_dsp(dsp)
    , m_handOver(*dsp, size_t(properties->numParams))
    , m_oldBankFormat{properties->oldProgramsPerBank, properties->oldNumParams, properties->oldHeaderSizePerParam,
          properties->oldProgramRecordSize, {}}
{
    // The adapters are set before initState and init, so the engine already has them when those
    // run. The selection at the end only picks the current program; this constructor does not send
    // it to the engine.
    m_dsp->setInterfaces(&m_dspToPluginAdapter, &m_dspToEditorAdapter);
    m_dsp->initState();
    m_dsp->init();
    m_presetManager.loadAll();
    m_presetManager.selectProgram(0, 0);
}

PluginCore::~PluginCore() = default;

void PluginCore::setParameter(size_t index, float value, ApplyMode mode)
{
    if (index >= m_numParams)
        return;
    // Only moves by the host or the user are stored in the program. In a refresh the value was
    // just read from there. So a host value goes to program, engine and editor, an editor value to
    // program and engine, and a refresh to engine and editor.
    if (mode == PARAM_FROM_HOST || mode == PARAM_FROM_EDITOR)
        getCurrentProgram().setCurrentValue(index, value);
    m_handOver.setParameter(index, value);
    // The editor is not sent its own moves back.
    if (mode != PARAM_FROM_EDITOR && mode != APPLY_DSP_ONLY && m_editor)
        m_editor->setParameter(index, value);
}

void PluginCore::applyProgram(const Program& program, ApplyMode mode)
{
    // The engine gets the program whole, between two of its samples.
    m_handOver.applyProgram(program, mode);
    if (mode != APPLY_DSP_ONLY && m_editor) {
        // Bounded by both counts, so a program with fewer values leaves the remaining editor
        // controls as they are.
        for (size_t i = 0; i < m_numParams && i < program.getNumValues(); ++i)
            m_editor->setParameter(i, program.getValue(i));
    }
    // A refresh is left out here: it sends values again, so the editor gets them without being
    // told of a program change.
    if ((mode == APPLY_ON_ATTACH || mode == APPLY_HOST_CHUNK || mode == APPLY_PROGRAM_SELECTED) && m_editor)
        m_editor->programChanged(m_presetManager.getCurrentCategoryIndex(), m_presetManager.getCurrentProgramIndex());
}

void PluginCore::selectProgram(size_t index)
{
    m_presetManager.selectProgram(m_presetManager.getCurrentCategoryIndex(), index);
    applyProgram(getCurrentProgram(), APPLY_PROGRAM_SELECTED);
}

void PluginCore::attachPlugin(Vst2Plugin* plugin)
{
    if (m_editor)
        plugin->createEditor(m_editor);
    applyProgram(getCurrentProgram(), APPLY_ON_ATTACH);
    // Until this is set, setParameterFromEditor returns at once, so editor calls made during the
    // apply above change nothing.
    m_plugin = plugin;
}

void PluginCore::programChanged()
{
    applyProgram(getCurrentProgram(), APPLY_REFRESH);
    if (m_plugin)
        m_plugin->updateDisplay();
}

// Sends value by value through the parameter slots, so unlike programChanged it does not wait for
// the block in progress, and the values may land in different blocks.
void PluginCore::refreshParameters()
{
    const Program& program = getCurrentProgram();
    for (size_t i = 0; i < m_numParams && i < program.getNumValues(); ++i)
        setParameter(i, program.getValue(i), APPLY_REFRESH);
}

void PluginCore::setParameterFromEditor(size_t index, float value)
{
    if (!m_plugin || index >= m_numParams)
        return;
    m_plugin->setParameterAutomated(VstInt32(index), value);
    setParameter(index, value, PARAM_FROM_EDITOR);
}

bool PluginCore::sizeWindow(int32_t width, int32_t height)
{
    // A can-do answer of -1 means "no", 0 "don't know": only a yes is asked further.
    return m_plugin && m_plugin->canHostDo("sizeWindow") > 0 && m_plugin->sizeWindow(width, height);
}

void PluginCore::beginEdit(size_t index)
{
    if (m_plugin && index < m_numParams)
        m_plugin->beginEdit(VstInt32(index));
}

void PluginCore::endEdit(size_t index)
{
    if (m_plugin && index < m_numParams)
        m_plugin->endEdit(VstInt32(index));
}

bool PluginCore::convertPresetFile(const std::string& path, MessageList& messages)
{
    return OldBankConverter(m_presetManager, m_programFactory, m_oldBankFormat)
        .convertPresetFile(path, messages, [this](const std::string& name) { onPresetConverted(name); });
}

size_t PluginCore::convertOldPrograms(const uint8_t* records, size_t size, MessageList& messages)
{
    return OldBankConverter(m_presetManager, m_programFactory, m_oldBankFormat)
        .convertOldPrograms(records, size, messages, [this](const std::string& name) { onPresetConverted(name); });
}

void PluginCore::getParameterText(size_t index, char* text, size_t maxLen)
{
    if (maxLen == 0)
        return;
    text[0] = '\0';
    if (index >= m_numParams)
        return;
    m_dsp->getParameterDisplay(index, text, maxLen);
    // Ends the text even if the engine filled the whole buffer, which the strlen below relies on.
    text[maxLen - 1] = '\0';
    if (!m_parameters->hasLabel(index))
        return;
    const size_t length = std::strlen(text);
    // A label needs a blank, at least one character and the terminator. With maxLen 8, a text of 5
    // characters leaves just enough room, one of 6 is returned without its label.
    if (length + 2 >= maxLen)
        return;
    if (m_parameters->isLabelFromDsp(index)) {
        // The text is ended after the blank before the engine writes there, and the last byte is
        // set again afterwards, so a label that is too long is cut.
        text[length] = ' ';
        text[length + 1] = '\0';
        m_dsp->getParameterLabel(index, text + length + 1, maxLen - length - 1);
        text[maxLen - 1] = '\0';
        return;
    }
    // A unit is added whole or not at all. "50" with unit "ms" needs 2 + 1 + 2 + 1 = 6 bytes:
    // maxLen 6 gives "50 ms", maxLen 5 leaves "50".
    const std::string& unit = m_parameters->getUnit(index);
    // Text, blank, unit and terminator must all fit; an exact fit does.
    if (length + 1 + unit.size() + 1 > maxLen)
        return;
    text[length] = ' ';
    std::memcpy(text + length + 1, unit.c_str(), unit.size() + 1);
}

float PluginCore::getParameterDefault(size_t index)
{
    return index < m_numParams ? m_parameters->getDefaultValue(index) : 0.0f;
}

int32_t PluginCore::getChunk(void** data)
{
    *data = nullptr;
    // Kept in a member because the caller reads the bytes after this returns. The size handed back
    // does not count the terminator.
    m_chunkText = m_programFactory.programToYaml(&getCurrentProgram());
    *data = m_chunkText.data();
    return int32_t(m_chunkText.size());
}

Program* PluginCore::setChunkText(const std::string& text)
{
    // Texts shorter than three characters, the empty one included, compare unequal and are refused
    // here, before the preset manager is touched.
    if (text.compare(0, 3, "---") != 0) {
        std::string firstCharacters;
        for (size_t i = 0; i < text.size() && i < 3; ++i) {
            if (i > 0)
                firstCharacters += ' ';
            firstCharacters += text[i];
        }
        LogLine(m_messages) << "Host chunk apparently does not contain a YAML header: " << firstCharacters;
        return nullptr;
    }
    Program* program = m_presetManager.addProjectProgram(text);
    if (!program) {
        LogLine(m_messages) << "Failed to convert host YAML chunk to program";
        return nullptr;
    }
    applyProgram(*program, APPLY_HOST_CHUNK);
    return program;
}

bool PluginCore::setChunk(const void* data, size_t size)
{
    if (!data)
        return false;
    // Refused before the bytes are even copied; the instance stays as it was.
    if (size > YamlParser::MAX_DOCUMENT_BYTES) {
        LogLine(m_messages) << "Host chunk of " << size << " bytes refused: more than "
                            << YamlParser::MAX_DOCUMENT_BYTES << " bytes";
        return false;
    }
    // The size alone sets the length, so the host's data needs no terminator.
    return setChunkText(std::string(static_cast<const char*>(data), size)) != nullptr;
}
