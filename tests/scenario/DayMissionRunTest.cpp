// Today's missions as a player moves them through the game binary: swipes of the banknote stack
// and a double boost bought with a video, read back on the mission screen and in the store; the
// next calendar day's missions carry on from the first day's counts towards their larger targets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// Five swipes (the streak's welcome reward turned down), a double boost through its video (its
// reward popup closed), then the mission screen.
constexpr const char* kPlay =
    "wait 1.5\n"
    "key space\nkey space\nkey space\nkey space\nkey space\n"
    "wait 3\n"
    "tap //ReceiveView/Bg/closeButton\n"
    "wait 1\n"
    "ads reward\n"
    "tap //FlashTwiceEntrance\n"
    "tap //FlashTwiceGet\n"
    "wait 7\n"
    "tap //ReceiveView/Bg/closeButton\n"
    "wait 1\n"
    "tap //DayMissionEntrance\n"
    "wait 1\n"
    "print text //DayMissionItems/Mission0/Progress\n"
    "print text //DayMissionItems/Mission1/Progress\n"
    "print text //DayMissionItems/Mission2/Progress\n"
    "print active //DayMissionItems/Mission0/Box/Tick\n"
    "print active //DayTab0/Today\n"
    "print active //DayTab1/Today\n"
    "key escape\n"
    "wait 1\n"
    "print active //DayMissionView\n";

TEST(DayMissionRunTest, SwipesAndABoostMoveTodaysMissionsAndTheNextDayCarriesThemOn) {
  BinaryRun run(BILLSTACK_BINARY,
                fs::temp_directory_path() / ("billstack-missions-" + std::to_string(getpid())));
  auto play = [&](const char* now) {
    const BinaryRun::Result r =
        run.Start("--headless --seed 3 --now " + BinaryRun::Quote(now) + " --script " +
                  BinaryRun::Quote(
                      run.WriteScript(BinaryRun::kNoOutletAnnouncement + std::string(kPlay))
                          .string()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return BinaryRun::Lines(r.out);
  };
  EXPECT_EQ(play("2025-03-10 10:00:00"), (std::vector<std::string>{
                                             "//DayMissionItems/Mission0/Progress = 5/100",
                                             "//DayMissionItems/Mission1/Progress = 1/2",
                                             "//DayMissionItems/Mission2/Progress = 0/2",
                                             "//DayMissionItems/Mission0/Box/Tick = false",
                                             "//DayTab0/Today = true",
                                             "//DayTab1/Today = false",
                                             "//DayMissionView = false",
                                         }));
  // The next day starts from the first day's counts (the shipped table carries them on) and adds
  // its own play; the first day's counts stay as they were.
  EXPECT_EQ(play("2025-03-11 10:00:00"), (std::vector<std::string>{
                                             "//DayMissionItems/Mission0/Progress = 10/300",
                                             "//DayMissionItems/Mission1/Progress = 2/4",
                                             "//DayMissionItems/Mission2/Progress = 0/4",
                                             "//DayMissionItems/Mission0/Box/Tick = false",
                                             "//DayTab0/Today = false",
                                             "//DayTab1/Today = true",
                                             "//DayMissionView = false",
                                         }));
  const BinaryRun::Result stored = run.Script(
      "print pref Data_DayMissionItemNumOfDone0_0\n"
      "print pref Data_DayMissionItemNumOfDone0_1\n"
      "print pref Data_DayMissionItemNumOfDone1_0\n");
  EXPECT_EQ(BinaryRun::Lines(stored.out), (std::vector<std::string>{
                                              "Data_DayMissionItemNumOfDone0_0 = int 5",
                                              "Data_DayMissionItemNumOfDone0_1 = int 1",
                                              "Data_DayMissionItemNumOfDone1_0 = int 10",
                                          }));
}

}  // namespace
}  // namespace bs
