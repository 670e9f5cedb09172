#pragma once
// The symbols a 64-bit ELF shared object defines in its dynamic symbol table:
// what a host (or anyone else) can find in it with dlsym.

#include <string>
#include <vector>

namespace Host {

// Sorted names of every defined symbol in .dynsym. False with error set when
// the file is no 64-bit little-endian ELF object or its tables are out of bounds.
bool readDefinedDynamicSymbols(const std::string& path, std::vector<std::string>& names, std::string& error);

} // namespace Host
