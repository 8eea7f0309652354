#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs::gametest {

// Collects the warning lines written while it lives.
struct WarningLog {
  WarningLog() {
    previous = Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) lines.emplace_back(line);
    });
  }
  ~WarningLog() { Log::SetSink(std::move(previous)); }
  std::vector<std::string> lines;
  Log::Sink previous;
};

// A fresh in-memory preference store for one test; the previous store comes back afterwards.
struct MemoryPrefs {
  MemoryPrefs() : previous(SetPrefs(std::make_unique<MemoryPreferenceStore>())) {}
  ~MemoryPrefs() { SetPrefs(std::move(previous)); }
  std::unique_ptr<PreferenceStore> previous;
};

}  // namespace bs::gametest
