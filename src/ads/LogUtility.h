#pragma once

#include <string_view>

namespace bs {

// Diagnostic lines of the ad and service code. They go to the game's log, whose sink discards
// them unless a developer asked for them (--verbose sends them to stderr).
class LogUtility {
 public:
  static LogUtility instance;

  void Log(std::string_view text);
  void LogError(std::string_view text);
};

}  // namespace bs
