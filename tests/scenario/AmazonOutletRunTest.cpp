// The weekly outlet as a player meets it through the game binary over a month of simulated days:
// an item bought from the outlet with the address typed into its form, its pending three days
// and its thirty-day wait passed across restarts, then claimed. The Amazon wallet ends exactly
// where it started, read back from the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

constexpr double kStart = 150;  // the Amazon wallet at the first start
const std::string kRow = "//OutletItems/OutletItem0/Body/";

// The shipped reward data with the Amazon wallet starting at kStart.
fs::path RewardsWithAmazonBalance(const BinaryRun& run) {
  std::ifstream in(fs::path(BILLSTACK_SOURCE_DIR) / "assets/config/CashRewardService.json");
  nlohmann::json data = nlohmann::json::parse(in);
  for (nlohmann::json& currency : data["currencies"])
    if (currency["name"] == "Amazon") currency["start_balance"] = kStart;
  const fs::path path = run.dir() / "rewards.json";
  std::ofstream(path) << data.dump();
  return path;
}

// The sale's announcement leads to the outlet; closed, the outlet opens again from the game
// screen's entrance.
const std::string kOpenFromEntrance =
    "wait 1.5\n"
    "print active //AmazonPrimeDayPanel\n"
    "tap //PrimeDayEnjoyButton\n"
    "wait 1\n"
    "tap //OutletCloseButton\n"
    "wait 0.5\n"
    "tap //AmazonOutletEntrance\n"
    "wait 1\n";

std::string Stages() {
  std::string s;
  for (int stage = 0; stage < 5; ++stage)
    s += "print active " + kRow + "Stage" + std::to_string(stage) + "\n";
  return s;
}

std::vector<std::string> StageLines(int shown) {
  std::vector<std::string> lines;
  for (int stage = 0; stage < 5; ++stage)
    lines.push_back(kRow + "Stage" + std::to_string(stage) + " = " +
                    (stage == shown ? "true" : "false"));
  return lines;
}

TEST(AmazonOutletRunTest, AnOutletItemIsBoughtWaitedForAcrossRestartsAndPaidBack) {
  BinaryRun run(BILLSTACK_BINARY,
                fs::temp_directory_path() / ("billstack-outlet-" + std::to_string(getpid())));
  const fs::path rewards = RewardsWithAmazonBalance(run);
  auto play = [&](const char* now, const std::string& script) {
    const BinaryRun::Result r =
        run.Start("--headless --seed 5 --reward-data " + BinaryRun::Quote(rewards.string()) +
                  " --now " + BinaryRun::Quote(now) + " --script " +
                  BinaryRun::Quote(run.WriteScript(script).string()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return BinaryRun::Lines(r.out);
  };

  // Monday: the first start knows the outlet but announces nothing yet; the sale comes with the
  // Prime Day state, stored here as a counted video would.
  EXPECT_EQ(play("2025-03-10 09:00:00", "wait 1.5\nprint active //AmazonOutletEntrance\n"
                                        "print pref IsAmazonPrimeDayPanel\n"),
            (std::vector<std::string>{"//AmazonOutletEntrance = false",
                                      "IsAmazonPrimeDayPanel = int 1"}));
  std::string buy = "set pref IsAmazonPrimeDayPanel int 2\n" + kOpenFromEntrance +
                    "print text //OutletTimeLeftText\n"
                    "print text " + kRow + "Stage0/Price\n"
                    "tap " + kRow + "Stage0/BuyButton\n"
                    "wait 1\n";
  const char* answers[] = {"Ann Lee", "5550100", "ann@example.com", "12 Elm Street", "Flat 3",
                           "Springfield", "IL", "US", "62701"};
  for (int k = 0; k < 9; ++k)
    buy += "tap //OutletField" + std::to_string(k) + "\ntype " + answers[k] + "\n";
  buy += "tap //OutletSaveButton\n"
         "wait 0.5\n"
         "print active //OutletLoading\n"
         "wait 2\n" +
         Stages() +
         "print text " + kRow + "Stage2/Pending\n"
         "print text //AddressText\n";
  std::vector<std::string> expected = {
      "//AmazonPrimeDayPanel = true", "//OutletTimeLeftText = Time left: 05 Day 14:59:57",
      kRow + "Stage0/Price = 120", "//OutletLoading = true"};
  for (const std::string& line : StageLines(2)) expected.push_back(line);
  // The whole 72 hours in the second of the purchase; the hours are not padded.
  expected.push_back(kRow +
                     "Stage2/Pending = The order is pending. It will be dealt with within 72:0:0");
  expected.push_back("//AddressText = Deliver to 12 Elm Street");
  EXPECT_EQ(play("2025-03-10 09:00:00", buy), expected);
  EXPECT_DOUBLE_EQ(run.StoredBalance("Amazon", rewards), kStart - 120) << "the price was paid";

  // Two days on the order is still pending; three days and an hour on it waits its thirty days.
  std::vector<std::string> pending = {"//AmazonPrimeDayPanel = true"};
  for (const std::string& line : StageLines(2)) pending.push_back(line);
  EXPECT_EQ(play("2025-03-12 09:00:00", kOpenFromEntrance + Stages()), pending);
  std::vector<std::string> waiting = {"//AmazonPrimeDayPanel = true"};
  for (const std::string& line : StageLines(3)) waiting.push_back(line);
  EXPECT_EQ(play("2025-03-13 10:00:00", kOpenFromEntrance + Stages()), waiting);
  EXPECT_EQ(play("2025-04-10 10:00:00", kOpenFromEntrance + Stages()), waiting)
      << "four weeks are not thirty days";

  // Thirty days after the wait began the row offers its claim, which pays the price back.
  std::vector<std::string> claimed = {"//AmazonPrimeDayPanel = true"};
  for (const std::string& line : StageLines(4)) claimed.push_back(line);
  for (const std::string& line : StageLines(0)) claimed.push_back(line);
  EXPECT_EQ(play("2025-04-12 10:01:00",
                 kOpenFromEntrance + Stages() + "tap " + kRow + "Stage4/ClaimButton\nwait 1\n" +
                     Stages()),
            claimed);
  EXPECT_DOUBLE_EQ(run.StoredBalance("Amazon", rewards), kStart);
  const BinaryRun::Result stored = run.Script("print pref Address\n");
  EXPECT_EQ(BinaryRun::Lines(stored.out),
            (std::vector<std::string>{"Address = string 12 Elm Street"}));
}

}  // namespace
}  // namespace bs
