#pragma once
// A file read from start to end, which knows whether it changed while it
// was read: a regular file that ends before its size, grows past it, or is
// written to meanwhile. Its bytes are copied, never mapped, so a file cut
// short under the reader ends its reading instead of killing the process.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tvl::platform {

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens for reading; false with ErrorText() on failure.
  bool Open(const std::string& path);
  bool IsOpen() const { return m_fd >= 0; }
  void Close();
  const std::string& ErrorText() const { return m_error; }

  // Reads count bytes, fewer only at the end of the file; -1 on failure.
  std::ptrdiff_t Read(void* bytes, std::size_t count);
  // The size a regular file had when it was opened; 0 for anything else.
  std::uint64_t SizeAtOpen() const { return m_sizeAtOpen; }
  // Whether a regular file, read to its end, differs in size or time of
  // change from when it was opened. Files that show a size of 0 (those of
  // /proc) and anything but a regular file are never judged.
  bool ChangedWhileRead();

 private:
  bool Fail();

  int m_fd = -1;
  bool m_judged = false;  // a regular file of a size other than 0
  std::uint64_t m_sizeAtOpen = 0;
  std::uint64_t m_read = 0;
  std::int64_t m_changedSeconds = 0, m_changedNanoseconds = 0;
  std::string m_error;
};

}  // namespace tvl::platform
