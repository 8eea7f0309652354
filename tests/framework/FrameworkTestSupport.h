#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs::testing {

// Collects every log line written while it lives.
struct FrameworkLog {
  FrameworkLog() {
    previous = Log::SetSink([this](LogLevel level, std::string_view line) {
      entries.push_back({level, std::string(line)});
    });
  }
  ~FrameworkLog() { Log::SetSink(std::move(previous)); }
  std::vector<std::string> Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
      if (e.level == level) out.push_back(e.line);
    }
    return out;
  }
  struct Entry {
    LogLevel level;
    std::string line;
  };
  std::vector<Entry> entries;
  Log::Sink previous;
};

// A fresh in-memory preference store for one test; the previous store comes back afterwards.
struct ScopedMemoryPrefs {
  ScopedMemoryPrefs() : previous(SetPrefs(std::make_unique<MemoryPreferenceStore>())) {}
  ~ScopedMemoryPrefs() { SetPrefs(std::move(previous)); }
  std::unique_ptr<PreferenceStore> previous;
};

// A minimal listener owner: what a component is to the buses.
class Owner {
 public:
  LifetimeRef Life() const { return life_.Ref(); }
  void End() { life_.End(); }

 private:
  Lifetime life_;
};

}  // namespace bs::testing
