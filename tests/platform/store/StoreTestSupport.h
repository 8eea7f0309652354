#pragma once

#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"
#include "support/TempDir.h"

namespace bs::testing {

using ::bs::TempDir;

// Collects every log line written while it lives.
struct LogCapture {
  LogCapture() {
    previous = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink(std::move(previous)); }
  std::vector<std::string> lines;
  Log::Sink previous;
};

// Equality that tells NaN from NaN-free values and -0 from +0, as a store must keep them.
inline bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
  }
  return a == b;
}

inline std::string Show(const PrefValue& v) {
  return std::string(PrefTypeName(TypeOf(v))) + " " + PrefValueText(v);
}

}  // namespace bs::testing
