#pragma once
// A file created under a fresh unique name, for writing a whole file
// elsewhere and then putting it in place in one step: until ReplaceTarget
// succeeds the file is the writer's alone and is removed when dropped.
#include <csignal>
#include <cstdio>
#include <string>

namespace tvl::platform {

class TempFile {
 public:
  // Creates <folder>/<prefix>XXXXXX<suffix> with mode 0600 (mkstemp), opened
  // for binary writing. On failure IsOpen() is false and ErrorText() says
  // that no temporary file could be made in folder, and why.
  TempFile(const std::string& folder, const std::string& prefix, const std::string& suffix = {});
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool IsOpen() const { return m_stream != nullptr; }
  const std::string& Path() const { return m_path; }
  const std::string& ErrorText() const { return m_error; }
  std::FILE* Stream() { return m_stream; }

  // Gives the file the owner and group of target, where they differ and the
  // process may set them; false when it may not.
  bool TakeOwnerOf(const std::string& target);
  // Writes at the end; large files go to the disk as they are written.
  bool Write(const void* bytes, std::size_t count);
  // Flushes and syncs the file, gives it the target's permission bits (the
  // default mode of new files when there is no target; never setuid, setgid
  // or sticky) and renames it over the target. False, with ErrorText(), when
  // any step fails; the target is then as it was.
  bool ReplaceTarget(const std::string& target);

 private:
  bool Fail(const std::string& what);
  void StartWriteback();
  void Remove();

  // Stretches of 2 MB leave little for the sync at the end; 8 MB left
  // about 10 % more of a large file's time to it, 1 MB gained nothing more.
  static constexpr std::size_t kWritebackBytes = 2 << 20;

  std::FILE* m_stream = nullptr;
  std::string m_path;
  std::string m_error;
  std::size_t m_unsynced = 0;  // bytes written since the last writeback began
  int m_signalSlot = -1;       // where the signal handlers find the path
};

// While it lives, SIGINT, SIGTERM and SIGHUP wait: a step that must not be
// cut short (a file made but not yet noted, a file being overwritten) runs
// to its end, and the signal comes after it.
class CleanupSignalsDeferred {
 public:
  CleanupSignalsDeferred();
  ~CleanupSignalsDeferred();
  CleanupSignalsDeferred(const CleanupSignalsDeferred&) = delete;
  CleanupSignalsDeferred& operator=(const CleanupSignalsDeferred&) = delete;

 private:
  sigset_t m_before;
};

// From the first call on, SIGINT, SIGTERM and SIGHUP remove every temporary
// file of this library or program before they end the process as they
// would have (a signal the process ignores stays ignored), and SIGXFSZ is
// ignored, so that a file-size limit makes a write fail instead of killing
// the process. Only code that stays loaded until the process ends may call
// it: its handler runs that code.
void RemoveTempFilesOnSignals();

// The folder part of a path ("." for a bare name, "/" for the root's files).
std::string FolderOfPath(const std::string& path);

// The text of the last failed system call (errno), e.g. "No such file or directory".
std::string LastSystemErrorText();

}  // namespace tvl::platform
