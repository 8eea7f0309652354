#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/reward/CashRewardService.h"

namespace bs {

// Which SDL renderer draws the window: auto picks the accelerated (GL) one when the machine has a
// graphics device and SDL's software renderer when it has none.
enum class RendererChoice { Auto, Accelerated, Software };

// What the command line (or, for a flag that is absent, its environment variable) asks for.
struct AppOptions {
  bool headless = false;
  std::string script;
  std::string screenshot;
  // The scene template under Prefabs/ that the run starts with.
  static constexpr const char* kGameScene = "Game";
  std::string scene = kGameScene;
  std::optional<double> after;  // seconds of game time
  std::filesystem::path dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<LocalDateTime> now;  // local wall-clock time to start at
  bool verbose = false;
  bool help = false;

  // The built-in ad simulator: share of requests that find an advert (0..1), length of a
  // rewarded video and the delay of the install's attribution (seconds of game time).
  double adFill = 1.0;
  double adVideoSeconds = 5.0;
  double adAttributionDelay = 1.0;
  // What the built-in cash-reward service reports, and the file its currencies and rules come
  // from (empty: assets/config/CashRewardService.json).
  RewardServiceSetting rewardService = RewardServiceSetting::Open;
  std::filesystem::path rewardData;
  // Whether the built-in cloud service (analytics, remote values, push) says it can be used.
  bool cloudAvailable = true;
  // The game's store page; empty: the built-in address. Only http, https and market links.
  std::string storeUrl;
  // The bitcoin price service (http or https); empty: the built-in stand-in.
  std::string priceUrl;
  // Developer mode: the game screen gets the entrance to the test panel, which hands out rewards
  // and shifts the game's date. Never on in a player's run.
  bool developer = false;
  // Writes every input of the run to this file as an automation script that replays it.
  std::filesystem::path record;
  // Write the data directory's save to this file, or import this save file into it, and exit.
  std::filesystem::path exportSave;
  std::filesystem::path importSave;
  // The window closes right after its first frame is presented (start-up measurements).
  bool quitAfterFirstFrame = false;
  RendererChoice renderer = RendererChoice::Auto;
};

// The flags of a run that change the game other than its seed and start (scene, ads, services),
// as command-line text with a leading space each: how a recording says to replay it.
std::string GameFlagsText(const AppOptions& options);

// Looks up an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;
EnvLookup ProcessEnv();

// Parses the flags; on a bad flag or value fills `error` and returns nothing.
// The data directory defaults to $XDG_DATA_HOME/billstack, else ~/.local/share/billstack.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args,
                                          const EnvLookup& env, std::string& error);

// The usage text printed by --help and after a flag error.
std::string AppUsage();

}  // namespace bs
