/*
 * Loads the whole file into memory, then for each SHT_DYNSYM section reads its 64-bit symbols and
 * takes the name of every symbol that is defined and has global or weak binding, looking each name
 * up in the string section the symbol section links to.
 */
#pragma once
// What a built plugin exports, read from its ELF dynamic symbol table.
#include <elf.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tvl::test {

// Names a shared object defines in its dynamic symbol table.
inline std::set<std::string> ExportedNames(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  // A missing or unreadable file leaves the image empty, so it also gives an empty set.
  if (image.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
    const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    // Index 0 of a symbol table is the reserved null symbol.
    for (std::size_t s = 1; s < count; ++s) {
      const int binding = ELF64_ST_BIND(symbols[s].st_info);
      if (symbols[s].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
        names.insert(strings + symbols[s].st_name);
    }
  }
  return names;
}

}  // namespace tvl::test
