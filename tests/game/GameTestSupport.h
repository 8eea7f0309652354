#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/RewardAdHook.h"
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

// How the scripted rewarded video of a test ends.
enum class Ad { Success, Skip, NoAd };

// Answers every rewarded request of the game at once as `ad` says at that moment, counting the
// requests in `requests`; both live in the test. RewardAdHook::Set(nullptr) takes it back.
inline void AnswerRewardAds(const Ad& ad, int& requests) {
  RewardAdHook::Set([&ad, &requests](std::string_view, std::string_view,
                                     RewardAdHook::Callback success, RewardAdHook::Callback skip,
                                     RewardAdHook::Callback noAd) {
    ++requests;
    RewardAdHook::Callback& answer = ad == Ad::Success ? success : ad == Ad::Skip ? skip : noAd;
    if (answer) answer();
  });
}

}  // namespace bs::gametest
