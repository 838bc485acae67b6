/*
 * Formats the current local date and time as two fixed-width strings.
 */
#include "platform/local_time.h"

#include <cstdio>
#include <ctime>

namespace tvl::platform {

LocalStamp GetLocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  char time[16];
  // Each field is taken modulo 100, so every field fits two digits and the 16-byte buffers
  // suffice; tm_year counts from 1900, so this gives its last two digits.
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", (local.tm_mon + 1) % 100, local.tm_mday % 100,
                local.tm_year % 100);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour % 100, local.tm_min % 100,
                local.tm_sec % 100);
  return {date, time};
}

}  // namespace tvl::platform
