/*
 * Turns command-line arguments and environment variables into one AppOptions, and turns the
 * game-changing part of it back into flags for a recording. ParseAppOptions finds each argument in
 * the flag table and hands its value to Apply, which checks it and stores it. A second pass does
 * the same with the variables of the flags that were absent, so the command line wins. Rules that
 * involve two options and the default data directory come last, when both sources have been read.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/native/DesktopNativePlugin.h"
#include "platform/net/HttpPriceService.h"

namespace bs {
namespace {

// Both years are allowed themselves. The error text of --now and the usage text spell them out, so
// a change here has to reach those too.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2999;

// One row of the flag table. A null env means the flag can come from the command line alone; a
// flag with takesValue false stands for "1" when written bare.
struct Flag {
  const char* name;
  const char* env;
  bool takesValue;
};

// A row here needs a branch of the same name in Apply: without it the flag is recognised, yet
// parsing fails with no error text. The variables are applied in this order, so the first bad one
// in the table is the one reported.
constexpr Flag kFlags[] = {
    {"--headless", "BILLSTACK_HEADLESS", false},
    {"--script", "BILLSTACK_SCRIPT", true},
    {"--screenshot", "BILLSTACK_SCREENSHOT", true},
    {"--scene", "BILLSTACK_SCENE", true},
    {"--after", "BILLSTACK_AFTER", true},
    {"--data-dir", "BILLSTACK_DATA_DIR", true},
    {"--seed", "BILLSTACK_SEED", true},
    {"--now", "BILLSTACK_NOW", true},
    {"--verbose", "BILLSTACK_VERBOSE", false},
    {"--ad-fill", "BILLSTACK_AD_FILL", true},
    {"--ad-video-seconds", "BILLSTACK_AD_VIDEO_SECONDS", true},
    {"--ad-attribution-delay", "BILLSTACK_AD_ATTRIBUTION_DELAY", true},
    {"--reward-service", "BILLSTACK_REWARD_SERVICE", true},
    {"--reward-data", "BILLSTACK_REWARD_DATA", true},
    {"--cloud", "BILLSTACK_CLOUD", true},
    {"--store-url", "BILLSTACK_STORE_URL", true},
    {"--price-url", "BILLSTACK_PRICE_URL", true},
    {"--developer", "BILLSTACK_DEVELOPER", false},
    {"--record", "BILLSTACK_RECORD", true},
    {"--export-save", nullptr, true},
    {"--import-save", nullptr, true},
    {"--quit-after-first-frame", "BILLSTACK_QUIT_AFTER_FIRST_FRAME", false},
    {"--renderer", "BILLSTACK_RENDERER", true},
    {"--help", nullptr, false},
};

// Case matters: "on" is accepted, "On" is not. Empty text counts as off, so a variable set to
// nothing switches its flag off. The comma in each return stores the value first and then yields
// true for "understood"; unknown text leaves out as it was.
bool ParseSwitch(std::string_view text, bool& out) {
  if (text == "1" || text == "true" || text == "yes" || text == "on") return out = true, true;
  if (text.empty() || text == "0" || text == "false" || text == "no" || text == "off")
    return out = false, true;
  return false;
}

// The number must fill the whole text, so "5s" fails. from_chars also reads "inf" and "nan", which
// is why finiteness is tested. On failure out may already hold the refused number, such as -1, so
// callers must not use it then.
bool ParseSeconds(std::string_view text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

// from_chars takes no minus sign for an unsigned type, so "-1" fails, and 18446744073709551616,
// one above the largest 64-bit value, fails as out of range instead of wrapping to 0.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A variable that is set but empty counts as unset. With neither XDG_DATA_HOME nor HOME the result
// is ./.local/share/billstack, relative to the current directory.
std::filesystem::path DefaultDataDir(const EnvLookup& env) {
  if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "billstack";
  const char* home = env("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "billstack";
}

// Applies one flag's value; fills `error` (naming where the value came from) when it is bad.
bool Apply(const Flag& flag, std::string_view value, std::string_view source, AppOptions& o,
           std::string& error) {
  std::string_view name = flag.name;
  // Returns false so that "parse || bad(...)" fills the error and fails in one expression. A fill
  // of 2 gives: --ad-fill: expected a share from 0 to 1, not "2".
  auto bad = [&](std::string_view want) {
    error = std::string(source) + ": " + std::string(want) + ", not \"" + std::string(value) + "\"";
    return false;
  };
  if (name == "--headless") return ParseSwitch(value, o.headless) || bad("expected 1 or 0");
  if (name == "--verbose") return ParseSwitch(value, o.verbose) || bad("expected 1 or 0");
  if (name == "--developer") return ParseSwitch(value, o.developer) || bad("expected 1 or 0");
  if (name == "--quit-after-first-frame")
    return ParseSwitch(value, o.quitAfterFirstFrame) || bad("expected 1 or 0");
  if (name == "--help") return o.help = true;
  // Placed after the switches, for which empty text means off. For the flags below, an empty value
  // is an error, even when it comes from an environment variable.
  if (value.empty()) return bad("expected a value");
  if (name == "--script") return o.script = value, true;
  if (name == "--renderer") {
    if (value == "auto") return o.renderer = RendererChoice::Auto, true;
    if (value == "accelerated") return o.renderer = RendererChoice::Accelerated, true;
    if (value == "software") return o.renderer = RendererChoice::Software, true;
    return bad("expected auto, accelerated or software");
  }
  if (name == "--screenshot") return o.screenshot = value, true;
  if (name == "--scene") return o.scene = value, true;
  if (name == "--record") return o.record = std::filesystem::path(value), true;
  if (name == "--export-save") return o.exportSave = std::filesystem::path(value), true;
  if (name == "--import-save") return o.importSave = std::filesystem::path(value), true;
  if (name == "--data-dir") return o.dataDir = std::filesystem::path(value), true;
  if (name == "--after") {
    // Parsed into a local because o.after is optional: it stays empty unless a good value arrives.
    double s = 0;
    if (!ParseSeconds(value, s)) return bad("expected seconds (a number >= 0)");
    o.after = s;
    return true;
  }
  if (name == "--ad-fill") {
    double f = 0;
    // ParseSeconds already refuses negative and non-finite numbers, so the upper bound is all that
    // is left to test: 0 and 1 pass, 1.5 does not.
    if (!ParseSeconds(value, f) || f > 1) return bad("expected a share from 0 to 1");
    o.adFill = f;
    return true;
  }
  if (name == "--ad-video-seconds") {
    return ParseSeconds(value, o.adVideoSeconds) || bad("expected seconds (a number >= 0)");
  }
  if (name == "--ad-attribution-delay") {
    return ParseSeconds(value, o.adAttributionDelay) || bad("expected seconds (a number >= 0)");
  }
  if (name == "--reward-service") {
    std::optional<RewardServiceSetting> setting = ParseRewardServiceSetting(value);
    if (!setting) return bad("expected open, closed, initialising, uninitialised, risk or fail");
    o.rewardService = *setting;
    return true;
  }
  if (name == "--reward-data") return o.rewardData = std::filesystem::path(value), true;
  if (name == "--cloud") {
    if (value != "available" && value != "unavailable")
      return bad("expected available or unavailable");
    o.cloudAvailable = value == "available";
    return true;
  }
  if (name == "--store-url") {
    if (!DesktopNativePlugin::IsSafeUrl(value))
      return bad("expected an http, https or market link");
    o.storeUrl = value;
    return true;
  }
  if (name == "--price-url") {
    // AppServices builds its request address with this same function and uses the built-in prices
    // when it yields nothing. Refusing such an address here keeps a mistyped one from silently
    // ending in that fallback.
    if (!HttpPriceService::RequestUrlFor(value))
      return bad("expected an http or https address without query");
    o.priceUrl = value;
    return true;
  }
  if (name == "--seed") {
    std::uint64_t s = 0;
    if (!ParseSeed(value, s)) return bad("expected a whole number >= 0");
    o.seed = s;
    return true;
  }
  if (name == "--now") {
    // The game's calendar: Unix time from its start to a year no save will outlive.
    o.now = ParseDateTime(value);
    // A date outside the range is dropped, so it takes the same error path as text that is no date
    // at all.
    if (o.now && (o.now->year < kFirstYear || o.now->year > kLastYear)) o.now.reset();
    return o.now.has_value() ||
           bad("expected \"YYYY-MM-DD HH:MM:SS\" with a year from 1970 to 2999");
  }
  return false;
}

}  // namespace

EnvLookup ProcessEnv() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

// Stops at the first problem and returns nothing, so a half-filled AppOptions never reaches the
// caller. A repeated flag overwrites the earlier one: --seed 1 --seed 2 runs with 2.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args,
                                          const EnvLookup& env, std::string& error) {
  AppOptions o;
  // Runs parallel to kFlags and marks the flags seen on the command line, whose variables the
  // second pass must skip.
  bool given[std::size(kFlags)] = {};
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view inlineValue;
    bool hasInline = false;
    // Splits at the first equals sign, so later ones stay in the value: --script=a=b.txt names the
    // file a=b.txt.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    size_t k = 0;
    while (k < std::size(kFlags) && arg != kFlags[k].name) ++k;
    if (k == std::size(kFlags)) {
      error = "unknown option \"" + args[i] + "\"";
      return std::nullopt;
    }
    const Flag& flag = kFlags[k];
    // A bare switch means "1", while the inline form can turn it off, as in --headless=0.
    std::string_view value = flag.takesValue ? std::string_view() : std::string_view("1");
    if (hasInline) {
      value = inlineValue;
    } else if (flag.takesValue) {
      if (i + 1 >= args.size()) {
        error = std::string(flag.name) + ": expected a value";
        return std::nullopt;
      }
      // The next argument is consumed as the value even if it starts with two dashes, and the loop
      // then continues behind it.
      value = args[++i];
    }
    if (!Apply(flag, value, flag.name, o, error)) return std::nullopt;
    given[k] = true;
  }
  for (size_t k = 0; k < std::size(kFlags); ++k) {
    // The variable of a flag already given is not even read, so a bad value in it cannot fail the
    // run.
    if (given[k] || !kFlags[k].env) continue;
    if (const char* value = env(kFlags[k].env))
      if (!Apply(kFlags[k], value, kFlags[k].env, o, error)) return std::nullopt;
  }
  // Tested after both passes because either half may come from the environment. A request for help
  // is let through, so the usage text can still be printed.
  if (o.headless && !o.screenshot.empty() && !o.help) {
    error =
        "--screenshot cannot be used with --headless: a headless run draws nothing (a script's "
        "screenshot command saves a picture of a headless run)";
    return std::nullopt;
  }
  // RunApp's transfer step handles an export first and returns, so an import asked for alongside
  // it would be dropped without a word.
  if (!o.exportSave.empty() && !o.importSave.empty()) {
    error = "--export-save and --import-save: one at a time";
    return std::nullopt;
  }
  // Empty here means that neither the flag nor its variable named a directory, since Apply refuses
  // empty values.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir(env);
  return o;
}

// Writes just what differs from a default AppOptions, so an ordinary run gives empty text. A fill
// of 0.5 in developer mode gives: --ad-fill '0.5' --developer, with a space in front.
std::string GameFlagsText(const AppOptions& o) {
  const AppOptions defaults;
  std::string out;
  auto add = [&](std::string_view flag, const std::string& value) {
    out += " ";
    out += flag;
    // An empty value means a bare switch, so flags that take a value must come with non-empty
    // text.
    if (value.empty()) return;
    // Single quotes keep a value one word for the shell.
    out += " '";
    // A single quote cannot stand inside single quotes, so it closes the quoting, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : value) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    out += "'";
  };
  // to_chars without a precision writes the shortest text that reads back as exactly the same
  // double, so a replay gets the identical setting; 0.1 stays "0.1".
  auto number = [](double v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, ec == std::errc() ? end : buffer);
  };
  if (o.scene != defaults.scene) add("--scene", o.scene);
  if (o.adFill != defaults.adFill) add("--ad-fill", number(o.adFill));
  if (o.adVideoSeconds != defaults.adVideoSeconds)
    add("--ad-video-seconds", number(o.adVideoSeconds));
  if (o.adAttributionDelay != defaults.adAttributionDelay)
    add("--ad-attribution-delay", number(o.adAttributionDelay));
  if (o.rewardService != defaults.rewardService)
    add("--reward-service", std::string(RewardServiceSettingName(o.rewardService)));
  if (!o.rewardData.empty()) add("--reward-data", o.rewardData.string());
  // The setting has two states and available is the default, so a difference can only mean
  // unavailable.
  if (o.cloudAvailable != defaults.cloudAvailable) add("--cloud", "unavailable");
  if (!o.storeUrl.empty()) add("--store-url", o.storeUrl);
  if (!o.priceUrl.empty()) add("--price-url", o.priceUrl);
  if (o.developer) add("--developer", "");
  return out;
}

// This text is kept by hand, apart from kFlags. A new flag needs a row there, a branch in Apply
// and an entry here, for its variable as well, plus a line in GameFlagsText if a replay depends on
// it.
std::string AppUsage() {
  return R"(Usage: billstack [options]
  --headless            no window and no audio; a fixed 60 Hz clock, as fast as the CPU allows
  --script FILE         run an automation script (see docs/automation.md)
  --screenshot FILE     render offscreen, write a PNG of the screen and exit
  --after SECONDS       game time to run before the screenshot (or before a headless run ends)
  --scene NAME          start with the scene template Prefabs/NAME (default Game; Sample is the
                        engine's showcase)
  --data-dir DIR        where the preferences live (default $XDG_DATA_HOME/billstack,
                        else ~/.local/share/billstack)
  --seed N              seed of the game's random numbers
  --now "YYYY-MM-DD HH:MM:SS"  start the wall clock at this local time (years 1970 to 2999)
  --verbose             diagnostic lines to stderr
  --ad-fill SHARE       share of ad requests that find an advert, 0 to 1 (default 1)
  --ad-video-seconds S  length of a rewarded video (default 5)
  --ad-attribution-delay S  from start-up to the install's attribution (default 1)
  --reward-service open|closed|initialising|uninitialised|risk|fail
                        what the cash-reward service reports, or fail to open (default open;
                        closed: the game alone, without the reward layer)
  --reward-data FILE    the cash-reward service's currencies, items and rules
                        (default assets/config/CashRewardService.json)
  --cloud available|unavailable  whether analytics, remote values and push can be used
                        (default available; events go to analytics.jsonl in the data directory)
  --store-url URL       the game's store page (http, https or market link)
  --price-url URL       the bitcoin price service (http or https; asked for
                        URL/v2/assets/bitcoin/markets); default: the built-in stand-in
  --developer           developer mode: a corner entrance on the game screen opens the test panel
  --record FILE         write every input of the run to FILE, a script that replays the run
  --renderer auto|accelerated|software  what draws the window (default auto: accelerated
                        with a graphics device, SDL's software renderer without one)
  --quit-after-first-frame  the window closes as soon as its first frame is on screen, after
                        printing "first frame presented" (for start-up measurements)
  --help                this text
Each option can also come from the environment: BILLSTACK_HEADLESS=1, BILLSTACK_SCRIPT=FILE,
BILLSTACK_SCREENSHOT, BILLSTACK_SCENE, BILLSTACK_AFTER, BILLSTACK_DATA_DIR, BILLSTACK_SEED,
BILLSTACK_NOW, BILLSTACK_VERBOSE=1, BILLSTACK_AD_FILL, BILLSTACK_AD_VIDEO_SECONDS,
BILLSTACK_AD_ATTRIBUTION_DELAY, BILLSTACK_REWARD_SERVICE, BILLSTACK_REWARD_DATA, BILLSTACK_CLOUD,
BILLSTACK_STORE_URL, BILLSTACK_PRICE_URL, BILLSTACK_DEVELOPER=1, BILLSTACK_RECORD,
BILLSTACK_QUIT_AFTER_FIRST_FRAME=1, BILLSTACK_RENDERER; a flag on the command line wins.
)";
}

}  // namespace bs
