/*
 * Sends log lines to a single process-wide sink, dropping them while none is set, and fills
 * numbered placeholders in message templates.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <utility>

namespace bs {
namespace {
// A function-local static is built on first use, so logging also works from the initialisers of
// other globals.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (auto& sink = CurrentSink()) sink(level, line);
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

Log::Sink Log::StderrSink() {
  return [](LogLevel level, std::string_view line) {
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
  };
}

// One pass over the pattern, so braces inside an argument are not expanded. Placeholders without a
// matching argument stay as written: "{1}-{0}-{2}" with a and b gives "b-a-{2}".
std::string FormatIndexed(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') { digits = false; break; }
          index = index * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        if (digits && index < args.size()) {
          out.append(*(args.begin() + index));
          i = close;
          continue;
        }
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}

}  // namespace bs
