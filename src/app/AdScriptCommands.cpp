/*
 * Registers two script commands that steer the built-in ad simulator. Each has a check, which
 * returns an empty text for good arguments and otherwise the reason, and an action. Both steps
 * parse the same text through the same helper, so the check and the action cannot disagree.
 */
#include "app/AdScriptCommands.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/ScriptWords.h"
#include "platform/ads/SimulatedAdSdk.h"

namespace bs {
namespace {

using ScriptWords::NextWord;
using ScriptWords::ParseNumber;
using ScriptWords::Trim;

struct RewardedArgs {
  RewardedOutcome outcome = RewardedOutcome::Reward;
  int count = 1;
};

// The COUNT is optional: "skip" gives Skip with 1 and "skip 3" gives Skip with 3, while "skip 0"
// and "skip 3 x" give nothing.
std::optional<RewardedArgs> ParseRewarded(std::string_view args) {
  RewardedArgs out;
  std::string_view word = NextWord(args);
  if (word == "reward") {
    out.outcome = RewardedOutcome::Reward;
  } else if (word == "skip") {
    out.outcome = RewardedOutcome::Skip;
  } else if (word == "noad") {
    out.outcome = RewardedOutcome::NoAd;
  } else if (word == "fail") {
    out.outcome = RewardedOutcome::Fail;
  } else {
    return std::nullopt;
  }
  std::string_view count = NextWord(args);
  // Whatever is left after the second word makes the whole line invalid.
  if (!args.empty()) return std::nullopt;
  if (!count.empty() && (!ParseNumber(count, out.count) || out.count < 1)) return std::nullopt;
  return out;
}

std::optional<bool> ParseInterstitial(std::string_view args) {
  args = Trim(args);
  if (args == "ready") return true;
  if (args == "none") return false;
  return std::nullopt;
}

// Null both when no SDK is installed and when it is another kind, so callers test the result.
SimulatedAdSdk* Simulator() { return dynamic_cast<SimulatedAdSdk*>(GetAdSdk()); }

CommandResult NoSimulator() {
  return CommandResult::Fail("this run's ad SDK is not the built-in simulator");
}

}  // namespace

void AddAdCommands(ScriptCommands& commands) {
  commands.Add(
      "ads", "ads reward|skip|noad|fail [COUNT]",
      [](std::string_view args) {
        return ParseRewarded(args) ? "" : "expected reward, skip, noad or fail, then a count >= 1";
      },
      [](ScriptContext&, std::string_view args) {
        SimulatedAdSdk* sdk = Simulator();
        if (!sdk) return NoSimulator();
        // Dereferenced without a test: these arguments must have passed the check above.
        RewardedArgs a = *ParseRewarded(args);
        sdk->ScriptRewarded(a.outcome, a.count);
        return CommandResult::Ok();
      });
  commands.Add(
      "ads interstitial", "ads interstitial ready|none",
      [](std::string_view args) { return ParseInterstitial(args) ? "" : "expected ready or none"; },
      [](ScriptContext&, std::string_view args) {
        SimulatedAdSdk* sdk = Simulator();
        if (!sdk) return NoSimulator();
        sdk->ScriptInterstitial(ParseInterstitial(args));
        return CommandResult::Ok();
      });
}

}  // namespace bs
