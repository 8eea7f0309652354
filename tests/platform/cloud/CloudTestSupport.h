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

namespace bs::testing {

// A fresh directory, removed with everything in it at the end of the test.
struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bs-cloud-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  void Write(std::string_view name, std::string_view text) const {
    std::ofstream(path / name, std::ios::binary) << text;
  }
  std::vector<std::string> Lines(std::string_view name) const {
    std::ifstream file(path / name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path path;
};

// Collects every log line written while it lives.
struct LogCapture {
  LogCapture() {
    previous = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink(std::move(previous)); }
  std::vector<std::string> lines;
  Log::Sink previous;
};

}  // namespace bs::testing
