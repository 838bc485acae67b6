#pragma once
// Where a program's output goes, as careful tools write it. A regular file,
// or a name where there is none yet, is written into a temporary file beside
// it and renamed into its place only once complete, so that a failure or a
// signal leaves it as it was. Through symbolic links, the file replaced is
// the last link's target, and the links stay links. Anything else (a
// terminal, a device, a named pipe, a descriptor such as /dev/stdout) is
// opened and written in place: it is never replaced by a file.
#include <memory>
#include <string>

#include "platform/temp_file.h"

namespace tvl::platform {

struct OutputPlace {
  bool inPlace = false;  // written where it is, not replaced
  bool append = false;   // in place at the end of a file reached through a descriptor
  std::string path;      // the file to open in place, or to rename the new text onto
  std::string error;     // why neither is possible; empty when one is
};

// Looks at what the path names now, following its links.
OutputPlace FindOutputPlace(const std::string& path);

class OutputFile {
 public:
  // Opens the output: a temporary file named <tempPrefix>XXXXXX.tmp beside
  // the file to replace, or the thing to write in place (opening a named
  // pipe waits for its reader). On failure IsOpen() is false and
  // ErrorText() says why.
  OutputFile(const std::string& path, const std::string& tempPrefix);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool IsOpen() const { return m_fd >= 0 || (m_temp && m_temp->IsOpen()); }
  bool WritesInPlace() const { return m_fd >= 0; }
  const std::string& ErrorText() const { return m_error; }

  bool Write(const void* bytes, std::size_t count);
  // Puts the complete text in place: renames it over the old file, or closes
  // what was written in place. False, with ErrorText(), when that fails.
  bool Commit();

 private:
  bool Fail();
  void OpenInPlace(const OutputPlace& place);

  std::unique_ptr<TempFile> m_temp;
  std::string m_target;  // what the temporary file replaces
  int m_fd = -1;         // what is written in place
  std::string m_error;
};

}  // namespace tvl::platform
