/*
 * Reads and writes settings in one INI profile under the configuration folder, composes the
 * product's folders and paths, and answers small system queries through the platform layer. The
 * string reader is the base: the single int reader goes through it, the batch reader reads the
 * profile once, and every number passes IntOfSetting. GetCommonFolder and GetPrinterDataPath keep
 * their first non-empty result in function statics, and IsUserAdmin keeps its answer behind a
 * sentinel.
 */
#include "common/Settings.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>

#include "common/ErrorDump.h"
#include "common/Utf.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/system_queries.h"
#include "platform/temp_file.h"

namespace tvl {
namespace {

// Only values from an explicitly named INI file are cut to this length; values read from the
// profile keep their full length.
constexpr std::size_t kIniValueMax = 511;
// Marks IsUserAdmin's cache as not yet worked out; it differs from both answers, 0 and 1.
constexpr int kNotYet = 99;

std::optional<std::string> ReadSetting(std::string_view section, std::string_view key,
                                       const char* iniFile) {
  // A non-empty iniFile takes precedence; the profile is read only when it is null or empty, and
  // without a settings folder the setting counts as missing, so the caller's default applies.
  if (iniFile && iniFile[0] != '\0') {
    std::optional<std::string> value = platform::ReadIniValue(iniFile, section, key);
    if (value && value->size() > kIniValueMax) value->resize(kIniValueMax);
    return value;
  }
  const std::string profile = GetProfilePath();
  if (profile.empty()) return std::nullopt;
  return platform::ReadIniValue(profile, section, key);
}

// A setting's text read as atoi reads it, but a number beyond an int is the
// nearest int rather than whatever its low bits make.
int IntOfSetting(const std::string& text) {
  // strtoll stops at the first non-digit, giving 12 for "12abc" and 0 for empty text; "3000000000"
  // is clamped to 2147483647.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// <application data>/Tavilo Software/Common with both folders created;
// empty while the application-data folder cannot be found.
std::string ComposeCommonFolder() {
  const std::string appData = platform::GetUserDataFolder();
  if (appData.empty()) return {};
  const std::string common = appData + "/" + kProfileCompany + "/Common";
  platform::CreateFolderTree(common);
  return common;
}

}  // namespace

std::string GetProfilePath() {
  const std::string config = platform::GetConfigFolder();
  if (config.empty()) return {};
  const std::string folder = config + "/" + kProfileCompany;
  // Only the company folder is created; the INI file itself is left to the writer.
  platform::CreateFolder(folder);
  return folder + "/" + kProfileName + ".ini";
}

std::string GetProfileStringEx(std::string_view section, std::string_view key,
                               std::string_view defaultText, const char* iniFile) {
  std::optional<std::string> value = ReadSetting(section, key, iniFile);
  return value ? *value : std::string(defaultText);
}

int GetProfileIntEx(std::string_view section, std::string_view key, int defaultValue,
                    const char* iniFile) {
  // The default travels as text, so a missing value and a stored one take the same conversion.
  return IntOfSetting(GetProfileStringEx(section, key, std::to_string(defaultValue), iniFile));
}

std::vector<int> GetProfileIntsEx(std::string_view section,
                                  const std::vector<ProfileIntSetting>& settings) {
  std::vector<std::string_view> keys;
  for (const ProfileIntSetting& setting : settings) keys.push_back(setting.key);
  const std::string profile = GetProfilePath();
  std::vector<std::optional<std::string>> values(keys.size());
  // One batch read of the profile; without a profile every slot stays empty and each setting falls
  // back to its own default.
  if (!profile.empty()) values = platform::ReadIniValues(profile, section, keys);
  std::vector<int> ints;
  for (std::size_t i = 0; i < settings.size(); ++i)
    ints.push_back(values[i] ? IntOfSetting(*values[i]) : settings[i].defaultValue);
  return ints;
}

int WriteProfileStringEx(std::string_view section, std::string_view key, std::string_view value) {
  const std::string profile = GetProfilePath();
  return !profile.empty() && platform::WriteIniValue(profile, section, key, value) ? 1 : 0;
}

void IncrementCounter(std::string_view key) {
  // A missing counter reads as 0, so the first call stores 1.
  const int count = GetProfileIntEx("GENERAL", key, 0);
  WriteProfileStringEx("GENERAL", key, std::to_string(count + 1));
}

std::string FolderPartOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileNamePartOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetProgramPath() { return platform::GetExecutablePath(); }
std::string GetProgramFolder() { return FolderPartOf(GetProgramPath()); }
std::string GetProgramFileName() { return FileNamePartOf(GetProgramPath()); }

std::string GetCommonFolder() {
  static std::string cache;  // retried while it stays empty
  if (cache.empty()) cache = ComposeCommonFolder();
  return cache;
}

std::string GetPrinterDataPath() {
  static std::string cache;
  // The folder is composed here, not taken from GetCommonFolder's cache, and a failed lookup is
  // retried on later calls.
  if (cache.empty()) {
    const std::string common = ComposeCommonFolder();
    if (!common.empty()) cache = common + "/printer.dat";
  }
  return cache;
}

std::string GetTempBaseName() {
  const std::string suffix = ".tmp";
  platform::TempFile file(platform::GetTempFolder(), "tvl", suffix);
  if (!file.IsOpen()) return {};
  const std::string& path = file.Path();
  return path.substr(0, path.size() - suffix.size());  // the file goes with the object
}

// Linux has no rich-edit control to miss: the plain edit class, and nothing
// for the log.
const char* GetRichEditClass() { return "Edit"; }

char NibbleToHex(unsigned char value) {
  // Values 0 to 9 map to '0' to '9' and 10 to 15 to 'A' to 'F' (10 + 55 = 65, 'A'); UrlEncode
  // passes only values below 16.
  return static_cast<char>(value < 10 ? '0' + value : value + 55);
}

std::string UrlEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Letters and digits pass unchanged, any white space becomes '+', and every other byte becomes
    // %XX in capital hex, so "a/b c" yields "a%2Fb+c".
    if (std::isalnum(byte)) {
      encoded += c;
    } else if (std::isspace(byte)) {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += NibbleToHex(static_cast<unsigned char>(byte >> 4));
      encoded += NibbleToHex(static_cast<unsigned char>(byte & 0x0F));
    }
  }
  return encoded;
}

std::string UrlEncodeW(std::u16string_view text) { return UrlEncode(Utf16ToUtf8(text)); }

int FileExists(const std::string& name) { return platform::PathExists(name) ? 1 : 0; }

int IsEscapePressed() { return 0; }

int IsInternetConnected() { return platform::IsNetworkConnected() ? 1 : 0; }

int IsUserAdmin() {
  static int state = kNotYet;
  // Asked once per module; later calls return the stored 0 or 1.
  if (state == kNotYet) state = platform::IsAdministrator() ? 1 : 0;
  return state;
}

}  // namespace tvl
