#pragma once
// Why a service call failed: its result code and the message for the user.
#include <string>

#include "tvl_util/tvl_util.h"

namespace tvl::util {

struct Failure {
  int code = TVL_UTIL_OK;
  std::string message;

  explicit operator bool() const { return code != TVL_UTIL_OK; }
  void Set(int newCode, std::string text) {
    if (code != TVL_UTIL_OK) return;  // the first failure is the one to report
    code = newCode;
    message = std::move(text);
  }
};

}  // namespace tvl::util
