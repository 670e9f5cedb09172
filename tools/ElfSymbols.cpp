/*
 * Lists the names a shared object exports by walking its ELF section headers in memory. The whole
 * file is loaded first, and headers and symbols are copied out of it through one bounds-checked
 * reader. A failure partway returns false and may leave some unsorted names in the list.
 */
#include "tools/ElfSymbols.h"

#include "tools/BinaryFile.h"

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Host {

namespace {

template <typename Record>
bool readRecord(const std::vector<std::uint8_t>& file, std::uint64_t offset, Record& record)
{
    // Subtracting after the first test cannot wrap, whereas offset + sizeof(Record) could for a
    // huge offset.
    if (offset > file.size() || file.size() - offset < sizeof(Record))
        return false;
    // Copied because an offset taken from the file need not be aligned for Record.
    std::memcpy(&record, file.data() + offset, sizeof(Record));
    return true;
}

} // namespace

bool readDefinedDynamicSymbols(const std::string& path, std::vector<std::string>& names, std::string& error)
{
    names.clear();
    std::vector<std::uint8_t> file;
    if (!readBinaryFile(path, file, error))
        return false;
    Elf64_Ehdr header;
    if (!readRecord(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB
        || header.e_shentsize != sizeof(Elf64_Shdr)) {
        error = path + " is no 64-bit little-endian ELF file";
        return false;
    }
    auto section = [&](std::uint32_t index, Elf64_Shdr& out) {
        return index < header.e_shnum && readRecord(file, header.e_shoff + std::uint64_t(index) * sizeof(Elf64_Shdr), out);
    };
    for (std::uint32_t index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr symbols, strings;
        if (!section(index, symbols)) {
            error = path + ": section table out of bounds";
            return false;
        }
        if (symbols.sh_type != SHT_DYNSYM)
            continue;
        // For a symbol table, sh_link is the section index of the string table that holds its
        // names.
        if (!section(symbols.sh_link, strings) || strings.sh_offset > file.size()
            || file.size() - strings.sh_offset < strings.sh_size || symbols.sh_entsize != sizeof(Elf64_Sym)) {
            error = path + ": dynamic symbol table out of bounds";
            return false;
        }
        const char* stringTable = reinterpret_cast<const char*>(file.data() + strings.sh_offset);
        for (std::uint64_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.sh_size; offset += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            if (!readRecord(file, symbols.sh_offset + offset, symbol)) {
                error = path + ": dynamic symbol out of bounds";
                return false;
            }
            // Undefined entries are imports, and name offset 0 means the symbol has no name.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0 || symbol.st_name >= strings.sh_size)
                continue;
            const char* name = stringTable + symbol.st_name;
            // The length limit stops at the end of the string table, even if the last name lacks
            // its terminator.
            names.emplace_back(name, strnlen(name, strings.sh_size - symbol.st_name));
        }
    }
    std::sort(names.begin(), names.end());
    return true;
}

} // namespace Host
