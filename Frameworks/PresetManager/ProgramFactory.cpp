/*
 * Builds programs in one held slot, m_currentProgram, and turns finished programs back into preset
 * text. createDefaultProgram fills the slot, setters overwrite values by key or index, and
 * takeProgram moves the result out, leaving the slot empty. The parser is given this factory, so
 * programFromFile and programFromText clear the slot, run the parser, then take whatever the slot
 * holds. File results, failures included, go through a shared cache along with their messages. The
 * factory mode counts at the moment a program is created, not when it is taken.
 */
#include "Frameworks/PresetManager/ProgramFactory.h"

#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/LogLine.h"
#include "Frameworks/PresetManager/PresetFileCache.h"
#include "Frameworks/PresetManager/SafeFileWrite.h"
#include "Frameworks/PresetManager/YamlConvert.h"

#include <cstring>
#include <functional>
#include <string>

// The parser receives a reference to this factory; it is declared last, so the other members
// already exist when it is built.
ProgramFactory::ProgramFactory(const Parameters& parameters, const std::string& productName,
    const std::string& productVersion, MessageList& messages)
    : m_parameters(&parameters)
    , m_productName(productName)
    , m_productVersion(productVersion)
    , m_messages(&messages)
    , m_parser(*this, messages)
{
    std::string table = productName + '\n' + productVersion;
    for (size_t index = 0; index < parameters.getNumParameters(); ++index) {
        m_paramNameToIndex[parameters.getShortName(index)].push_back(index);
        // The bit pattern keeps the signature exact: std::to_string on the float would show both 0
        // and 1e-7 as 0.000000.
        const float defaultValue = parameters.getDefaultValue(index);
        uint32_t bits = 0;
        std::memcpy(&bits, &defaultValue, sizeof bits);
        table += '\n' + parameters.getShortName(index) + '=' + std::to_string(bits);
    }
    m_tableSignature = std::to_string(std::hash<std::string>()(table)) + '/' + std::to_string(table.size());
}

size_t ProgramFactory::getNumParameters() const
{
    return m_parameters->getNumParameters();
}

void ProgramFactory::createDefaultProgram()
{
    const size_t numParameters = getNumParameters();
    // Programs start from defaults, so a parameter that a document or record leaves out keeps a
    // valid value.
    m_currentProgram = std::make_unique<Program>(numParameters, m_factoryMode);
    for (size_t index = 0; index < numParameters; ++index)
        m_currentProgram->setValue(index, m_parameters->getDefaultValue(index));
}

std::unique_ptr<Program> ProgramFactory::makeDefaultProgram()
{
    createDefaultProgram();
    return takeProgram();
}

bool ProgramFactory::setValueByName(const std::string& key, float value, int occurrence)
{
    QUORIN_ASSERT(m_currentProgram);
    QUORIN_ASSERT(!m_paramNameToIndex.empty());
    const auto found = m_paramNameToIndex.find(key);
    if (found == m_paramNameToIndex.end())
        return false;
    const std::vector<size_t>& indices = found->second;
    // With indices {57, 59}, occurrence 1 gives 57, 2 gives 59, and 5 is limited to 2 and gives
    // 59. Values below 1 are caught before the cast, which would turn a negative into a huge
    // number and pick the last entry. The list is never empty, since the constructor adds a key
    // only together with an index.
    const size_t position = occurrence < 1 ? 0 : std::min(size_t(occurrence), indices.size()) - 1;
    m_currentProgram->setValue(indices[position], value);
    return true;
}

void ProgramFactory::setProgramName(const char* name)
{
    // The explicit std::string selects the other overload; passing the pointer on would call this
    // one again.
    setProgramName(std::string(name ? name : ""));
}

void ProgramFactory::setProgramName(const std::string& name)
{
    QUORIN_ASSERT(m_currentProgram);
    m_currentProgram->setName(name);
}

std::unique_ptr<Program> ProgramFactory::programFromFile(const std::string& path)
{
    PresetFileCache& cache = PresetFileCache::shared();
    // The mode is part of the cache key because it ends up in the program's factory flag: one file
    // read in both modes gives two different programs.
    const std::string reader = m_tableSignature + (m_factoryMode ? "/factory" : "/user");
    std::string text;
    const bool cacheable = PresetFileCache::readFile(path, text);
    PresetFileCache::Result known;
    if (cacheable && cache.find(path, reader, text, known)) {
        // A cache hit logs the messages of the first parse again, so a bad file is reported on
        // every load.
        for (const std::string& line : known.messages)
            m_messages->append(line);
        // The caller gets its own copy to edit; the cached program stays as parsed. A remembered
        // failure has no program and gives null.
        return known.program ? std::make_unique<Program>(*known.program) : nullptr;
    }

    const size_t linesBefore = m_messages->size();
    // Without this, a program left over from earlier work could be taken for the result of this
    // parse.
    m_currentProgram.reset();
    const bool parsed = m_parser.parseFile(path);
    // Taken even when the parse failed, so that a half-filled program does not stay in the slot.
    std::unique_ptr<Program> program = takeProgram();
    if (!parsed || !program)
        program.reset();
    else
        program->setFilePath(path);

    if (cacheable) {
        PresetFileCache::Result result;
        if (program)
            result.program = std::make_shared<const Program>(*program);
        // Only the lines added since linesBefore belong to this file.
        for (size_t line = linesBefore; line < m_messages->size(); ++line)
            result.messages.push_back(m_messages->getLine(line));
        cache.store(path, reader, std::move(text), std::move(result));
    }
    return program;
}

std::unique_ptr<Program> ProgramFactory::programFromText(const std::string& text)
{
    m_currentProgram.reset();
    const bool factoryMode = m_factoryMode;
    // createDefaultProgram copies the mode into each program it makes, so the mode must be set
    // while the parser runs. The caller's mode is put back before the result is looked at, so a
    // failed parse restores it too.
    m_factoryMode = true;
    const bool parsed = m_parser.parseText(text);
    m_factoryMode = factoryMode;
    std::unique_ptr<Program> program = takeProgram();
    if (!parsed)
        return nullptr;
    return program;
}

std::string ProgramFactory::programToYaml(const Program* program)
{
    if (!program) {
        LogLine(m_messages) << "No program to save";
        return std::string();
    }
    YAML::Emitter out;
    YamlConvert::configureEmitter(out);
    out << YAML::BeginDoc << YAML::BeginMap;
    out << YAML::Key << "Preset" << YAML::Value << YAML::BeginMap;
    out << YAML::Key << "product" << YAML::Value << m_productName;
    out << YAML::Key << "version" << YAML::Value << m_productVersion;
    // As text: the emitter would format the integer in the process locale.
    out << YAML::Key << "format" << YAML::Value << std::to_string(1);
    out << YAML::Key << "name" << YAML::Value << program->getName();
    out << YAML::EndMap;
    out << YAML::Key << "Params" << YAML::Value << YAML::BeginMap;
    // The smaller count keeps both lookups in range if the program and the parameter table differ
    // in size.
    const size_t numValues = std::min(getNumParameters(), program->getNumValues());
    // Index order matters: parameters that share a key can be told apart on reading only by the
    // order of their entries.
    for (size_t index = 0; index < numValues; ++index) {
        // Numbers go in as our own text: the emitter's float output follows
        // the process locale.
        out << YAML::Key << m_parameters->getShortName(index) << YAML::Value
            << YamlConvert::formatFloat(program->getValue(index));
    }
    out << YAML::EndMap << YAML::EndMap;
    // An emitter that has failed stays failed, so one check at the end covers every write above.
    if (!out.good()) {
        LogLine(m_messages) << "Failed to write the preset document for program " << LogLine::shortened(program->getName()) << ": "
                            << out.GetLastError();
        return std::string();
    }
    return out.c_str();
}

bool ProgramFactory::writeProgramFile(const Program* program, const std::string& path)
{
    if (!program)
        return false;
    const std::string document = programToYaml(program);
    // A good document starts with its "---" marker, so empty text can only mean a failure, already
    // logged. The existing file is not touched.
    if (document.empty())
        return false;
    std::string reason;
    switch (SafeFileWrite::replaceContents(path, document, reason)) {
    case SafeFileWrite::Failure::NONE:
        return true;
    case SafeFileWrite::Failure::CREATE:
        LogLine(m_messages) << "Failed to create preset file " << path << " for program " << LogLine::shortened(program->getName());
        break;
    case SafeFileWrite::Failure::WRITE:
        LogLine(m_messages) << "Failed to write preset file " << path << " for program " << LogLine::shortened(program->getName());
        break;
    }
    LogLine(m_messages) << "    reason: " << reason;
    return false;
}

size_t ProgramFactory::setFromOldProgram(const uint8_t* record, size_t recordSize, const std::vector<int64_t>& indexMap)
{
    QUORIN_ASSERT(m_currentProgram);
    // A record shorter than the name field limits the scan, and a name that fills all 24 bytes
    // needs no terminating zero.
    const size_t nameBytes = std::min(recordSize, OLD_NAME_BYTES);
    const char* name = reinterpret_cast<const char*>(record);
    m_currentProgram->setName(std::string(name, strnlen(name, nameBytes)));

    for (size_t position = 0; position < indexMap.size(); ++position) {
        const int64_t index = indexMap[position];
        const size_t offset = OLD_NAME_BYTES + 4 * position;
        // The sign is tested before the cast to unsigned. Position 2 starts at byte 24 + 8 = 32,
        // so it needs a record of at least 36 bytes. A skipped position leaves the parameter's
        // value as it was.
        if (index < 0 || uint64_t(index) >= m_currentProgram->getNumValues() || offset + 4 > recordSize)
            continue;
        const uint8_t* bytes = record + offset;
        // Shifting the bytes together works on any host byte order and alignment: 00 00 00 3F
        // becomes 0x3F000000, which is 0.5.
        const uint32_t bits = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16
            | uint32_t(bytes[3]) << 24;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        m_currentProgram->setValue(size_t(index), value);
    }
    // This is the size the map calls for, not the bytes present: ten entries give 64 even if
    // recordSize is 50 and only the first six values could be read.
    return OLD_NAME_BYTES + 4 * indexMap.size();
}
