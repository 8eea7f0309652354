#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace bs {

// A fresh directory for one test, removed with everything in it at the end.
struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bs-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }

  // Writes a file under the directory, making the folders it needs.
  void Write(const std::filesystem::path& relative, std::string_view text) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative, std::ios::binary) << text;
  }
  // The lines of a file under the directory; none when it does not exist.
  std::vector<std::string> Lines(const std::filesystem::path& relative) const {
    std::ifstream file(path / relative, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path path;
};

}  // namespace bs
