#pragma once
// A regular file's bytes mapped into memory for reading: no copy and no
// fresh memory to fill, the pages are the system's file cache.
#include <cstddef>
#include <string>

namespace tvl::platform {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the whole file, its pages read in at once; false (nothing mapped)
  // for anything but a non-empty regular file or when it cannot be mapped.
  bool Map(const std::string& path);
  const char* Data() const { return static_cast<const char*>(m_data); }
  std::size_t Size() const { return m_size; }

 private:
  void* m_data = nullptr;
  std::size_t m_size = 0;
};

}  // namespace tvl::platform
