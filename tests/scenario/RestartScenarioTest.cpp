// The game binary as a player runs it: a first start on an empty machine, playing, quitting and
// starting again, with the preferences in <data-dir>/prefs.db.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

class RestartScenarioTest : public ::testing::Test {
 protected:
  static fs::path Dir() {
    return fs::temp_directory_path() /
           ("billstack-scenario-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  BinaryRun run{BILLSTACK_BINARY, Dir()};
};

TEST_F(RestartScenarioTest, AFreshInstallStoresTheSevenDefaultsAndShowsThem) {
  BinaryRun::Result first = run.Script(
      "wait 0.1\n"
      "print pref LocalTapMoney\n"
      "print pref LocalIncreasePerSecond\n"
      "print pref LocalScoreNum\n"
      "print pref LocalSafeBoxTotal\n"
      "print pref LocalSafeBoxSecond\n"
      "print pref LocalSafeBoxCurrent\n"
      "print pref LocalCurrentSchedule\n"
      "print text //TapMoney/Text\n"
      "print text //IncreasePerSecond/Text\n"
      "print active //CashoutIcon\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(Lines(first.out), (std::vector<std::string>{
                                  "LocalTapMoney = string 1",
                                  "LocalIncreasePerSecond = string 0",
                                  "LocalScoreNum = string 0",
                                  "LocalSafeBoxTotal = string 0",
                                  "LocalSafeBoxSecond = string 0",
                                  "LocalSafeBoxCurrent = string 0",
                                  "LocalCurrentSchedule = int 0",
                                  "//TapMoney/Text = $1",
                                  "//IncreasePerSecond/Text = $0/sec",
                                  "//CashoutIcon = false",
                              }));
  EXPECT_TRUE(fs::exists(run.dir() / "data" / "prefs.db"));
}

TEST_F(RestartScenarioTest, ARestartRestoresBalanceTapValueIncomeAndLanguage) {
  // An earlier session left a tap value of 20, an income of 2.5 a second and Japanese; the
  // script's first lines run before the game's first frame, like values stored by that session.
  BinaryRun::Result seed = run.Script(
      "set pref LocalTapMoney string 20\n"
      "set pref LocalIncreasePerSecond string 2.5\n"
      "set pref AmendInitLanguageType int 3\n");
  ASSERT_EQ(seed.exitCode, 0) << seed.err;

  // Playing: income from the start (one second at once, then one each second) and ten swipes.
  std::string play = "wait 3.2\n";
  for (int i = 0; i < 10; ++i) play += "key space\n";
  play += "print pref LocalScoreNum\nprint text //TapMoney/Text\n";
  BinaryRun::Result session = run.Script(play);
  ASSERT_EQ(session.exitCode, 0) << session.err;
  // Four income seconds of 2.5 (at 0, 1, 2 and 3 s), then 10 swipes of 20 (4 frames each).
  EXPECT_EQ(Lines(session.out),
            (std::vector<std::string>{"LocalScoreNum = string 210", "//TapMoney/Text = $20"}));

  // The next start shows what the last one left and goes on from there.
  BinaryRun::Result again = run.Script(
      "print pref LocalScoreNum\n"
      "wait 0.1\n"
      "print pref LocalScoreNum\n"
      "print text //TapMoney/Text\n"
      "print text //IncreasePerSecond/Text\n"
      "print pref LocalTapMoney\n"
      "print pref LocalIncreasePerSecond\n"
      "print pref AmendInitLanguageType\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(Lines(again.out), (std::vector<std::string>{
                                  "LocalScoreNum = string 210",
                                  "LocalScoreNum = string 212.5",  // the first income second
                                  "//TapMoney/Text = $20",
                                  "//IncreasePerSecond/Text = $2.5/秒",
                                  "LocalTapMoney = string 20",
                                  "LocalIncreasePerSecond = string 2.5",
                                  "AmendInitLanguageType = int 3",
                              }));
}

}  // namespace
}  // namespace bs
