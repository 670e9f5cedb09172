#pragma once
// Turns banks and programs of the older synthesizer (files ending "fxb",
// "fxp" or "bnk") into user presets. The layout comes entirely from the
// product's old-format sizes and its old-parameter index map; a product with
// all sizes zero has no old format, and nothing converts. Every message goes
// to the list the caller gives, not to the instance's diagnostic log.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MessageList;
class PresetManager;
class ProgramFactory;

struct OldBankFormat {
    uint32_t programsPerBank = 0;
    uint32_t numParams = 0;
    int64_t headerSizePerParam = 0;
    int64_t programRecordSize = 0;
    // One entry per old parameter: the parameter index it feeds, or -1 to skip it.
    std::vector<int64_t> indexMap;

    uint64_t headerBytes() const { return uint64_t(headerSizePerParam) * numParams; }
    uint64_t recordBytes() const { return uint64_t(programRecordSize) + 4ull * numParams; }
};

class OldBankConverter {
public:
    // Told the name of every program converted.
    using ConvertedHook = std::function<void(const std::string& name)>;

    OldBankConverter(PresetManager& presetManager, ProgramFactory& programFactory, OldBankFormat format);

    // True when at least one program was converted.
    bool convertPresetFile(const std::string& path, MessageList& messages, const ConvertedHook& onConverted) const;
    // The record loop over the bytes of the records; the number converted.
    size_t convertOldPrograms(const uint8_t* records, size_t size, MessageList& messages,
        const ConvertedHook& onConverted) const;

private:
    PresetManager& m_presetManager;
    ProgramFactory& m_programFactory;
    OldBankFormat m_format;
};
