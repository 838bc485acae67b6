#pragma once
// A file for intermediate data that no name ever points to: it is gone as
// soon as it is closed or its process ends, however it ends (a kill
// included), so nothing needs cleaning up after it.
#include <cstdint>
#include <string>

namespace tvl::platform {

class ScratchFile {
 public:
  // Creates the file in folder (on the same disk as what is made there),
  // without a name, or with one that is removed at once where the file
  // system has no unnamed files. On failure IsOpen() is false and
  // ErrorText() says why.
  explicit ScratchFile(const std::string& folder);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  const std::string& ErrorText() const { return m_error; }
  std::uint64_t Size() const { return m_size; }

  // Writes at the end.
  bool Append(const void* bytes, std::size_t count);
  // Reads count bytes at offset; false when they are not all there.
  bool ReadAt(std::uint64_t offset, void* bytes, std::size_t count);

 private:
  bool Fail(const char* what);

  int m_fd = -1;
  std::uint64_t m_size = 0;
  std::string m_error;
};

}  // namespace tvl::platform
