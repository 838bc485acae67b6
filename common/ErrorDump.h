#pragma once
// The error-dump log: one object per module, appending entries to
// Tavilo.log in the user's application-data folder. Writing never stops the
// caller; a failure of the file is kept as the last error text. A log may
// be written from several threads at once: it has a lock of its own.
#include <mutex>
#include <string>
#include <string_view>

#include "platform/append_file.h"

namespace tvl {

inline constexpr int LOG_SKIP = 0x01;
inline constexpr int LOG_TRUNCATE = 0x04;
inline constexpr int LOG_NO_HEADER = 0x08;
inline constexpr int LOG_SAME_LINE = 0x10;

inline constexpr std::size_t kLogMessageMax = 999;
inline constexpr std::size_t kAssertTextMax = 111;
inline constexpr std::size_t kWarningTextMax = 799;
inline constexpr std::size_t kMaxPath = 260;

class ErrorDump {
 public:
  // The path is normally found at the first write; a test may give one.
  explicit ErrorDump(std::string path = {});
  ~ErrorDump() { Close(); }
  ErrorDump(const ErrorDump&) = delete;
  ErrorDump& operator=(const ErrorDump&) = delete;

  int Write(std::string_view message, int flags);
  int Close();
  int MessageBoxLog(std::string_view text, std::string_view title, unsigned type, int flags);

  std::string MakeHeader(int flags);
  std::string LastErrorText() const;
  void SetLastErrorText(std::string text);

 private:
  // The open file, or null when it cannot be opened.
  platform::AppendFile* Open(int flags);
  // Writes bytes with line breaks as CR LF; returns 1 or 0.
  int WriteString(std::string_view text);

  // Serialises every use of the fields below.
  mutable std::mutex m_lock;
  std::string m_lastError;
  std::string m_path;  // fixed by the first write that finds it
  const std::string m_moduleName;
  platform::AppendFile m_file;
};

// This module's log.
ErrorDump& GlobalLog();

// The log's path, its folders made; empty (and tried again at the next
// call) while the folders cannot be made.
std::string GetLogFilePath();
void LogError(std::string_view message, int show);
int LogTrace(std::string_view message);
int AssertFailed(std::string_view sourceFile, int line, int show);
int VerifyFailed(std::string_view sourceFile, int line, int show);
int WarningBox(ErrorDump& log, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tvl
