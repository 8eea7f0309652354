// The puzzle collection as a player meets it through the game binary: the entrance on the game
// screen, a piece taken with a rewarded video, its cooldown waited out, and on a later start,
// with the card one piece short, the last piece, a typed player ID and the redeem that starts the
// card's task.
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

// Both the scripts and the expected output build their paths from this row, so the text after it
// has to start with a slash, as in "/ClaimButton".
constexpr const char* kRow = "//PuzzleItems0/PuzzleItem0";

// Cuts the output at each newline. A newline at the very end adds no empty entry, so "a\nb\n"
// gives two lines, while an empty line in between is kept; empty output gives an empty list.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets a fresh fixture and with it its own BinaryRun, while the plays within one test
// share that run, the later one standing for a later start of the same player's game.
class PuzzleScenarioTest : public ::testing::Test {
 protected:
  // The process ID keeps test processes running side by side apart, and the test name does the
  // same for tests within one process. The name can be read only while a test is running, since
  // current_test_info() is null outside one.
  static fs::path Dir() {
    return fs::temp_directory_path() /
           ("billstack-puzzle-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Runs the binary once with its clock starting at `now` and returns what the script printed, one
  // entry a line. The fixed seed and start time make the cooldown and delivery texts repeatable.
  std::vector<std::string> Play(const std::string& now, const std::string& script) {
    // The shared prefix goes in front, so its commands run before the first line of the test's own
    // script.
    const fs::path file = run.WriteScript(BinaryRun::kNoOutletAnnouncement + script);
    // `now` has a space between date and time, so it is quoted to reach the binary as one
    // argument.
    const BinaryRun::Result r = run.Start("--headless --seed 3 --now " + BinaryRun::Quote(now) +
                                          " --script " + BinaryRun::Quote(file.string()));
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. After a bad exit the test goes on and compares whatever was printed.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Lines(r.out);
  }

  // The initializer calls Dir() while the fixture is being constructed, when the current test is
  // already set.
  BinaryRun run{BILLSTACK_BINARY, Dir()};
};

TEST_F(PuzzleScenarioTest, APieceForAVideoItsCooldownAndARedeemWithATypedPlayerId) {
  // A std::string, because the scripts join it to literals with +, which two character pointers
  // don't allow.
  const std::string row = kRow;
  // The SmartWatch card: 6 pieces, one a minute. The video plays its 5 s and pays.
  const std::vector<std::string> first =
      Play("2025-03-10 10:00:00",
           "wait 1.5\n"
           "print active //PuzzleEntrance\n"
           "tap //PuzzleEntrance\n"
           "wait 1\n"
           "print text " +
               row +
               "/PuzzleBar/Count\n"
               "tap " +
               row +
               "/ClaimButton\n"
               "print active //PuzzleBuyPanel\n"
               "ads reward\n"
               "tap //AdBuyButton\n"
               "wait 6\n"
               "print active //PuzzleBuyPanel\n"
               "print active //PuzzleRewardPanel\n"
               "wait 2.5\n"
               "print active //PuzzleRewardPanel\n"
               "print text " +
               row +
               "/PuzzleBar/Count\n"
               "print active " +
               row +
               "/ClaimButton\n"
               "print text " +
               row +
               "/Cooldown/Time\n"
               "wait 60\n"
               "print active " +
               row +
               "/ClaimButton\n"
               "print pref SmartWatchData_CollectingDebrisPuzzleCount\n"
               "key escape\n"
               "wait 0.5\n"
               "print active //CollectingDebrisView\n");
  // Whole lists are compared, so a missing, extra or reordered line fails too. The waits decide
  // the cooldown text: 6 + 2.5 s pass after the buy tap, 5 of them in the video, so about 3.5 of
  // the 60 s are gone and 00:56 shows. The further 60 s outlast the rest, and the claim button
  // returns.
  EXPECT_EQ(first, (std::vector<std::string>{
                       "//PuzzleEntrance = true",
                       row + "/PuzzleBar/Count = 0/6",
                       "//PuzzleBuyPanel = true",
                       "//PuzzleBuyPanel = false",
                       "//PuzzleRewardPanel = true",
                       "//PuzzleRewardPanel = false",
                       row + "/PuzzleBar/Count = 1/6",
                       row + "/ClaimButton = false",
                       row + "/Cooldown/Time = 00:56",
                       row + "/ClaimButton = true",
                       "SmartWatchData_CollectingDebrisPuzzleCount = int 1",
                       "//CollectingDebrisView = false",
                   }));

  // The next day, five pieces stored: the sixth completes the card, the typed ID redeems it
  // and the row shows its task with a day to do it.
  const std::vector<std::string> second =
      Play("2025-03-11 09:00:00",
           "set pref SmartWatchData_CollectingDebrisPuzzleCount int 5\n"
           "wait 1.5\n"
           "tap //PuzzleEntrance\n"
           "wait 1\n"
           "tap " +
               row +
               "/ClaimButton\n"
               "ads reward\n"
               "tap //AdBuyButton\n"
               "wait 8.5\n"
               "print pref SmartWatchData_CollectingDebrisItemStageIndex\n"
               "print active " +
               row +
               "/OneStage\n"
               "print text " +
               row +
               "/OneStage/PlayerIdInput/Text\n"
               "tap " +
               row +
               "/OneStage/RedeemButton\n"
               "print pref SmartWatchData_CollectingDebrisItemStageIndex\n"
               "tap " +
               row +
               "/OneStage/PlayerIdInput\n"
               "type PLAYER-42\n"
               "tap " +
               row +
               "/OneStage/RedeemButton\n"
               "wait 1\n"
               "print pref SmartWatchData_CollectingDebrisItemStageIndex\n"
               "print active " +
               row +
               "/OneStage\n"
               "print active " +
               row +
               "/TwoStage\n"
               "print text " +
               row +
               "/TwoStage/Task\n"
               "print text " +
               row +
               "/TwoStage/TaskSlider/Count\n"
               "print text " +
               row + "/TwoStage/Delivery\n");
  // The stage goes to 1 with the sixth piece, stays at 1 when redeem is tapped with the ID field
  // empty, and reaches 2 once an ID is typed. The empty field still prints its "= ", trailing
  // space included. The delivery time is read after a one-second wait, hence 24 h less 1 s; a
  // longer wait there would change the text.
  EXPECT_EQ(second, (std::vector<std::string>{
                        "SmartWatchData_CollectingDebrisItemStageIndex = int 1",
                        row + "/OneStage = true",
                        row + "/OneStage/PlayerIdInput/Text = ",
                        "SmartWatchData_CollectingDebrisItemStageIndex = int 1",
                        "SmartWatchData_CollectingDebrisItemStageIndex = int 2",
                        row + "/OneStage = false",
                        row + "/TwoStage = true",
                        row + "/TwoStage/Task = Watch 3 videos",
                        row + "/TwoStage/TaskSlider/Count = 0/3",
                        row + "/TwoStage/Delivery = Order delivery time: "
                              "<color=#B2842F>23h59m59s</color>",
                    }));
}

}  // namespace
}  // namespace bs
