/*
 * Translates between command-line flags and SimOptions, in both directions. ParseSimOptions starts
 * from the defaults, walks the arguments once and stops at the first bad one; RunArguments writes
 * the options of a single run back as flags that the parser reads to the same values. The words
 * for each choice therefore stand in the parser, in RunArguments or StrategyName, and in the usage
 * text, and have to be changed together.
 */
#include "sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace bs {
namespace {

// Accepts a number only when it makes up the whole text: "3x", " 3" and an empty text are refused.
// std::from_chars also reads "inf" and "nan", hence the last test. For "3x" the 3 is already
// stored in out when false is returned, so a caller must drop the value on failure, as
// ParseSimOptions does by returning nothing.
bool ParseNumber(std::string_view text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
         std::isfinite(out);
}

// Works for signed and unsigned types alike. A number too large for T fails instead of wrapping
// around, and for an unsigned T such as the seed "-1" is refused, because from_chars takes a minus
// sign for signed types only.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The shortest text that ParseNumber reads back as exactly the same double, so a run repeated from
// RunArguments gets the same rates and hours.
std::string FormatNumber(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

const char* StrategyName(SimOptions::Strategy strategy) {
  switch (strategy) {
    case SimOptions::Strategy::Cheapest:
      return "cheapest";
    case SimOptions::Strategy::BestRatio:
      return "best-ratio";
    case SimOptions::Strategy::Idle:
      return "idle";
  }
  return "cheapest";
}

// Takes both "--hours 2" and "--hours=2". A flag given twice keeps its last value. Help does not
// end the parsing, so a bad argument after it is still an error.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  SimOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    // Splits at the first equals sign only, so a value may hold further ones: "--out=a=b" names
    // the folder a=b.
    if (size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    // Refuses a switch written with a value, such as "--quiet=1", instead of silently ignoring the
    // value.
    auto flagOnly = [&]() {
      if (hasValue) error = name + ": takes no value";
      return !hasValue;
    };
    // Uses the part after the equals sign if there was one, even when it is empty, and otherwise
    // the next argument. In that case it moves the loop's own index forward, so the value is not
    // parsed again as a flag. Call it once per flag.
    auto takeValue = [&]() {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        error = name + ": expected a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    // Returns std::nullopt so that a branch can report and leave in one statement. It quotes
    // value, so takeValue has to come first.
    auto bad = [&](std::string_view want) {
      error = name + ": " + std::string(want) + ", not \"" + value + "\"";
      return std::nullopt;
    };
    if (name == "--help") {
      if (!flagOnly()) return std::nullopt;
      o.help = true;
    } else if (name == "--quiet") {
      if (!flagOnly()) return std::nullopt;
      o.quiet = true;
    } else if (name == "--progress-lines") {
      if (!flagOnly()) return std::nullopt;
      o.progressLines = true;
    } else if (name == "--strategy") {
      if (!takeValue()) return std::nullopt;
      if (value == "cheapest")
        o.strategy = SimOptions::Strategy::Cheapest;
      else if (value == "best-ratio")
        o.strategy = SimOptions::Strategy::BestRatio;
      else if (value == "idle")
        o.strategy = SimOptions::Strategy::Idle;
      else
        return bad("expected cheapest, best-ratio or idle");
    } else if (name == "--safe-box") {
      if (!takeValue()) return std::nullopt;
      if (value != "ignore" && value != "use") return bad("expected ignore or use");
      o.useSafeBox = value == "use";
    } else if (name == "--swipes-per-second") {
      if (!takeValue()) return std::nullopt;
      // The range test runs on the parsed number, and the message repeats the limit as text, so it
      // has to follow kMaxSwipesPerSecond. The limit is 60 frames a second divided by 3 frames a
      // swipe, which is 20.
      if (!ParseNumber(value, o.swipesPerSecond) || o.swipesPerSecond < 0 ||
          o.swipesPerSecond > SimOptions::kMaxSwipesPerSecond)
        return bad("expected a number from 0 to 20");
    } else if (name == "--ads") {
      if (!takeValue()) return std::nullopt;
      if (value != "accept" && value != "decline") return bad("expected accept or decline");
      o.acceptAds = value == "accept";
    } else if (name == "--reward-service") {
      if (!takeValue()) return std::nullopt;
      if (value != "open" && value != "closed") return bad("expected open or closed");
      // The test above lets just two words through, and the dereference relies on
      // ParseRewardServiceSetting knowing both.
      o.rewardService = *ParseRewardServiceSetting(value);
    } else if (name == "--hours") {
      if (!takeValue()) return std::nullopt;
      // A year of simulated time is far beyond any question a run answers.
      if (!ParseNumber(value, o.hours) || o.hours <= 0 || o.hours > 24 * 365)
        return bad("expected hours above 0 (at most 8760)");
    } else if (name == "--seed") {
      if (!takeValue()) return std::nullopt;
      // The seed has the full 64-bit range, so there is no further limit to test.
      if (!ParseWhole(value, o.seed)) return bad("expected a whole number >= 0");
    } else if (name == "--now") {
      if (!takeValue()) return std::nullopt;
      std::optional<LocalDateTime> now = ParseDateTime(value);
      if (!now) return bad("expected \"YYYY-MM-DD HH:MM:SS\"");
      o.now = *now;
    } else if (name == "--runs") {
      if (!takeValue()) return std::nullopt;
      // "300" parses but is above the limit, while "99999999999" already fails in ParseWhole
      // because it does not fit an int. The 256 in the message has to follow kMaxRuns.
      if (!ParseWhole(value, o.runs) || o.runs < 1 || o.runs > SimOptions::kMaxRuns)
        return bad("expected a whole number from 1 to 256");
    } else if (name == "--out") {
      if (!takeValue()) return std::nullopt;
      if (value.empty()) return bad("expected a folder");
      o.out = value;
    } else if (name == "--write-script") {
      if (!takeValue()) return std::nullopt;
      // An empty path means that no script is wanted, so "--write-script=" would otherwise be
      // accepted and do nothing.
      if (value.empty()) return bad("expected a file");
      o.writeScript = value;
    } else {
      // No value has been taken on this path, so args[i] is still the argument as typed, including
      // any part after an equals sign.
      error = "unknown option \"" + args[i] + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop because the two flags may come in either order. Giving --runs 1
  // together with a script is allowed.
  if (o.runs > 1 && !o.writeScript.empty()) {
    error = "--write-script: one run's inputs only (not with --runs)";
    return std::nullopt;
  }
  return o;
}

// Lists every input of a run, defaults included, so the result does not depend on what the
// defaults are later. Flag and value are separate elements without shell quoting; WriteReport adds
// quotes for display. A new option that affects how a run plays has to be added here too, or the
// command in the summary would describe a different run.
std::vector<std::string> RunArguments(const SimOptions& o) {
  return {"--strategy",
          StrategyName(o.strategy),
          "--safe-box",
          o.useSafeBox ? "use" : "ignore",
          "--swipes-per-second",
          FormatNumber(o.swipesPerSecond),
          "--ads",
          o.acceptAds ? "accept" : "decline",
          "--reward-service",
          o.rewardService == RewardServiceSetting::Closed ? "closed" : "open",
          "--hours",
          FormatNumber(o.hours),
          "--seed",
          std::to_string(o.seed),
          "--now",
          FormatDateTime(o.now)};
}

// The defaults and limits are written out by hand and have to follow the initial values and
// constants in SimOptions.
std::string SimUsage() {
  return R"(Usage: billstack-sim [options]
Plays the game (the same scene, catalogues, store and services as billstack --headless) with a
bot, as fast as the CPU allows, and writes a report folder (see docs/simulator.md).
  --strategy cheapest|best-ratio|idle
                        what the bot buys: the cheapest affordable business or financial level,
                        the affordable one with the best gain per price, or nothing (default
                        cheapest)
  --safe-box ignore|use ignore: never touch the safe box (default); use: collect it when full
                        and buy treasures by the same strategy
  --swipes-per-second R manual swipes a second, 0 to 20 (default 3; 0: no swiping)
  --ads accept|decline  the boosts, the safe box doubling and the reward popups' ad offers:
                        watch the videos, or close every offer as a declining player does
                        (default decline)
  --reward-service open|closed
                        the cash-reward service opens (the reward layer and its popups) or not
                        (default open)
  --hours H             simulated hours (default 1)
  --seed N              seed of the game's random numbers (default 1); run k of --runs uses N+k
  --now "YYYY-MM-DD HH:MM:SS"  local time the run starts at (default 2025-01-06 10:00:00)
  --runs K              K runs (seeds N .. N+K-1) on all cores at once, each in OUT/run-k, and
                        their median and spread in OUT/summary.md (default 1)
  --out DIR             the report folder (default sim-report): timeline.csv, events.csv,
                        summary.md, plots as PNG and SVG; DIR/data holds the run's store
  --write-script FILE   also write the bot's inputs as an automation script that
                        billstack --headless replays (one run only)
  --quiet               no progress bar on stderr
  --help                this text
)";
}

}  // namespace bs
