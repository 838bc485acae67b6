#pragma once
// Memory use of a process, and running work in a child process so that its
// memory use can be measured on its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tvl::platform {

// The highest resident memory of this process since it started or since
// the last ResetPeakResident, in bytes. A forked child starts with its
// parent's peak.
std::int64_t PeakResidentBytes();
// Returns freed heap to the system and lowers the peak to the memory
// resident then, where the system allows it.
void ResetPeakResident();

// Runs work in a forked child and returns the text it produced; nothing when
// the child cannot be started or does not finish normally. Whatever the
// child allocates, loads or breaks stays in the child.
std::optional<std::string> RunInChildProcess(const std::function<std::string()>& work);

// Runs a command line through the shell; its exit code, or -1 when it did
// not end normally.
int RunShellCommand(const std::string& command);

// A program to start as a child process: its arguments (the first names
// the program), its whole environment, its working folder, where its
// standard error goes (nowhere when empty) and, when not negative, the
// largest file it may write, in bytes; when not negative, the user and
// group it runs as (dropped to after its standard error is opened, with no
// further groups; only root may). Every signal starts with its default
// action, whatever the parent's. A child that cannot take its user ends
// with exit code 126 before it runs the program.
struct ChildProgram {
  std::vector<std::string> args;
  std::vector<std::string> environment;
  std::string folder;
  std::string errorFile;
  long long fileSizeLimit = -1;
  int userId = -1;
  int groupId = -1;
};

// The child's process id, or -1 when it cannot be started.
int StartChildProgram(const ChildProgram& program);
bool SendSignal(int processId, int signal);
// Waits for the child to end: its exit code, or 128 + the signal that ended
// it, as a shell reports them; -1 when there is no such child. When asked,
// also its peak resident memory in bytes.
int WaitForChild(int processId, std::int64_t* peakResidentBytes = nullptr);

}  // namespace tvl::platform
