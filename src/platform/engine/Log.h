#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bs {

enum class LogLevel { Info, Warning, Error };

// The diagnostic sink. It discards by default; developers route it to stderr (--verbose) and
// tests capture it to check that a fallback was reported.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Returns the sink that was in place, so a caller can restore it.
  static Sink SetSink(Sink sink);
  static Sink StderrSink();
};

// Replaces "{0}", "{1}", ... in a message template with the given arguments.
std::string FormatIndexed(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace bs
