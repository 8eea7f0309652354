/*
 * Checks how the simulator's command line becomes settings, without running a simulation.
 * ParseSimOptions takes a list of arguments and gives either the options or nothing plus an error
 * text, so the tests look at the defaults of an empty list, at a round trip through RunArguments,
 * and at the message for each refused input.
 */
#include <gtest/gtest.h>

#include "sim/SimOptions.h"

namespace bs {
namespace {

TEST(SimOptionsTest, DefaultsAreACheapestHourOfThreeSwipesASecondDecliningEveryAd) {
  std::string error;
  std::optional<SimOptions> o = ParseSimOptions({}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->strategy, SimOptions::Strategy::Cheapest);
  EXPECT_FALSE(o->useSafeBox);
  EXPECT_EQ(o->swipesPerSecond, 3);
  EXPECT_FALSE(o->acceptAds);
  EXPECT_EQ(o->rewardService, RewardServiceSetting::Open);
  EXPECT_EQ(o->hours, 1);
  EXPECT_EQ(o->runs, 1);
  // The default start time is fixed, not the clock's, so runs without --now begin at the same
  // moment.
  EXPECT_EQ(FormatDateTime(o->now), "2025-01-06 10:00:00");
}

// A run of --runs is started from RunArguments: every setting must come back as it was.
TEST(SimOptionsTest, RunArgumentsParseBackToTheSameRun) {
  std::string error;
  // The settings whose defaults the first test pins all differ from them here, so one that
  // RunArguments dropped would come back as its default and fail below. One flag uses the
  // --flag=value form.
  std::optional<SimOptions> o =
      ParseSimOptions({"--strategy", "best-ratio", "--safe-box", "use", "--swipes-per-second",
                       "0.75", "--ads", "accept", "--reward-service=closed", "--hours", "0.5",
                       "--seed", "42", "--now", "2024-12-31 23:59:30"},
                      error);
  ASSERT_TRUE(o) << error;
  std::optional<SimOptions> back = ParseSimOptions(RunArguments(*o), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->strategy, SimOptions::Strategy::BestRatio);
  EXPECT_TRUE(back->useSafeBox);
  // Exact comparison works because 0.75, like 0.5 below, has an exact binary form.
  EXPECT_EQ(back->swipesPerSecond, 0.75);
  EXPECT_TRUE(back->acceptAds);
  EXPECT_EQ(back->rewardService, RewardServiceSetting::Closed);
  EXPECT_EQ(back->hours, 0.5);
  EXPECT_EQ(back->seed, 42u);
  EXPECT_EQ(FormatDateTime(back->now), "2024-12-31 23:59:30");
}

TEST(SimOptionsTest, BadFlagsAndValuesAreRefusedNamingTheFlag) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // 21 and -1 lie just outside 0 to 20, while nan compares false with both bounds and so slips
  // past a plain "below or above" check. In the --runs 2 case the combination is refused, and the
  // message names the second flag.
  const Case cases[] = {
      {{"--strategy", "random"},
       "--strategy: expected cheapest, best-ratio or idle, not \"random\""},
      {{"--safe-box", "sometimes"}, "--safe-box: expected ignore or use"},
      {{"--swipes-per-second", "21"}, "--swipes-per-second: expected a number from 0 to 20"},
      {{"--swipes-per-second", "-1"}, "--swipes-per-second: expected a number from 0 to 20"},
      {{"--swipes-per-second", "nan"}, "--swipes-per-second: expected a number from 0 to 20"},
      {{"--ads", "maybe"}, "--ads: expected accept or decline"},
      {{"--reward-service", "risk"}, "--reward-service: expected open or closed"},
      {{"--hours", "0"}, "--hours: expected hours above 0"},
      {{"--hours", "9000"}, "--hours: expected hours above 0"},
      {{"--seed", "-3"}, "--seed: expected a whole number >= 0"},
      {{"--now", "yesterday"}, "--now: expected \"YYYY-MM-DD HH:MM:SS\""},
      {{"--runs", "0"}, "--runs: expected a whole number from 1 to 256"},
      {{"--runs", "2", "--write-script", "x.script"}, "--write-script: one run's inputs only"},
      {{"--out"}, "--out: expected a value"},
      {{"--quiet=1"}, "--quiet: takes no value"},
      {{"--speed", "2"}, "unknown option \"--speed\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::string error;
    EXPECT_FALSE(ParseSimOptions(c.args, error));
    // Only the start must match, so a message may go on with more detail.
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }
}

}  // namespace
}  // namespace bs
