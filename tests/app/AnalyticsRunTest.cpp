#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// The double boost bought three times over the ads of a headless run of the plain game: once paid,
// once skipped, once with no ad, then the autoswipe boost paid after an unscripted video.
constexpr const char* kBoostScript = R"(wait 1.5
tap //FlashTwiceEntrance
tap //FlashTwiceGet
wait 6
print active //FlashTwiceCountDown
ads skip
tap //AutoEntrance
tap //AutoGet
wait 4
ads noad
tap //AutoGet
wait 6
tap //AutoGet
wait 6
print active //AutoCountDown
)";

struct Line {
  std::string name;
  nlohmann::json parameters;
  double time = 0;
};

std::vector<Line> ReadAnalytics(const fs::path& file, std::string& problem) {
  std::vector<Line> lines;
  std::ifstream in(file);
  if (!in) {
    problem = "no " + file.string();
    return lines;
  }
  std::string text;
  while (std::getline(in, text)) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.size() != 3 || !j["time"].is_number() ||
        !j["name"].is_string() || !j["parameters"].is_object()) {
      problem = "not an event line: " + text;
      return lines;
    }
    lines.push_back({j["name"], j["parameters"], j["time"]});
  }
  return lines;
}

class AnalyticsRunTest : public ::testing::Test {
 protected:
  fs::path Dir() const {
    return fs::temp_directory_path() /
           ("billstack-analytics-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  BinaryRun run{BILLSTACK_BINARY, Dir()};
  fs::path analytics = run.dir() / "data" / "analytics.jsonl";
};

TEST_F(AnalyticsRunTest, BoostAdsOfAHeadlessRunAreLoggedInOrderWithTheirParameters) {
  BinaryRun::Result result = run.Start(
      "--headless --reward-service closed --seed 3 --now '2025-01-02 10:00:00' --script " +
          BinaryRun::Quote(run.WriteScript(kBoostScript).string()),
      "TZ=UTC");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "//FlashTwiceCountDown = true\n//AutoCountDown = true\n");

  std::string problem;
  std::vector<Line> lines = ReadAnalytics(analytics, problem);
  ASSERT_TRUE(problem.empty()) << problem;

  const nlohmann::json ad = {{"ad_scenes", ""}, {"ad_position", ""}};
  const nlohmann::json none = nlohmann::json::object();
  struct Expected {
    const char* name;
    nlohmann::json parameters;
  };
  const std::vector<Expected> expected = {
      // The double boost, paid: then the first milestone of each rewarded counter, lifetime,
      // first 24 hours and day, in the order the facade feeds them.
      {"C_Ad_Rewarded_WillDidShow", ad},
      {"C_Ad_Rewarded_Show_Succed", ad},
      {"C_Ad_Rewarded_Reward", ad},
      {"fly_rv_show_0001", none},
      {"fly_rv_show_0001_in24hours", none},
      {"fly_rv_show_0001_day", none},
      // The autoswipe boost, skipped.
      {"C_Ad_Rewarded_WillDidShow", ad},
      {"C_Ad_Rewarded_Show_Succed", ad},
      {"C_Ad_Rewarded_Skip", ad},
      // No ad, even at the second look.
      {"C_Ad_Rewarded_WillDidShow", ad},
      {"C_Ad_Rewarded_Show_NoAd", ad},
      // Paid again: count 2 reaches no new step, so no milestone.
      {"C_Ad_Rewarded_WillDidShow", ad},
      {"C_Ad_Rewarded_Show_Succed", ad},
      {"C_Ad_Rewarded_Reward", ad},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].name, expected[i].name) << "line " << i + 1;
    EXPECT_EQ(lines[i].parameters, expected[i].parameters) << "line " << i + 1;
  }
  // Stamped with the game's clock, which starts at --now (UTC here) and moves with game time.
  const double start = 1735812000;  // 2025-01-02 10:00:00
  EXPECT_NEAR(lines[0].time - start, 1.5, 0.1);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i].time, lines[i - 1].time);
  // A paid video lasts its 5 s; the no-ad answer comes after the one look 5 s later; the skip
  // closes the video halfway.
  EXPECT_NEAR(lines[2].time - lines[1].time, 5, 0.05);
  EXPECT_NEAR(lines[8].time - lines[7].time, 2.5, 0.05);
  EXPECT_NEAR(lines[10].time - lines[9].time, 5, 0.05);
  EXPECT_NEAR(lines[13].time - lines[12].time, 5, 0.05);
}

TEST_F(AnalyticsRunTest, WithTheCloudUnavailableAdsStillPayAndNothingIsLogged) {
  BinaryRun::Result result = run.Start(
      "--headless --reward-service closed --cloud unavailable --ad-video-seconds 2 "
      "--script " +
      BinaryRun::Quote(run.WriteScript("wait 1.5\n"
                                       "tap //FlashTwiceEntrance\n"
                                       "tap //FlashTwiceGet\n"
                                       "wait 2.5\n"
                                       "print active //FlashTwiceCountDown\n")
                           .string()));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "//FlashTwiceCountDown = true\n");
  EXPECT_FALSE(fs::exists(analytics));
}

}  // namespace
}  // namespace bs
