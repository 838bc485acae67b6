#pragma once
// Where a program's output goes, as careful tools write it. A regular file,
// or a name where there is none yet, is written into a temporary file beside
// it and renamed into its place only once complete, so that a failure or a
// signal leaves it as it was; the new file keeps the old one's owner, group
// and permission bits. A file that a rename would not keep whole (one with
// more than one name, one whose owner the process may not give a new file,
// one in a folder where no temporary file can be made) is made complete in
// the temporary folder and then written over in place. A file the process
// may not write is refused. Through symbolic links, the file replaced is
// the last link's target, and the links stay links. Anything else (a
// terminal, a device, a named pipe, a descriptor such as /dev/stdout) is
// opened and written in place: it is never replaced by a file.
#include <memory>
#include <string>

#include "platform/scratch_file.h"
#include "platform/temp_file.h"

namespace tvl::platform {

struct OutputPlace {
  bool inPlace = false;    // written where it is, not replaced
  bool append = false;     // in place at the end of a file reached through a descriptor
  bool overwrite = false;  // a file of more names: made elsewhere, then written over
  std::string path;        // the file to open in place, or to put the new text in
  std::string error;       // why neither is possible; empty when one is
};

// Looks at what the path names now, following its links.
OutputPlace FindOutputPlace(const std::string& path);

class OutputFile {
 public:
  // Opens the output: a temporary file named <tempPrefix>XXXXXX.tmp beside
  // the file to replace, one without a name in the temporary folder, or the
  // thing to write in place (opening a named pipe waits for its reader). On
  // failure IsOpen() is false and ErrorText() says why.
  OutputFile(const std::string& path, const std::string& tempPrefix);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool IsOpen() const {
    return m_fd >= 0 || (m_temp && m_temp->IsOpen()) || (m_whole && m_whole->IsOpen());
  }
  bool WritesInPlace() const { return m_fd >= 0; }
  const std::string& ErrorText() const { return m_error; }

  bool Write(const void* bytes, std::size_t count);
  // Puts the complete text in place: renames it over the old file, writes
  // it over the old file, or closes what was written in place. False, with
  // ErrorText(), when that fails.
  bool Commit();

 private:
  bool Fail();
  bool Fail(const std::string& what);
  void OpenInPlace(const OutputPlace& place);
  void OpenBeside(const std::string& tempPrefix);
  void OpenElsewhere();
  bool WriteOver();

  std::unique_ptr<TempFile> m_temp;      // renamed over m_target
  std::unique_ptr<ScratchFile> m_whole;  // written over m_target in place
  std::string m_target;
  int m_fd = -1;  // what is written in place
  std::string m_error;
};

}  // namespace tvl::platform
