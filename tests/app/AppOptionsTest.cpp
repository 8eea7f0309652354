/*
 * Runs ParseAppOptions on argument lists paired with a made-up environment, so results do not
 * depend on the variables of the machine running the tests. Parse joins the two: it hands the
 * parser a lookup into a FakeEnv and returns either filled options or nothing, with the reason in
 * error. The accepting tests fix field values, defaults and the order of sources: a flag beats a
 * BILLSTACK_ variable, which beats the default. The last test takes bad input from both sources
 * and checks that the error text names the culprit.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace bs {
namespace {

// The lookup keeps a pointer to this object and returns pointers into its strings, so the object
// must outlive the parsing and vars must not change meanwhile. A temporary FakeEnv{} in a call to
// Parse is fine, because it lives until the full expression ends.
struct FakeEnv {
  std::map<std::string, std::string> vars;
  EnvLookup Lookup() const {
    return [this](const char* name) -> const char* {
      auto it = vars.find(name);
      // Like getenv, an unset name gives null while a name set to nothing gives an empty string.
      // The XDG case with an empty value depends on this difference.
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

// Takes the arguments by value so that tests can pass a braced list directly.
std::optional<AppOptions> Parse(std::vector<std::string> args, const FakeEnv& env,
                                std::string& error) {
  return ParseAppOptions(args, env.Lookup(), error);
}

TEST(AppOptionsTest, ReadsEveryFlag) {
  FakeEnv env{{{"HOME", "/home/p"}}};
  std::string error;
  // All values here follow their flag as a separate argument; the joined form, as in --seed=9, is
  // used in other tests. HOME is set as well, so dataDir also shows that the flag beats the folder
  // derived from it.
  auto o = Parse(
      {"--script", "s.txt", "--screenshot", "out.png", "--after", "1.5", "--data-dir", "/tmp/d",
       "--seed", "42", "--now", "2024-02-29 23:59:58", "--verbose", "--scene", "Sample"},
      env, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->after, 1.5);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->seed, 42u);
  ASSERT_TRUE(o->now);
  // 29 February is valid because 2024 is a leap year; the rejecting test uses 30 February of the
  // same year.
  EXPECT_EQ(*o->now, (LocalDateTime{2024, 2, 29, 23, 59, 58}));
  EXPECT_TRUE(o->verbose);
  EXPECT_EQ(o->scene, "Sample");
  EXPECT_FALSE(o->help);

  // Without flags the run is the game itself.
  auto plain = Parse({}, env, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->scene, "Game");
}

TEST(AppOptionsTest, ServiceSettingsComeFromFlagsOrEnvironmentWithPlainDefaults) {
  std::string error;
  // Not even HOME is set here, and parsing must still succeed.
  auto plain = Parse({}, FakeEnv{}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->adFill, 1.0);
  EXPECT_EQ(plain->adVideoSeconds, 5.0);
  EXPECT_EQ(plain->adAttributionDelay, 1.0);
  EXPECT_EQ(plain->rewardService, RewardServiceSetting::Open);
  EXPECT_TRUE(plain->rewardData.empty());
  EXPECT_TRUE(plain->cloudAvailable);
  EXPECT_EQ(plain->storeUrl, "");
  EXPECT_EQ(plain->priceUrl, "");
  EXPECT_EQ(plain->renderer, RendererChoice::Auto);
  EXPECT_FALSE(plain->quitAfterFirstFrame);

  // Zero is a legal value for fill and delay and must not be taken for "not given", which would
  // bring back the default of 1.0. The two spellings of a flag with a value are mixed in one
  // command line.
  auto flags =
      Parse({"--ad-fill", "0", "--ad-video-seconds=2.5", "--ad-attribution-delay", "0",
             "--reward-service", "risk", "--reward-data", "/tmp/rules.json", "--cloud",
             "unavailable", "--store-url", "market://details?id=com.billstack.game", "--price-url",
             "https://prices.example/api", "--renderer", "software", "--quit-after-first-frame"},
            FakeEnv{}, error);
  ASSERT_TRUE(flags) << error;
  EXPECT_EQ(flags->adFill, 0.0);
  EXPECT_EQ(flags->adVideoSeconds, 2.5);
  EXPECT_EQ(flags->adAttributionDelay, 0.0);
  EXPECT_EQ(flags->rewardService, RewardServiceSetting::Risk);
  EXPECT_EQ(flags->rewardData, "/tmp/rules.json");
  EXPECT_FALSE(flags->cloudAvailable);
  EXPECT_EQ(flags->storeUrl, "market://details?id=com.billstack.game");
  EXPECT_EQ(flags->priceUrl, "https://prices.example/api");
  EXPECT_EQ(flags->renderer, RendererChoice::Software);
  EXPECT_TRUE(flags->quitAfterFirstFrame);

  // Variable names follow the flags: --ad-fill becomes BILLSTACK_AD_FILL. The values differ from
  // the defaults, apart from the reward service, whose "open" must lose to the flag's "fail".
  FakeEnv env{{{"BILLSTACK_AD_FILL", "0.25"},
               {"BILLSTACK_AD_VIDEO_SECONDS", "1"},
               {"BILLSTACK_AD_ATTRIBUTION_DELAY", "3"},
               {"BILLSTACK_REWARD_SERVICE", "open"},
               {"BILLSTACK_REWARD_DATA", "rules.json"},
               {"BILLSTACK_CLOUD", "unavailable"},
               {"BILLSTACK_STORE_URL", "https://example.com/billstack"},
               {"BILLSTACK_PRICE_URL", "http://127.0.0.1:8080"},
               {"BILLSTACK_RENDERER", "accelerated"}}};
  auto fromEnv = Parse({"--reward-service", "fail"}, env, error);
  ASSERT_TRUE(fromEnv) << error;
  EXPECT_EQ(fromEnv->adFill, 0.25);
  EXPECT_EQ(fromEnv->adVideoSeconds, 1.0);
  EXPECT_EQ(fromEnv->adAttributionDelay, 3.0);
  EXPECT_EQ(fromEnv->rewardService, RewardServiceSetting::Fail);  // the flag wins
  EXPECT_EQ(fromEnv->rewardData, "rules.json");
  EXPECT_FALSE(fromEnv->cloudAvailable);
  EXPECT_EQ(fromEnv->storeUrl, "https://example.com/billstack");
  EXPECT_EQ(fromEnv->priceUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(fromEnv->renderer, RendererChoice::Accelerated);
}

TEST(AppOptionsTest, DataDirFollowsXdgThenHome) {
  struct Case {
    std::map<std::string, std::string> vars;
    std::string expected;
  };
  // BILLSTACK_DATA_DIR is used as it stands, while the other two sources get a billstack folder
  // added. An empty XDG_DATA_HOME counts as unset; taken literally it would give /billstack at the
  // root of the file system.
  const Case cases[] = {
      {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/x/billstack"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/billstack"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/billstack"},
      {{{"HOME", "/home/p"}, {"BILLSTACK_DATA_DIR", "/env/d"}}, "/env/d"},
  };
  for (const Case& c : cases) {
    FakeEnv env{c.vars};
    std::string error;
    auto o = Parse({}, env, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, c.expected);
  }
}

TEST(AppOptionsTest, CommandLineWinsOverEnvironment) {
  FakeEnv env{{{"BILLSTACK_SEED", "7"}, {"BILLSTACK_HEADLESS", "1"}, {"HOME", "/h"}}};
  std::string error;
  auto o = Parse({"--seed=9"}, env, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seed, 9u);
  // Winning is decided per option: the seed comes from the flag, yet headless still comes from the
  // environment.
  EXPECT_TRUE(o->headless);
}

// Covers unknown flags, missing values, bad numbers, dates, choices and addresses, and flags that
// exclude each other.
TEST(AppOptionsTest, RejectsBadFlagsNamingThem) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> vars;
    std::string errorPart;
  };
  // A bad value from the environment is reported under its variable's name, not the flag's. In
  // "--after -1" the dash belongs to the value, so the range is at fault and not an unknown
  // option. "nan" needs its own care, since a plain "less than zero" test is false for it. Choices
  // are case-sensitive, so "Open" fails. The screenshot conflict is found even when headless comes
  // from the environment. A price address with a query is refused because a path added to it would
  // land inside the query.
  const Case cases[] = {
      {{"--frobnicate"}, {}, "unknown option \"--frobnicate\""},
      {{"--script"}, {}, "--script: expected a value"},
      {{"--after", "-1"}, {}, "--after"},
      {{"--after", "soon"}, {}, "not \"soon\""},
      {{"--seed", "12x"}, {}, "--seed"},
      {{"--now", "2024-02-30 10:00:00"}, {}, "YYYY-MM-DD HH:MM:SS"},
      {{"--now", "2024-01-01"}, {}, "--now"},
      // The calendar runs from 1970 to 2999; outside it 64-bit nanoseconds or day counts wrap.
      {{"--now", "0000-01-01 00:00:00"}, {}, "with a year from 1970 to 2999"},
      {{"--now", "1969-12-31 23:59:59"}, {}, "--now"},
      {{"--now", "3000-01-01 00:00:00"}, {}, "--now"},
      {{"--now", "9999-12-31 23:59:59"}, {}, "--now"},
      {{}, {{"BILLSTACK_NOW", "0001-01-01 00:00:00"}}, "BILLSTACK_NOW"},
      // A headless run draws nothing, so it has no screen to save.
      {{"--headless", "--screenshot", "out.png"}, {}, "--screenshot cannot be used with --headless"},
      {{"--screenshot", "out.png"}, {{"BILLSTACK_HEADLESS", "1"}}, "--headless"},
      {{}, {{"BILLSTACK_SEED", "abc"}}, "BILLSTACK_SEED"},
      {{"--ad-fill", "1.5"}, {}, "--ad-fill: expected a share from 0 to 1"},
      {{"--ad-fill", "-0.1"}, {}, "--ad-fill"},
      {{"--ad-video-seconds", "nan"}, {}, "--ad-video-seconds"},
      {{"--ad-attribution-delay", "-2"}, {}, "--ad-attribution-delay"},
      {{"--reward-service", "Open"}, {}, "--reward-service: expected open, closed"},
      {{}, {{"BILLSTACK_REWARD_SERVICE", "maybe"}}, "BILLSTACK_REWARD_SERVICE"},
      {{"--cloud", "yes"}, {}, "--cloud: expected available or unavailable"},
      // Only web and store links: the store address goes to the system's opener.
      {{"--store-url", "file:///etc/passwd"}, {}, "--store-url: expected an http"},
      {{"--store-url", "javascript:alert(1)"}, {}, "--store-url"},
      // The price service is asked over HTTP: web addresses only, the path added to them.
      {{"--price-url", "file:///etc/passwd"}, {}, "--price-url: expected an http or https"},
      {{"--price-url", "prices.example"}, {}, "--price-url"},
      {{"--price-url", "https://prices.example/?key=1"}, {}, "--price-url"},
      {{}, {{"BILLSTACK_PRICE_URL", "ftp://prices.example"}}, "BILLSTACK_PRICE_URL"},
      {{"--renderer", "gl"}, {}, "--renderer: expected auto, accelerated or software"},
  };
  for (const Case& c : cases) {
    FakeEnv env{c.vars};
    std::string error;
    EXPECT_FALSE(Parse(c.args, env, error)) << c.errorPart;
    // The expected text is a fragment, so wording around it may change as long as the named option
    // and the quoted hint remain.
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace bs
