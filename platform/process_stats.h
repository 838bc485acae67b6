#pragma once
// Memory use of a process, and running work in a child process so that its
// memory use can be measured on its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

}  // namespace tvl::platform
