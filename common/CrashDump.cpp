#include "common/CrashDump.h"

#include <cstdio>

#include "common/ErrorDump.h"

namespace tvl {

std::string CrashDumpFileName(const std::string& folder, const std::string& programFileName,
                              const UtcTime& time) {
  const std::string program = programFileName.substr(0, programFileName.rfind('.'));
  char path[kMaxPath] = {};
  const int length = std::snprintf(path, sizeof path, "%s/%s_%4d%02d%02d_%02d%02d%02d.dmp",
                                   folder.c_str(), program.c_str(), time.year, time.month, time.day,
                                   time.hour, time.minute, time.second);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  return path;
}

void WriteCrashDump(const void*) {
  // Linux has no library that writes a dump of the running process, and
  // without one the writer does nothing at all: no file, no message.
}

int CrashDumpFilter(const void* exceptionPointers) {
  WriteCrashDump(exceptionPointers);
  return 0;
}

}  // namespace tvl
