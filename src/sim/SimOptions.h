#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/reward/CashRewardService.h"

namespace bs {

// What the economy simulator is asked to play.
struct SimOptions {
  enum class Strategy { Cheapest, BestRatio, Idle };

  Strategy strategy = Strategy::Cheapest;
  bool useSafeBox = false;
  // Manual swipes a second; 0: the bot never swipes. At most kMaxSwipesPerSecond.
  double swipesPerSecond = 3;
  bool acceptAds = false;
  RewardServiceSetting rewardService = RewardServiceSetting::Open;
  double hours = 1;
  std::uint64_t seed = 1;
  // The local wall-clock time the run starts at: a fixed day by default, so a run is the same
  // whenever it is made.
  LocalDateTime now{2025, 1, 6, 10, 0, 0};
  int runs = 1;
  std::filesystem::path out = "sim-report";
  bool quiet = false;
  // Where the bot's inputs go as an automation script (empty: nowhere).
  std::filesystem::path writeScript;
  // A child of --runs: progress as "progress SECONDS" lines on stdout instead of a bar.
  bool progressLines = false;
  bool help = false;

  // A swipe takes three frames (press, drag, release) of 1/60 s.
  static constexpr double kMaxSwipesPerSecond = 20;
  static constexpr int kMaxRuns = 256;
};

const char* StrategyName(SimOptions::Strategy strategy);

// Parses the flags; on a bad flag or value fills `error` and returns nothing.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);

// The flags that make one run of `options` again (without --runs, --out and the progress
// switches), for the report and for the children of --runs.
std::vector<std::string> RunArguments(const SimOptions& options);

std::string SimUsage();

}  // namespace bs
