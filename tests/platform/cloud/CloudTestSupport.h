/*
 * Lets a test read the log: LogCapture puts its own sink in place and restores the previous one
 * when it ends, so nested captures must end in reverse order.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace bs::testing {

using ::bs::TempDir;

// Collects every log line written while it lives.
struct LogCapture {
  LogCapture() {
    // The sink points back at this object, so a capture must stay where it was built.
    previous = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink(std::move(previous)); }
  std::vector<std::string> lines;
  Log::Sink previous;
};

}  // namespace bs::testing
