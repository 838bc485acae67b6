#include "platform/wide_case.h"

#include <locale.h>
#include <wctype.h>

#include <array>

#include "platform/ansi_case.h"

namespace tvl::platform {
namespace {

constexpr char16_t kTableLimit = kSmallLetterTableLimit;

// A locale object of our own, so that no setlocale of the host changes the
// answer; freed when the library or program holding it unloads.
class CaseLocale {
 public:
  CaseLocale() {
    m_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!m_locale) m_locale = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
  }
  ~CaseLocale() {
    if (m_locale) freelocale(m_locale);
  }
  CaseLocale(const CaseLocale&) = delete;
  CaseLocale& operator=(const CaseLocale&) = delete;
  // Null where the C library has no UTF-8 locale.
  locale_t Get() const { return m_locale; }

 private:
  locale_t m_locale;
};

locale_t Utf8CaseLocale() {
  static const CaseLocale locale;
  return locale.Get();
}

char16_t AskLocale(char16_t unit) {
  const locale_t locale = Utf8CaseLocale();
  // Without a UTF-8 locale, the Latin letters still fold.
  if (!locale) return FoldCaseUtf16(unit);
  const wint_t lower = towlower_l(static_cast<wint_t>(unit), locale);
  return lower <= 0xFFFF ? static_cast<char16_t>(lower) : unit;
}

const std::array<char16_t, kTableLimit>& LowerTable() {
  static const auto table = [] {
    std::array<char16_t, kTableLimit> made{};
    for (char16_t unit = 0; unit < kTableLimit; ++unit) made[unit] = AskLocale(unit);
    return made;
  }();
  return table;
}

}  // namespace

const char16_t* SmallLetterTable() { return LowerTable().data(); }

char16_t LowerCaseNonAscii(char16_t unit) {
  return unit < kTableLimit ? LowerTable()[unit] : AskLocale(unit);
}

}  // namespace tvl::platform
