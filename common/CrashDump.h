#pragma once
// The crash dump writer: an unhandled-exception filter that would write a
// dump of the process beside the log and point the user at it.
#include <string>

namespace tvl {

struct UtcTime {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};

// "folder/program_YYYYMMDD_HHMMSS.dmp", the program's file name cut before
// its last "."; empty when the path would not fit in 259 characters.
std::string CrashDumpFileName(const std::string& folder, const std::string& programFileName,
                              const UtcTime& time);

// Writes the dump; takes the failing exception's pointers, or null.
void WriteCrashDump(const void* exceptionPointers = nullptr);

// Calls WriteCrashDump and returns 0, so the usual handling of the
// exception (ending the process) goes on.
int CrashDumpFilter(const void* exceptionPointers);

}  // namespace tvl
