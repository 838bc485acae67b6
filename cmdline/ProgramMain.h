#pragma once
// The steps every program's main takes around its one call into the
// conversion service: the system check, the argument count, and the wait
// notice with the service's begin and end around the call.
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "cmdline/SmallMsgDlg.h"

namespace tvl {

// A wrong argument count ends the program with this code, so that a script
// can tell it from a success (0).
inline constexpr int kUsageExitCode = 2;

// The first of a program's globals: descriptors 0, 1 and 2 are taken before
// the plugins or anything else open a file (see HoldClosedStandardDescriptors).
struct StandardDescriptorsHeld {
  StandardDescriptorsHeld();
};

// "<program>: not enough memory; the output is left as it was" on standard
// error; TVL_UTIL_OUT_OF_MEMORY.
int ReportNoMemory(std::string_view program) noexcept;

// A program's main steps, run so that no lack of memory or of threads ends
// the program unreported: every object the steps made, temporary files
// included, is gone before the message.
template <class Steps>
int RunMainSteps(std::string_view program, Steps steps) noexcept {
  try {
    return steps();
  } catch (const std::bad_alloc&) {
  } catch (const std::system_error&) {
  }
  return ReportNoMemory(program);
}

// Probes for rich text and checks the system; ends the process with exit
// code 1, after the system check's message, when the system is too old.
void EndIfSystemTooOld();

// "<program> 10.10.1000", a blank line and "usage: <program> <usageArgs>".
std::string UsageText(std::string_view program, std::string_view usageArgs);

// True when main's argc says exactly count arguments follow the program's
// name; else shows the usage text on standard error and answers false.
bool HasArgumentCount(int argc, int count, std::string_view program,
                      std::string_view usageArgs);

// While it lives, the wait notice is up and the service begun: made right
// before the service call, it ends the service and takes the notice down
// when main returns the call's result.
class ServiceSession {
 public:
  ServiceSession();
  ~ServiceSession();
  ServiceSession(const ServiceSession&) = delete;
  ServiceSession& operator=(const ServiceSession&) = delete;

 private:
  SmallMsgDlg m_notice;
};

// The service's codes for the programs' arguments; texts compare without
// regard to case, anything unknown takes the first code.
int OutTypeCodeOf(std::string_view outType);      // ANSI 1, UNICODE 0, TAVILO 2, ...
int RetainLatinFlagOf(std::string_view retain);   // "false" and "0" give 0, else 1
int AscendingFlagOf(std::string_view direction);  // "descending" gives 0, else 1
int UnicodeFlagOf(std::string_view outType);      // "ansi" gives 0, else 1

}  // namespace tvl
