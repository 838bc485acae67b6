#pragma once
// What the current login session can say about itself. Classes carry the
// numbers of the Windows session query; Linux answers only those below, and
// every other class fails.
#include <optional>
#include <string>

namespace tvl::platform {

inline constexpr int kSessionInfoSessionId = 4;  // a number
inline constexpr int kSessionInfoUserName = 5;   // a text

std::optional<std::string> QuerySessionText(int infoClass);
std::optional<int> QuerySessionNumber(int infoClass);

}  // namespace tvl::platform
