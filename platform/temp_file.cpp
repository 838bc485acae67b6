#include "platform/temp_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tvl::platform {
namespace {

mode_t DefaultFileMode() {
  const mode_t mask = ::umask(0);  // the only way to read it; put back at once
  ::umask(mask);
  return 0666 & ~mask;
}

// Only the permission bits: a text is no program, and a setuid or setgid
// bit carried over to a new file would give it rights nobody gave it.
mode_t ModeForTarget(const std::string& target) {
  struct stat info{};
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 0777;
  return DefaultFileMode();
}

// The paths of the live temporary files, where a signal handler can read
// them: fixed buffers and lock-free flags, nothing allocated.
struct SignalSlot {
  std::atomic<bool> taken{false};
  std::atomic<bool> live{false};
  char path[PATH_MAX + 1];
};
// A program writes one output at a time; a few more for its helpers.
constexpr int kSignalSlots = 8;
SignalSlot g_signalSlots[kSignalSlots];

int TakeSignalSlot(const std::string& path) {
  if (path.size() > PATH_MAX) return -1;
  for (int i = 0; i < kSignalSlots; ++i) {
    SignalSlot& slot = g_signalSlots[i];
    if (slot.taken.exchange(true)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.live.store(true);
    return i;
  }
  return -1;
}

void FreeSignalSlot(int index) {
  if (index < 0) return;
  g_signalSlots[index].live.store(false);
  g_signalSlots[index].taken.store(false);
}

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe: unlink, signal and raise only. The signal, raised
// again with its default action once the handler returns, ends the process
// with the status it would have had (128 + the signal in a shell).
extern "C" void RemoveTempFilesAndDie(int signal) {
  for (SignalSlot& slot : g_signalSlots)
    if (slot.live.load()) ::unlink(slot.path);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

std::string LastSystemErrorText() { return std::strerror(errno); }

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void RemoveTempFilesOnSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action{};
    action.sa_handler = RemoveTempFilesAndDie;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCleanupSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kCleanupSignals) {
      struct sigaction old{};
      // A signal ignored (nohup) or caught by the host stays as it is.
      if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
        ::sigaction(signal, &action, nullptr);
    }
    struct sigaction fileSize{};
    if (::sigaction(SIGXFSZ, nullptr, &fileSize) == 0 && fileSize.sa_handler == SIG_DFL)
      std::signal(SIGXFSZ, SIG_IGN);
  });
}

TempFile::TempFile(const std::string& folder, const std::string& prefix, const std::string& suffix) {
  std::string pattern = folder + "/" + prefix + "XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = -1;
  std::string error;
  {
    // A signal between making the file and noting its name would leave it
    // behind: it waits until the name is where the handler looks.
    const CleanupSignalsDeferred deferred;
    fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) error = LastSystemErrorText();
    else m_signalSlot = TakeSignalSlot(name.data());
  }
  if (fd < 0) {
    m_error = "cannot make a temporary file in '" + folder + "': " + error;
    return;
  }
  m_path = name.data();
  m_stream = ::fdopen(fd, "wb");
  if (!m_stream) {
    m_error = LastSystemErrorText();
    ::close(fd);
    Remove();
  }
}

CleanupSignalsDeferred::CleanupSignalsDeferred() {
  sigset_t cleanup;
  sigemptyset(&cleanup);
  for (const int signal : kCleanupSignals) sigaddset(&cleanup, signal);
  ::pthread_sigmask(SIG_BLOCK, &cleanup, &m_before);
}

CleanupSignalsDeferred::~CleanupSignalsDeferred() { ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

TempFile::~TempFile() {
  if (m_stream) {
    std::fclose(m_stream);
    Remove();
  }
}

void TempFile::Remove() {
  ::unlink(m_path.c_str());
  FreeSignalSlot(m_signalSlot);  // after the unlink, so that no signal misses it
  m_signalSlot = -1;
  m_path.clear();
}

bool TempFile::Fail(const std::string& what) {
  m_error = what + ": " + LastSystemErrorText();
  return false;
}

bool TempFile::TakeOwnerOf(const std::string& target) {
  struct stat info{}, own{};
  const int fd = m_stream ? ::fileno(m_stream) : -1;
  if (fd < 0 || ::stat(target.c_str(), &info) != 0 || ::fstat(fd, &own) != 0) return false;
  if (own.st_uid == info.st_uid && own.st_gid == info.st_gid) return true;
  return ::fchown(fd, info.st_uid, info.st_gid) == 0;
}

bool TempFile::Write(const void* bytes, std::size_t count) {
  if (!m_stream) return false;
  if (count != 0 && std::fwrite(bytes, 1, count, m_stream) != count) return Fail("write");
  m_unsynced += count;
  if (m_unsynced >= kWritebackBytes) StartWriteback();
  return true;
}

void TempFile::StartWriteback() {
  // The disk gets the file while the rest is being made, so that the sync
  // at the end has little left to wait for. Only a hint: a failure here
  // shows again at the sync.
  if (std::fflush(m_stream) != 0) return;
  const off_t end = ::ftello(m_stream);
  if (end < 0) return;
  const off_t begin = end - static_cast<off_t>(m_unsynced);
  ::sync_file_range(::fileno(m_stream), begin, static_cast<off_t>(m_unsynced),
                    SYNC_FILE_RANGE_WRITE);
  // Waiting here for the writeback started before keeps the sync at the end
  // down to the last stretch, and the dirty pages few.
  if (begin > 0)
    ::sync_file_range(::fileno(m_stream), 0, begin, SYNC_FILE_RANGE_WAIT_BEFORE);
  m_unsynced = 0;
}

bool TempFile::ReplaceTarget(const std::string& target) {
  if (!m_stream) return false;
  if (std::fflush(m_stream) != 0) return Fail("write");
  const int fd = ::fileno(m_stream);
  if (::fsync(fd) != 0) return Fail("sync");
  if (::fchmod(fd, ModeForTarget(target)) != 0) return Fail("chmod");
  if (::rename(m_path.c_str(), target.c_str()) != 0) return Fail("rename");
  // A signal from here on unlinks a name that is gone: the target stays.
  std::fclose(m_stream);
  m_stream = nullptr;
  FreeSignalSlot(m_signalSlot);
  m_signalSlot = -1;
  return true;
}

}  // namespace tvl::platform
