/*
 * Turns a file of old-format programs into user presets. convertPresetFile reads the file, uses
 * its ending and exact size to find where the records start, and hands the rest to
 * convertOldPrograms. That loop builds each program in the shared ProgramFactory, takes it out,
 * then saves and adds it unless a user preset already has its name. The factory's mode is switched
 * off for the loop and put back afterwards, and progress goes to the caller's message list.
 */
#include "Frameworks/PresetManager/OldBankConverter.h"

#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/ProgramFactory.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

bool readFile(const std::string& path, std::string& bytes)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool read = Platform::readWholeFile(descriptor, bytes);
    ::close(descriptor);
    return read;
}

} // namespace

OldBankConverter::OldBankConverter(PresetManager& presetManager, ProgramFactory& programFactory, OldBankFormat format)
    : m_presetManager(presetManager)
    , m_programFactory(programFactory)
    , m_format(std::move(format))
{
}

bool OldBankConverter::convertPresetFile(const std::string& path, MessageList& messages,
    const ConvertedHook& onConverted) const
{
    messages.append("Converting presets from the selected file:");
    messages.append("    " + path);
    std::string bytes;
    if (!readFile(path, bytes) || bytes.empty()) {
        messages.append("Could not read anything from the selected file.");
        return false;
    }
    const uint64_t size = bytes.size();
    const uint64_t header = m_format.headerBytes();
    const uint64_t programs = uint64_t(m_format.programsPerBank) * m_format.recordBytes();
    const std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : std::string();
    uint64_t start = 0;
    bool recognised = true;
    // Only exact sizes match. With 2 programs per bank, 10 parameters, 4 header bytes per
    // parameter and 24-byte program records, the header is 40 bytes, a record 24 + 40 = 64 and the
    // programs 128, so an fxb file must have 328 bytes and its records start at 200.
    if (ending == "fxb" && size == 160 + header + programs)
        start = 160 + header;
    else if (ending == "fxp" && size == 60 + m_format.recordBytes())
        start = 60;
    else if (ending == "bnk" && size == header + programs)
        start = header;
    else if (ending == "bnk" && size == programs)
        start = 0;
    else
        recognised = false;
    if (!recognised) {
        messages.append("Could not recognise the format of the data in the file.");
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return convertOldPrograms(data + start, size_t(size - start), messages, onConverted) > 0;
}

size_t OldBankConverter::convertOldPrograms(const uint8_t* records, size_t size, MessageList& messages,
    const ConvertedHook& onConverted) const
{
    const std::string folder = Platform::getPresetsFolder(true);
    // The name plus one 4-byte value per entry of the index map: 10 entries need OLD_NAME_BYTES +
    // 40 bytes.
    const size_t wholeRecord = ProgramFactory::OLD_NAME_BYTES + 4 * m_format.indexMap.size();
    size_t converted = 0;
    size_t skipped = 0;
    const bool factoryMode = m_programFactory.getFactoryMode();
    m_programFactory.setFactoryMode(false);
    // A last record shorter than a whole one is not read.
    for (size_t offset = 0; offset < size && size - offset >= wholeRecord;) {
        m_programFactory.createDefaultProgram();
        const size_t used = m_programFactory.setFromOldProgram(records + offset, size - offset, m_format.indexMap);
        std::unique_ptr<Program> program = m_programFactory.takeProgram();
        const std::string name = program->getName();
        // Programs added earlier in this loop count too, so the second of two records with the
        // same name is skipped.
        if (m_presetManager.userProgramNameExists(name)) {
            messages.append("Skipping preset with existing user preset name: " + name);
            ++skipped;
        } else {
            ++converted;
            messages.append("Converting preset named: " + name);
            if (onConverted)
                onConverted(name);
            // Saved before it is added, because adding gives the program away.
            m_presetManager.saveProgramAsNewFile(*program, folder);
            m_presetManager.addUserProgram(std::move(program));
        }
        // Using nothing would repeat the same record for ever, and using all that is left ends the
        // data, so offset stays below size.
        if (used == 0 || used >= size - offset)
            break;
        offset += used;
    }
    m_programFactory.setFactoryMode(factoryMode);
    if (skipped > 0)
        messages.append(std::to_string(skipped) + " presets were skipped.");
    if (converted > 0) {
        messages.append("Presets saved to the user presets directory: " + folder);
        messages.append(std::to_string(converted) + (converted == 1 ? " preset was" : " presets were") + " converted"
            + (converted == 1 ? " and saved as a user preset." : " and saved as user presets."));
    } else {
        messages.append("No presets were converted.");
    }
    return converted;
}
