// The Diamond wallet as a player meets it through the game binary: diamonds won from the
// countdown chest (the free chest first, then the Diamond chest after its video), the Diamond
// hint and the first visit's walkthrough, then a top-up order requested with a typed account ID.
// The service's data is the shipped one with the Diamond chest's amount made exact.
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

// The chest comes after 120 s of play; the second one is the Diamond chest, after a video.
constexpr const char* kScript =
    "wait 123\n"
    "print active //CountdownChest\n"
    "tap //CountdownChest\n"
    "wait 1.5\n"
    "tap //ReceiveView/Bg/getButton\n"
    "wait 124\n"
    "print active //CountdownChest\n"
    "ads reward\n"
    "tap //CountdownChest\n"
    "wait 7\n"
    "print active //DiamondReceiveView\n"
    "tap //DiamondReceiveView/Panel/Buttons/getButton\n"
    "wait 3\n"
    "print text //DiamondButton/Amount\n"
    // The hint over the Diamond button leads into the screen and its three-page walkthrough.
    "print active //DiamondNewbieView\n"
    "tap //DiamondNewbieView/DiamondHintButton\n"
    "wait 1\n"
    "print active //DiamondNewbie/Page0\n"
    "tap //DiamondNewbie/Page0\n"
    "wait 0.5\n"
    "print active //DiamondNewbie/Page1\n"
    "tap //DiamondNewbie/Page1\n"
    "wait 0.5\n"
    "print active //DiamondNewbie/Page2\n"
    "tap //DiamondNewbieCloseButton\n"
    "wait 1\n"
    // The second visit has no walkthrough: the first game's cheapest order, for a typed ID.
    "tap //DiamondButton\n"
    "wait 1\n"
    "print active //DiamondNewbie\n"
    "tap //DiamondItems/Row0/ZeroStage/AccountInput\n"
    "type PLAYER-4711\n"
    "tap //DiamondItems/Row0/ZeroStage/RedeemButton\n"
    "wait 1.5\n"
    "print text //DiamondButton/Amount\n"
    "print active //DiamondItems/Row0/OneStage\n"
    "print pref DiamondDiamond_G0_SmallData_CashOutStageIndex\n";

TEST(DiamondRunTest, ChestDiamondsPayForATopUpRequestedWithATypedAccount) {
  const fs::path dir =
      fs::temp_directory_path() / ("billstack-diamonds-" + std::to_string(getpid()));
  BinaryRun run(BILLSTACK_BINARY, dir);
  const fs::path rewards = run.ExactRewards({{"ChestDA", "600"}});

  const BinaryRun::Result r =
      run.Start("--headless --seed 3 --now '2025-01-06 10:00:00' --reward-data " +
                BinaryRun::Quote(rewards.string()) + " --script " +
                BinaryRun::Quote(run.WriteScript(kScript).string()));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 600 diamonds from the chest; the first game's small top-up takes its 500.
  EXPECT_EQ(BinaryRun::Lines(r.out), (std::vector<std::string>{
                                         "//CountdownChest = true",
                                         "//CountdownChest = true",
                                         "//DiamondReceiveView = true",
                                         "//DiamondButton/Amount = 600.00",
                                         "//DiamondNewbieView = true",
                                         "//DiamondNewbie/Page0 = true",
                                         "//DiamondNewbie/Page1 = true",
                                         "//DiamondNewbie/Page2 = true",
                                         "//DiamondNewbie = false",
                                         "//DiamondButton/Amount = 100.00",
                                         "//DiamondItems/Row0/OneStage = true",
                                         "DiamondDiamond_G0_SmallData_CashOutStageIndex = int 1",
                                     }));

  EXPECT_EQ(std::llround(run.StoredBalance("Diamond", rewards)), 100);
}

}  // namespace
}  // namespace bs
