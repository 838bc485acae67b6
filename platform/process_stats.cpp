/*
 * Measures this process's peak resident memory and runs work elsewhere: a function in a forked
 * child whose text comes back over a pipe, a shell command, or a program started by fork and
 * execve with its own limits, user and standard error, then awaited with its peak memory. The peak
 * prefers VmHWM, which ResetPeakResident can lower.
 */
#include "platform/process_stats.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tvl::platform {
namespace {

// Loops until every byte is written, retrying interrupted calls; a failed or zero-length write
// gives false.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads to end of file, which comes once every write end is closed; an error also ends it, keeping
// what was read so far.
std::string ReadAll(int fd) {
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

// The child reports success only when work returned and all its text was written; any exception
// becomes exit code 1.
[[noreturn]] void RunChild(int fd, const std::function<std::string()>& work) {
  bool ok = false;
  try {
    ok = WriteAll(fd, work());
  } catch (...) {
  }
  // _exit: the parent's copied state must not run its destructors twice.
  ::_exit(ok ? 0 : 1);
}

// VmHWM of /proc/self/status in bytes, or -1 where it cannot be read.
std::int64_t HighWaterMark() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return -1;
  std::int64_t bytes = -1;
  char line[256];
  long long kib = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %lld kB", &kib) == 1) {
      // VmHWM is given in kB, so 2048 becomes 2097152 bytes.
      bytes = kib * 1024;
      break;
    }
  std::fclose(status);
  return bytes;
}

}  // namespace

void ResetPeakResident() {
  // Freed heap pages still resident would be reused without showing in the
  // peak: they go back to the system first.
  ::malloc_trim(0);
  // Without clear_refs, or without leave to write it, the function returns and the peak stays as
  // it was.
  const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)WriteAll(fd, "5");  // "5" resets the peak resident size
  ::close(fd);
}

std::int64_t PeakResidentBytes() {
  // The status file follows ResetPeakResident; the usage counters do not.
  const std::int64_t highWater = HighWaterMark();
  if (highWater >= 0) return highWater;
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;  // Linux counts KiB
}

std::optional<std::string> RunInChildProcess(const std::function<std::string()>& work) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    RunChild(fds[1], work);
  }
  ::close(fds[1]);
  if (child < 0) {
    ::close(fds[0]);
    return std::nullopt;
  }
  std::string text = ReadAll(fds[0]);
  ::close(fds[0]);
  int status = 0;
  // Interrupted waits are retried; any other failure gives nothing, even when text was read.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

int RunShellCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

std::vector<char*> NullTerminated(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  // The pointers borrow the strings' buffers, so the texts must outlive the returned vector and
  // the exec that uses it.
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Between fork and exec only async-signal-safe calls.
[[noreturn]] void ExecChild(const ChildProgram& program, char* const* args, char* const* env) {
  // Ignored signals and the blocked mask survive exec, so both are reset to their defaults before
  // it.
  for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (program.fileSizeLimit >= 0) {
    const rlimit limit{static_cast<rlim_t>(program.fileSizeLimit),
                       static_cast<rlim_t>(program.fileSizeLimit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (!program.errorFile.empty()) {
    // The file is opened before the ids change, so it is created with the parent's rights; when
    // the open fails, standard error stays as inherited.
    const int fd = ::open(program.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) ::dup2(fd, 2);
  }
  // Groups are dropped before the user id, since once setresuid has run a non-root process can no
  // longer change them.
  if (program.groupId >= 0 && (::setgroups(0, nullptr) != 0 ||
                               ::setresgid(program.groupId, program.groupId, program.groupId) != 0))
    ::_exit(126);
  if (program.userId >= 0 && ::setresuid(program.userId, program.userId, program.userId) != 0)
    ::_exit(126);
  if (!program.folder.empty() && ::chdir(program.folder.c_str()) != 0) ::_exit(127);
  ::execve(args[0], args, env);
  ::_exit(127);
}

}  // namespace

int StartChildProgram(const ChildProgram& program) {
  if (program.args.empty()) return -1;
  const std::vector<char*> args = NullTerminated(program.args);
  const std::vector<char*> env = NullTerminated(program.environment);
  const pid_t child = ::fork();
  if (child == 0) ExecChild(program, args.data(), env.data());
  return child < 0 ? -1 : child;
}

bool SendSignal(int processId, int signal) { return ::kill(processId, signal) == 0; }

int WaitForChild(int processId, std::int64_t* peakResidentBytes) {
  int status = 0;
  struct rusage usage{};
  while (::wait4(processId, &status, 0, &usage) < 0)
    if (errno != EINTR) return -1;
  // wait4 fills usage for this child, so the peak reported is the child's.
  if (peakResidentBytes) *peakResidentBytes = static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
  // A child killed by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tvl::platform
