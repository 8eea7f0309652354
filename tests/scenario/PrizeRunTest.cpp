// The prize screen as a player meets it through the game binary: prize points won on the wheel
// (the day's free spin, then one after a video) and from three popped bubbles, then a device
// ordered with a delivery address typed into its form. The service's data is the shipped one with
// the wheel's and the bubbles' amounts made exact, so every balance can be checked to the cent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// A rewarded popup of prize points taken through its video.
constexpr const char* kTakePrize =
    "ads reward\n"
    "tap //PrizeReceiveView/Content/getAdButton\n"
    "wait 8\n";

std::string Script() {
  std::string s =
      "wait 1.5\n"
      "tap //PrizeEntrance\n"
      "wait 1\n"
      "print active //PrizeSpinButton/VideoIcon\n"
      "tap //PrizeSpinButton\n"
      "wait 4\n"
      "print active //PrizeReceiveView\n";
  s += kTakePrize;
  s += "print text //MyPrize0/Progress\n"
       "print active //PrizeSpinButton/VideoIcon\n"
       // The second spin of the day plays a video first.
       "ads reward\n"
       "tap //PrizeSpinButton\n"
       "wait 10\n"
       "print active //PrizeReceiveView\n";
  s += kTakePrize;
  s += "print text //MyPrize0/Progress\n";
  for (int bubble = 0; bubble < 3; ++bubble) {
    s += "tap //PrizeBubble" + std::to_string(bubble) + "\nwait 2\n";
    s += "print active //PrizeReceiveView\n";
    s += kTakePrize;
  }
  s += "print text //MyPrize0/Progress\n"
       // The earbuds (order 2): scrolled into view, requested, the form typed with the e-mail
       // forgotten first.
       "press //PrizeCashOutView/ViewContent/Scroll\n"
       "drag 0 300\ndrag 0 300\ndrag 0 300\n"
       "release\n"
       "wait 1\n"
       "tap //PrizeItem2/Zero/RequestButton\n"
       "wait 1\n"
       "print active //PrizeEmailView\n"
       "tap //PrizeField0\n"
       "type Ann Lee\n"
       "key tab\n"
       "type +1 555 0100\n"
       "key tab\n"
       "key tab\n"
       "type 12 Elm Street\n"
       "tap //PrizeSaveButton\n"
       "wait 0.5\n"
       "print active //PrizeField2/Missing\n"
       "tap //PrizeField2\n"
       "type ann@example.com\n"
       "tap //PrizeField4\n"
       "type Flat 3\n"
       "key tab\ntype Springfield\n"
       "key tab\ntype IL\n"
       "key tab\ntype US\n"
       "key tab\ntype 62701\n"
       "tap //PrizeSaveButton\n"
       "wait 1\n"
       "print active //PrizeEmailView\n"
       "print text //MyPrize0/Progress\n"
       "print pref iPhone12Data_CashOutEmail\n"
       "print pref iPhone12EarbudsData_CashOutStageIndex\n";
  return s;
}

TEST(PrizeRunTest, WheelAndBubblePointsPayForADeviceOrderedWithATypedAddress) {
  const fs::path dir = fs::temp_directory_path() / ("billstack-prizes-" + std::to_string(getpid()));
  BinaryRun run(BILLSTACK_BINARY, dir);

  // The shipped data, every wheel and bubble reward worth an exact amount.
  const fs::path rewards = run.ExactRewards({{"PuzzleiP1", "300.00"},
                                             {"MasterCardiP", "250.00"},
                                             {"PuzzlePP1", "1.25"},
                                             {"PuzzleAM1", "0.75"},
                                             {"BubblePP", "0.20"},
                                             {"BubbleAM", "0.30"}});

  const BinaryRun::Result r =
      run.Start("--headless --seed 3 --now '2025-01-06 10:00:00' --reward-data " +
                BinaryRun::Quote(rewards.string()) + " --script " +
                BinaryRun::Quote(run.WriteScript(Script()).string()));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With this seed both spins land on devices and the three bubbles are device kinds: 300 + 300,
  // then 250 a bubble, and the earbuds take their 800.
  EXPECT_EQ(BinaryRun::Lines(r.out), (std::vector<std::string>{
                                         "//PrizeSpinButton/VideoIcon = false",
                                         "//PrizeReceiveView = true",
                                         "//MyPrize0/Progress = 300.00/3000",
                                         "//PrizeSpinButton/VideoIcon = true",
                                         "//PrizeReceiveView = true",
                                         "//MyPrize0/Progress = 600.00/3000",
                                         "//PrizeReceiveView = true",
                                         "//PrizeReceiveView = true",
                                         "//PrizeReceiveView = true",
                                         "//MyPrize0/Progress = 1350.00/3000",
                                         "//PrizeEmailView = true",
                                         "//PrizeField2/Missing = true",
                                         "//PrizeEmailView = false",
                                         "//MyPrize0/Progress = 550.00/3000",
                                         "iPhone12Data_CashOutEmail = string ann@example.com",
                                         "iPhone12EarbudsData_CashOutStageIndex = int 1",
                                     }));

  // The wallet the next start finds in the store.
  EXPECT_EQ(std::llround(run.StoredBalance("iPhone12", rewards) * 100), 55000);
  EXPECT_EQ(run.StoredBalance("PayPal", rewards), 0);
}

}  // namespace
}  // namespace bs
