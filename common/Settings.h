#pragma once
// Settings, program paths, the product's folders and small system queries,
// shared by every deliverable. None of them throws.
//
// The settings profile of every module is one INI file,
// $XDG_CONFIG_HOME (else ~/.config) "/Tavilo Software/Settings.ini", with one
// section per settings subkey named by its whole text, for example
// [TAVILO\EXPORT_OPTIONS\BRAILLE].
#include <string>
#include <string_view>
#include <vector>

namespace tvl {

inline constexpr const char* kProfileCompany = "Tavilo Software";
inline constexpr const char* kProfileName = "Settings";

// The profile's file; empty when there is no settings folder.
std::string GetProfilePath();

// A setting as text: from the INI file named by iniFile, or from the profile
// when iniFile is null or empty. A missing value gives the default; a value
// read from an INI file is cut to 511 characters.
std::string GetProfileStringEx(std::string_view section, std::string_view key,
                               std::string_view defaultText, const char* iniFile = nullptr);
// A setting read as text and converted like atoi: a missing value gives the
// default, an empty or non-numeric one 0, "12abc" 12; a number beyond an
// int gives the int nearest to it.
int GetProfileIntEx(std::string_view section, std::string_view key, int defaultValue,
                    const char* iniFile = nullptr);
// Several int settings of one section of the profile, each read as
// GetProfileIntEx reads it, from one reading of the file.
struct ProfileIntSetting {
  std::string_view key;
  int defaultValue;
};
std::vector<int> GetProfileIntsEx(std::string_view section,
                                  const std::vector<ProfileIntSetting>& settings);
// Stores a setting in the profile; nonzero on success.
int WriteProfileStringEx(std::string_view section, std::string_view key, std::string_view value);
// Adds 1 to the counter under the key in section "GENERAL".
void IncrementCounter(std::string_view key);

// The running program's executable, its folder (up to the last '/') and its
// file name (after the last '/').
std::string GetProgramPath();
std::string GetProgramFolder();
std::string GetProgramFileName();
// The parts of a path that the two functions above take.
std::string FolderPartOf(const std::string& path);
std::string FileNamePartOf(const std::string& path);

// <application data>/Tavilo Software/Common, created on the first call;
// empty while the application-data folder cannot be found.
std::string GetCommonFolder();
// <common folder>/printer.dat; the file is neither created nor opened.
std::string GetPrinterDataPath();
// A path in the temporary folder whose last part starts with "tvl", unique
// when made and without extension; no file of that name is left behind.
std::string GetTempBaseName();

// There is no rich-edit control on Linux: the plain class "Edit", and no
// trace in the log.
const char* GetRichEditClass();

std::string UrlEncode(std::string_view text);
// The UTF-16 text as UTF-8 (the 8-bit encoding of Linux), then UrlEncode.
std::string UrlEncodeW(std::u16string_view text);
char NibbleToHex(unsigned char value);

// 1 when anything exists under the name, a folder too; 0 for an empty name.
int FileExists(const std::string& name);
// Always 0: a program without a window has no keyboard messages to look at.
int IsEscapePressed();
// 1 when a network interface other than loopback is up and has an address.
int IsInternetConnected();
// 1 for root and for members of the "sudo" or "wheel" group; worked out
// once per module.
int IsUserAdmin();

}  // namespace tvl
