#pragma once
// Calendar conversion of local dates, as a time value of seconds since
// 1 January 1970 UTC.
#include <cstdint>
#include <optional>

namespace tvl::platform {

// The local time of the given fields, daylight saving as the system decides
// it. Fields past their range roll over (30 February is 2 March). Nothing
// when the time lies before 1 January 1970 or after 31 December 3000 UTC.
std::optional<std::int64_t> LocalTimeToSeconds(int year, int month, int day, int hour, int minute,
                                               int second);

}  // namespace tvl::platform
