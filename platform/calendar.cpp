#include "platform/calendar.h"

#include <climits>
#include <ctime>

namespace tvl::platform {
namespace {

// 3000-12-31 23:59:59 UTC: time values end there, as they start in 1970;
// a later date is refused like an earlier one.
constexpr std::int64_t kLastSecond = 32535215999;

}  // namespace

std::optional<std::int64_t> LocalTimeToSeconds(int year, int month, int day, int hour, int minute,
                                               int second) {
  // tm counts years from 1900; a year too far below that cannot be held.
  if (year < INT_MIN + 1900) return std::nullopt;
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&fields);
  // -1 is also one second before 1970, which is refused all the same.
  if (seconds < 0 || seconds > kLastSecond) return std::nullopt;
  return static_cast<std::int64_t>(seconds);
}

}  // namespace tvl::platform
