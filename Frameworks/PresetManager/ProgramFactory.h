#pragma once
// Makes programs: from the parameter defaults, from a preset document (a file,
// or the host chunk's text), and from a record of the old bank format; and
// writes a program as a preset document:
//
//   ---
//   Preset:
//     product: Quorin
//     version: 1.0.2
//     format: 1
//     name: <program name>
//   Params:
//     <parameter key>: <value>      one line per parameter, in index order
//
// A parameter's key is its short name, else its name. Parameters 57 and 59 of
// the product both bear the key "Releasef": the first entry of a document
// belongs to 57, the second to 59. Values have 6 significant digits and are
// written and read in the classic C locale.
//
// Not thread-safe: one caller at a time (instance creation and host chunks on
// the host's main thread, saving on the editor's thread, never together).

#include "Frameworks/PresetManager/PresetYamlParser.h"
#include "Frameworks/PresetManager/Program.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MessageList;
class Parameters;

class ProgramFactory {
public:
    ProgramFactory(const Parameters& parameters, const std::string& productName, const std::string& productVersion,
        MessageList& messages);

    ProgramFactory(const ProgramFactory&) = delete;
    ProgramFactory& operator=(const ProgramFactory&) = delete;

    size_t getNumParameters() const;
    MessageList& getMessages() const { return *m_messages; }

    // Starts a new program under construction: every value at its default,
    // factory flag as the factory mode. A program still held is dropped.
    void createDefaultProgram();
    // Hands the program under construction to the caller; null when none.
    std::unique_ptr<Program> takeProgram() { return std::move(m_currentProgram); }
    // Both at once.
    std::unique_ptr<Program> makeDefaultProgram();

    // Sets both value sets of the program under construction at the parameter
    // that the key's n-th occurrence (from 1) names; an occurrence beyond the
    // key's parameters means the last of them. false for an unknown key.
    bool setValueByName(const std::string& key, float value, int occurrence);
    // A null text gives the empty name.
    void setProgramName(const char* name);
    void setProgramName(const std::string& name);

    // Flag given to every new program as its factory flag.
    void setFactoryMode(bool factoryMode) { m_factoryMode = factoryMode; }
    bool getFactoryMode() const { return m_factoryMode; }

    // The program read from a preset file, with that file as its path, or null
    // (the reasons are in the message log, except for an empty or unreadable file).
    std::unique_ptr<Program> programFromFile(const std::string& path);
    // The program read from a host chunk's text, always flagged as factory and
    // without a file path, or null.
    std::unique_ptr<Program> programFromText(const std::string& text);

    // The preset document of the program's active value set; with no program,
    // "No program to save" is logged and the text is empty.
    std::string programToYaml(const Program* program);
    // Replaces the file at path with the program's document. The file is either
    // the complete new document or left as it was; on failure the log says why
    // and the result is false.
    bool writeProgramFile(const Program* program, const std::string& path);

    // Fills the program under construction from an old bank record: its name
    // is the zero-terminated text in the first 24 bytes, and the little-endian
    // float at byte 24 + 4 i goes to parameter indexMap[i] unless that is -1.
    // Values beyond recordSize and indices beyond the parameters are skipped.
    // Returns the record size used, 24 + 4 x the map's length.
    static constexpr size_t OLD_NAME_BYTES = 24;
    size_t setFromOldProgram(const uint8_t* record, size_t recordSize, const std::vector<int64_t>& indexMap);

private:
    const Parameters* m_parameters;
    std::string m_productName;
    std::string m_productVersion;
    std::map<std::string, std::vector<size_t>> m_paramNameToIndex;
    // Tells this table from any other in the process-wide preset file cache.
    std::string m_tableSignature;
    bool m_factoryMode = false;
    std::unique_ptr<Program> m_currentProgram;
    MessageList* m_messages;
    PresetYamlParser m_parser;
};
