/*
 * Keeps one log per module and sends each entry through ErrorDump::Write. Write takes the object's
 * lock, opens the file on first use and appends header and message in one write, with each LF
 * turned into CR LF. The path is found lazily and cached. Failures return 0 and leave a text in
 * m_lastError rather than stopping the caller.
 */
#include "common/ErrorDump.h"

#include <cstdarg>
#include <cstdio>

#include "common/MessageBox.h"
#include "common/Version.h"
#include "platform/folders.h"
#include "platform/local_time.h"
#include "platform/system_info.h"

namespace tvl {
namespace {

// Constructed before, and destroyed after, every other global of the module,
// so start-up and shut-down code may log.
__attribute__((init_priority(101))) ErrorDump g_log;

// On disk every line ends with CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    // A CR is put before every LF, including one already after a CR, so "\r\n" becomes "\r\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Empty when the folders cannot be made: a path kept then would lose every
// later entry of the process.
std::string ComposeLogFilePath() {
  std::string folder = platform::GetUserDataFolder();
  if (folder.empty()) return {};
  // For a data folder D the log becomes "D/Tavilo Software/Tavilo N/Tavilo.log", N being
  // kVersionMajor.
  folder += "/Tavilo Software/Tavilo " + std::to_string(kVersionMajor);
  std::string path = folder + "/Tavilo.log";
  // The path must fit a MAX_PATH buffer with its terminator.
  if (path.size() >= kMaxPath || !platform::CreateFolderTree(folder)) return {};
  return path;
}

void LogPrefixed(std::string_view prefix, std::string_view message, int* result) {
  std::string entry(prefix);
  // Messages longer than kLogMessageMax bytes are cut, and LOG_SAME_LINE keeps the header and
  // message on one line.
  entry.append(message.substr(0, kLogMessageMax));
  const int written = g_log.Write(entry, LOG_SAME_LINE);
  if (result) *result = written;
}

int LogFailedCheck(const char* kind, std::string_view sourceFile, int line, int show) {
  char text[kAssertTextMax + 1];
  std::snprintf(text, sizeof text, "{%s} %.*s Ln: %d ", kind, static_cast<int>(sourceFile.size()),
                sourceFile.data(), line);
  LogError(text, show);
  return 1;
}

}  // namespace

ErrorDump& GlobalLog() { return g_log; }

std::string GetLogFilePath() {
  static std::mutex lock;
  static std::string cache;  // one per module; retried while it stays empty
  const std::lock_guard guard(lock);
  if (cache.empty()) cache = ComposeLogFilePath();
  return cache;
}

ErrorDump::ErrorDump(std::string path)
    : m_path(std::move(path)), m_moduleName(platform::BinaryNameOf(&g_log)) {}

std::string ErrorDump::LastErrorText() const {
  const std::lock_guard guard(m_lock);
  return m_lastError;
}

void ErrorDump::SetLastErrorText(std::string text) {
  const std::lock_guard guard(m_lock);
  m_lastError = std::move(text);
}

platform::AppendFile* ErrorDump::Open(int flags) {
  // Runs with m_lock held by Write. The path is looked up until one is found, and then it stays.
  if (m_path.empty()) m_path = GetLogFilePath();
  if (m_file.IsOpen()) return &m_file;
  std::string description;
  // LOG_TRUNCATE matters only when the file is not yet open, because an open file is reused
  // unchanged.
  if (!m_file.Open(m_path, (flags & LOG_TRUNCATE) != 0, &description)) {
    m_lastError = "File error: " + description.substr(0, 259);
    return nullptr;
  }
  return &m_file;
}

std::string ErrorDump::MakeHeader(int flags) {
  if (flags & LOG_SKIP) return {};
  const platform::LocalStamp stamp = platform::GetLocalStamp();
  const std::string computer = platform::HostName();
  char header[512];
  // Date and time are cut to 8 characters, the module name to 200 and the host name to 15. The
  // leading LF starts each entry on a new line.
  std::snprintf(header, sizeof header, "\n[%8.8s %8.8s] [%.200s] [%.15s] ", stamp.date.c_str(),
                stamp.time.c_str(), m_moduleName.c_str(), computer.c_str());
  return header;
}

int ErrorDump::WriteString(std::string_view text) {
  switch (m_file.Append(WithCrLf(text))) {
    case platform::FileError::None:
      return 1;
    case platform::FileError::DiskFull:
      m_lastError = "ERROR : Disk full. Cannot write to the error dump file.";
      return 0;
    default:
      m_lastError = "ERROR : Cannot write to the error dump file.";
      return 0;
  }
}

int ErrorDump::Write(std::string_view message, int flags) {
  if (flags & LOG_SKIP) return 1;
  const std::lock_guard guard(m_lock);
  if (!Open(flags)) return 0;
  // Header and message go out in one write so that concurrent writers of
  // the same file never split an entry.
  std::string entry;
  if (!(flags & LOG_NO_HEADER)) {
    entry = MakeHeader(flags);
    if (!(flags & LOG_SAME_LINE) && !entry.empty()) entry += '\n';
  }
  entry.append(message);
  return WriteString(entry);
}

int ErrorDump::Close() {
  const std::lock_guard guard(m_lock);
  if (!m_file.IsOpen()) return 1;
  // A close failure is only recorded, and the result is 1 either way.
  if (!m_file.Close()) m_lastError = "ERROR : Cannot close " + FileNameOf(m_path);
  return 1;
}

int ErrorDump::MessageBoxLog(std::string_view text, std::string_view title, unsigned type,
                             int flags) {
  // The box is shown before the entry is written. With LOG_SKIP nothing is logged, and the box's
  // answer is still returned.
  const int result = MessageBox(text, title, type);
  if (!(flags & LOG_SKIP)) {
    std::string entry(title);
    entry += ':';
    entry.append(text);
    Write(entry, flags);
  }
  return result;
}

void LogError(std::string_view message, int show) {
  LogPrefixed("[ERROR MSG] ", message, nullptr);
  // The box shows the bare message, without the prefix and with an empty title.
  if (show) MessageBox(message, "", kMbOk);
}

int LogTrace(std::string_view message) {
  int result = 0;
  LogPrefixed("[TRACE MSG] ", message, &result);
  return result;
}

int AssertFailed(std::string_view sourceFile, int line, int show) {
  return LogFailedCheck("ASSERT", sourceFile, line, show);
}

int VerifyFailed(std::string_view sourceFile, int line, int show) {
  return LogFailedCheck("VERIFY", sourceFile, line, show);
}

int WarningBox(ErrorDump& log, const char* format, ...) {
  char text[kWarningTextMax + 1];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts the formatted text at kWarningTextMax bytes. The warning is shown but not
  // logged because of LOG_SKIP.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return log.MessageBoxLog(text, "Warning", kMbIconInformation, LOG_SKIP);
}

}  // namespace tvl
