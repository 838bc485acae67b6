#pragma once
// The steps every program's main routine takes around its one call into the
// conversion service.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tvl {

// A wrong argument count ends the program with this code, so that a script
// can tell it from a success (0).
inline constexpr int kUsageExitCode = 2;

// Probes for rich text and checks the system; ends the process with exit
// code 1, after the system check's message, when the system is too old.
void EndIfSystemTooOld();

// "<program> 10.10.1000", a blank line and "usage: <program> <usageArgs>".
std::string UsageText(std::string_view program, std::string_view usageArgs);

// True when args holds exactly count arguments; else shows the usage text on
// standard error and answers false.
bool HasArgumentCount(const std::vector<std::string>& args, std::size_t count,
                      std::string_view program, std::string_view usageArgs);

// Shows the wait notice, runs the call between the service's begin and end
// calls, takes the notice down and returns the call's result.
int RunServiceCall(const std::function<int()>& call);

// The service's codes for the programs' arguments; texts compare without
// regard to case, anything unknown takes the first code.
int OutTypeCodeOf(std::string_view outType);      // ANSI 1, UNICODE 0, TAVILO 2, ...
int RetainLatinFlagOf(std::string_view retain);   // "false" and "0" give 0, else 1
int AscendingFlagOf(std::string_view direction);  // "descending" gives 0, else 1
int UnicodeFlagOf(std::string_view outType);      // "ansi" gives 0, else 1

}  // namespace tvl
