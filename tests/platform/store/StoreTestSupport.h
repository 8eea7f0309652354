#pragma once

#include <stdlib.h>
#include <sys/mount.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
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

// A mount made for one test and undone at its end: a small tmpfs, or a read-only bind of a file or
// directory onto itself. `ok` is false (with the reason in `error`) where mounting is not allowed.
struct TestMount {
  static TestMount Tmpfs(const std::filesystem::path& dir, const std::string& size) {
    TestMount m;
    m.target = dir;
    const std::string options = "size=" + size + ",mode=0700";
    m.ok = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!m.ok) m.error = std::strerror(errno);
    return m;
  }
  static TestMount ReadOnly(const std::filesystem::path& path) {
    TestMount m;
    m.target = path;
    m.ok = ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (m.ok && ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) != 0) {
      m.error = std::strerror(errno);
      ::umount(path.c_str());
      m.ok = false;
    } else if (!m.ok) {
      m.error = std::strerror(errno);
    }
    return m;
  }
  TestMount() = default;
  TestMount(TestMount&& o) noexcept : ok(o.ok), error(o.error), target(o.target) { o.ok = false; }
  TestMount& operator=(TestMount&&) = delete;
  ~TestMount() { Undo(); }
  void Undo() {
    if (ok) ::umount2(target.c_str(), MNT_DETACH);
    ok = false;
  }

  bool ok = false;
  std::string error;
  std::filesystem::path target;
};

}  // namespace bs::testing
