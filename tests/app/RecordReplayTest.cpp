#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/reward/RewardLedger.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every stored value of a run's data directory, a line each, read straight from its database.
std::vector<std::string> StoredValues(const BinaryRun& run) {
  SqlitePreferenceStore store(SqlitePreferenceStore::PathIn(run.dir() / "data"));
  std::vector<std::string> lines;
  for (const PrefEntry& e : store.Entries())
    lines.push_back(e.key + " = " + std::string(PrefTypeName(e.Type())) + " " +
                    PrefValueText(e.value));
  return lines;
}

std::vector<RewardReview> StoredReviews(const BinaryRun& run) {
  return RewardLedger(SqlitePreferenceStore::PathIn(run.dir() / "data")).Reviews();
}

size_t CountLines(const std::string& text, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& line : BinaryRun::Lines(text)) n += line.starts_with(prefix);
  return n;
}

// A session with a bit of everything a recording must carry: a stored value set up front, an
// address typed with a correction and confirmed with Enter, a PayPal order that moves money in
// the reward layer, Space swipes (whose pointer events the game makes itself), a finger swipe, a
// boost's skipped video and a reward popup collected.
constexpr const char* kSession =
    "set pref Data_IsFreeCountdownChest int 1\n"
    "wait 1.5\n"
    "tap //PayPalWallet\n"
    "wait 1\n"
    "tap //FillInAccountButton\n"
    "wait 1\n"
    "tap //AccountEmail1\n"
    "type player@example.comm\n"
    "key backspace\n"
    "key enter\n"
    "type player@example.com\n"
    "key enter\n"
    "wait 1\n"
    "tap //RequestButton\n"
    "wait 2\n"
    "print pref PayPalPayPal_50Data_CashOutStageIndex\n"
    "key escape\n"
    "wait 1\n"
    "key space\n"
    "key space\n"
    "press //TouchControl\n"
    "drag 0 300\n"
    "release\n"
    "ads skip\n"
    "tap //FlashTwiceEntrance\n"
    "tap //FlashTwiceGet\n"
    "wait 6\n"
    "tap //ReceiveView/Bg/getButton\n"
    "wait 6\n";

TEST(RecordReplayTest, AHeadlessReplayOfARecordedRunLeavesTheSameGame) {
  const std::string id = std::to_string(::getpid());
  BinaryRun recorded(BILLSTACK_BINARY, fs::temp_directory_path() / ("billstack-record-" + id));
  BinaryRun replayed(BILLSTACK_BINARY, fs::temp_directory_path() / ("billstack-replay-" + id));
  // Enough PayPal at the start for the $50 order.
  std::ifstream in(fs::path(BILLSTACK_SOURCE_DIR) / "assets/config/CashRewardService.json");
  nlohmann::json data = nlohmann::json::parse(in);
  for (auto& currency : data["currencies"])
    if (currency["name"] == "PayPal") currency["start_balance"] = 60;
  const fs::path rewards = recorded.dir() / "rewards.json";
  std::ofstream(rewards) << data.dump();
  const std::string rewardFlag = " --reward-data " + BinaryRun::Quote(rewards.string());
  const fs::path recording = recorded.dir() / "session.script";

  BinaryRun::Result first = recorded.Start(
      "--headless --seed 4 --now '2025-01-02 10:00:00'" + rewardFlag + " --record " +
          BinaryRun::Quote(recording.string()) + " --script " +
          BinaryRun::Quote(recorded.WriteScript(kSession).string()),
      "TZ=UTC");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The order went through, so there is something worth comparing.
  ASSERT_EQ(first.out, "PayPalPayPal_50Data_CashOutStageIndex = int 1\n");

  const std::string script = ReadFile(recording);
  const std::vector<std::string> lines = BinaryRun::Lines(script);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3], "seed 4");
  EXPECT_EQ(lines[4], "now 2025-01-02 10:00:00");
  EXPECT_EQ(lines[5], "ads interstitial close itself");
  EXPECT_NE(script.find("--reward-data"), std::string::npos) << script;
  // Seven taps and one press of the script's; the Space keys' swipes are the game's own.
  EXPECT_EQ(CountLines(script, "press at "), 8u) << script;
  EXPECT_EQ(CountLines(script, "key down space"), 2u);
  EXPECT_EQ(CountLines(script, "text "), 2u);
  EXPECT_NE(script.find("text \"player@example.comm\"\n"), std::string::npos);
  EXPECT_NE(script.find("set pref Data_IsFreeCountdownChest int 1\n"), std::string::npos);
  EXPECT_NE(script.find("\nads skip\n"), std::string::npos);
  EXPECT_EQ(script.find("print pref"), std::string::npos) << "reading lines are not kept";
  EXPECT_TRUE(lines.back().starts_with("at frame ")) << lines.back();

  // No --seed or --now: the header brings them back.
  BinaryRun::Result replay = replayed.Start(
      "--headless" + rewardFlag + " --script " + BinaryRun::Quote(recording.string()), "TZ=UTC");
  ASSERT_EQ(replay.exitCode, 0) << replay.err;

  const std::vector<std::string> values = StoredValues(recorded);
  EXPECT_NE(std::find(values.begin(), values.end(),
                      "PayPalData_CashOutEmail = string player@example.com"),
            values.end());
  EXPECT_EQ(StoredValues(replayed), values);
  // 60 at the start, 50 ordered, 5 from the popup.
  EXPECT_EQ(recorded.StoredBalance("PayPal", rewards), 15.0);
  EXPECT_EQ(replayed.StoredBalance("PayPal", rewards), 15.0);
  EXPECT_EQ(replayed.StoredBalance("Amazon", rewards), recorded.StoredBalance("Amazon", rewards));
  const std::vector<RewardReview> reviews = StoredReviews(recorded);
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(StoredReviews(replayed), reviews);
  const std::string events = ReadFile(recorded.dir() / "data/analytics.jsonl");
  EXPECT_NE(events.find("\"C_Ad_Rewarded_Skip\""), std::string::npos);
  EXPECT_EQ(ReadFile(replayed.dir() / "data/analytics.jsonl"), events);
}

TEST(RecordReplayTest, FlagsWinOverTheHeaderAndHeaderLinesOnlyRunBeforeTheFirstFrame) {
  BinaryRun run(BILLSTACK_BINARY,
                fs::temp_directory_path() / ("billstack-header-" + std::to_string(::getpid())));
  // The header's start would show 2025-01-02; the flag's day is the one stored.
  BinaryRun::Result flagged = run.Start(
      "--headless --now '2026-03-04 05:06:07' --script " +
          BinaryRun::Quote(
              run.WriteScript("seed 9\nnow 2025-01-02 10:00:00\nwait 1\n"
                              "print pref Data_SignInFirstTimeDate\n")
                  .string()),
      "TZ=UTC");
  ASSERT_EQ(flagged.exitCode, 0) << flagged.err;
  EXPECT_EQ(flagged.out, "Data_SignInFirstTimeDate = string 2026-03-04\n");

  struct Case {
    std::string script;
    std::string error;
  };
  const Case cases[] = {
      {"wait 0.1\nseed 3\n", "line 2 (seed 3): seed only works before the first frame"},
      {"wait frames 30\nat frame 10\n", "line 2 (at frame 10): frame 10 is past (30 frames have run)"},
  };
  for (const Case& c : cases) {
    BinaryRun::Result result = run.Script(c.script);
    EXPECT_EQ(result.exitCode, 1) << c.script;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace bs
