#pragma once
#include <string>

namespace tvl::platform {

struct LocalStamp {
  std::string date;  // MM/DD/YY
  std::string time;  // HH:MM:SS, 24-hour clock
};

LocalStamp GetLocalStamp();

}  // namespace tvl::platform
