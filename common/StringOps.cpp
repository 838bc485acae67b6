#include "common/StringOps.h"

#include <climits>

#include "platform/ansi_case.h"
#include "platform/calendar.h"
#include "platform/session.h"

namespace tvl {
namespace {

struct WideRule {
  std::u16string_view iso;
  std::u16string_view iast;
};

// Applied in this order, each to the result of the rules before it: the long
// vocalic r and l come before the short ones they begin with.
constexpr WideRule kIsoToIastWide[] = {
    {u"\u0113",             u"\u0065"},  // ē -> e
    {u"\u014D",             u"\u006F"},  // ō -> o
    {u"\u1E41",             u"\u1E43"},  // ṁ -> ṃ
    {u"\u0072\u0325\u0304", u"\u1E5D"},  // r̥̄ -> ṝ
    {u"\u0072\u0325",       u"\u1E5B"},  // r̥ -> ṛ
    {u"\u006C\u0325\u0304", u"\u1E39"},  // l̥̄ -> ḹ
    {u"\u006C\u0325",       u"\u1E37"},  // l̥ -> ḷ
};

struct ByteRule {
  unsigned char iso;
  unsigned char iast;
};

// One byte for another; no rule's output is a later rule's input.
constexpr ByteRule kIsoToIastAnsi[] = {
    {0xA3, 0x65},  // ē -> e
    {0xB5, 0x6F},  // ō -> o
    {0xAF, 0xAE},  // ṁ -> ṃ
    {0xBB, 0xB8},  // r̥ -> ṛ
    {0xBC, 0xB9},  // r̥̄ -> ṝ
    {0xAB, 0xA9},  // l̥ -> ḷ
    {0xAC, 0xD8},  // l̥̄ -> ḹ
};

// Every non-overlapping occurrence, scanning from the start.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  for (std::size_t at = text.find(from); at != std::u16string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

bool InsertUnique(StringArray& array, const std::string& text, StringArray::iterator where) {
  for (const std::string& element : array)
    if (element == text) return false;
  array.insert(where, text);
  return true;
}

// Decimal value of the text's start as the C runtime's atoi reads it
// (leading white space, a sign, digits), held to the range of int.
int LeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

// Takes the text before the first "-" as a number, when there is a "-" and
// that text is not empty; the text keeps what follows the "-".
void TakeDateField(std::string& text, int& field) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return;
  if (dash > 0) field = LeadingInt(std::string_view(text).substr(0, dash));
  text.erase(0, dash + 1);
}

// Checked before the calendar conversion, which would roll a month 13 or a
// day 0 over into a valid date. The local midnight of any day before 1970
// lies before the start of time values, so those years go too.
bool IsDateInRange(int year, int month, int day) {
  return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

TimeValue FallbackDate() { return platform::LocalTimeToSeconds(2000, 1, 1, 0, 0, 0).value_or(0); }

// The window that the last ActivateRunningWindow found.
WindowHandle g_foundWindow = nullptr;

constexpr std::size_t kWindowTitleMax = 511;

}  // namespace

int SwapIfGreater(StringArray& array, int i) {
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= array.size()) return 0;
  std::string& first = array[static_cast<std::size_t>(i)];
  std::string& second = array[static_cast<std::size_t>(i) + 1];
  if (platform::CompareNoCase1252(first, second) <= 0) return 0;
  first.swap(second);
  return 1;
}

int AddUniqueFront(StringArray& array, const std::string& text) {
  return InsertUnique(array, text, array.begin()) ? 1 : 0;
}

int AddUniqueBack(StringArray& array, const std::string& text) {
  return InsertUnique(array, text, array.end()) ? 1 : 0;
}

std::string PopFront(StringArray& array) {
  if (array.empty()) return {};
  std::string first = std::move(array.front());
  array.erase(array.begin());
  return first;
}

std::string PopBack(StringArray& array) {
  if (array.empty()) return {};
  std::string last = std::move(array.back());
  array.pop_back();
  return last;
}

void SortStringArray(StringArray& array) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < array.size(); ++i)
      if (SwapIfGreater(array, static_cast<int>(i))) swapped = true;
  }
}

void SplitString(StringArray& array, std::string text, char separator) {
  array.clear();
  std::string_view rest(text);
  for (std::size_t at = rest.find(separator); at != std::string_view::npos;
       at = rest.find(separator)) {
    if (at > 0) array.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  if (!rest.empty()) array.emplace_back(rest);
}

std::u16string IsoToIastW(const char16_t* text) {
  std::u16string result = text ? text : u"";
  for (const WideRule& rule : kIsoToIastWide) ReplaceAll(result, rule.iso, rule.iast);
  return result;
}

std::string IsoToIastAnsi(const char* text) {
  std::string result = text ? text : "";
  for (const ByteRule& rule : kIsoToIastAnsi) {
    for (char& c : result)
      if (static_cast<unsigned char>(c) == rule.iso) c = static_cast<char>(rule.iast);
  }
  return result;
}

TimeValue ParseDate(std::string text) {
  if (text.empty()) return FallbackDate();
  int year = 0;
  int month = 0;
  int day = 0;
  TakeDateField(text, year);
  TakeDateField(text, month);
  if (!text.empty()) day = LeadingInt(text);
  if (!IsDateInRange(year, month, day)) return FallbackDate();
  const auto midnight = platform::LocalTimeToSeconds(year, month, day, 0, 0, 0);
  return midnight ? *midnight : FallbackDate();
}

WindowHandle ActivateRunningWindow(std::string /*text*/) {
  // Without a window system there is no window to visit.
  g_foundWindow = nullptr;
  return g_foundWindow;
}

int FindWindowEnumProc(WindowHandle window, const std::string& title, const std::string& text) {
  const std::string_view shown = std::string_view(title).substr(0, kWindowTitleMax);
  if (shown.find("Tavilo") == std::string_view::npos || shown.find(text) == std::string_view::npos)
    return 1;
  g_foundWindow = window;  // there is no front to bring it to
  return 0;
}

void GetSessionInfoString(int infoClass, std::string& info) {
  const std::optional<std::string> text =
      infoClass == kSessionInfoUserName ? platform::EffectiveUserName() : std::nullopt;
  info = text.value_or("error");
}

void GetSessionInfoInt(int infoClass, int* info) {
  if (!info) return;
  const std::optional<int> number =
      infoClass == kSessionInfoSessionId ? platform::SessionId() : std::nullopt;
  *info = number.value_or(-1);
}

}  // namespace tvl
