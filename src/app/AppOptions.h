#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"

namespace bs {

// What the command line (or, for a flag that is absent, its environment variable) asks for.
struct AppOptions {
  bool headless = false;
  std::string script;
  std::string screenshot;
  // The scene template under Prefabs/ that the run starts with.
  std::string scene = "Game";
  std::optional<double> after;  // seconds of game time
  std::filesystem::path dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<LocalDateTime> now;  // local wall-clock time to start at
  bool verbose = false;
  bool help = false;
};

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
