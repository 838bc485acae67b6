#pragma once
// Whole files as bytes, for tests that check what a program wrote.
#include <fstream>
#include <iterator>
#include <string>

namespace tvl::test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace tvl::test
