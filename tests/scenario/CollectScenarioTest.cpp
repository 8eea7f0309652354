// The skin collection as a player meets it through the game binary: the entrance on the game
// screen, a chip taken for a rewarded video, the pause counting down, and the second page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

TEST(CollectScenarioTest, AChipForAVideoFromTheEntranceThenThePause) {
  BinaryRun run{BILLSTACK_BINARY,
                fs::temp_directory_path() / ("billstack-collect-" + std::to_string(getpid()))};
  const fs::path script = run.WriteScript(
      "wait 1.5\n"
      "print active //CollectEntrance\n"
      "tap //CollectEntrance\n"
      "wait 1\n"
      "print text //Nova/Puzzle/Text\n"
      "tap //Nova/Btns/GetBtn\n"
      "print active //BuyPanel\n"
      "ads skip\n"
      "tap //CollectAdBuy\n"
      "wait 6\n"
      "print active //BuyPanel\n"
      "print text //Nova/Puzzle/Text\n"
      "ads reward\n"
      "tap //CollectAdBuy\n"
      "wait 6\n"
      "print active //BuyPanel\n"
      "print active //RewardPanel\n"
      "wait 2\n"
      "print text //Nova/Puzzle/Text\n"
      "print active //Nova/Btns/GetBtn\n"
      "print text //Nova/Btns/CountDownText\n"
      "tap //CollectPage1\n"
      "wait 1\n"
      "print active //Tansy/Btns/GetBtn\n");
  const BinaryRun::Result r =
      run.Start("--headless --seed 3 --now \"2025-03-10 10:00:00\" --script " +
                BinaryRun::Quote(script.string()));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "//CollectEntrance = true\n"
            "//Nova/Puzzle/Text = 0/20\n"
            "//BuyPanel = true\n"
            // A skipped video gives nothing and leaves the chip panel open.
            "//BuyPanel = true\n"
            "//Nova/Puzzle/Text = 0/20\n"
            "//BuyPanel = false\n"
            "//RewardPanel = true\n"
            "//Nova/Puzzle/Text = 1/20\n"
            "//Nova/Btns/GetBtn = false\n"
            // The chip landed when the 5 s video ended, 3 s ago.
            "//Nova/Btns/CountDownText = 19:56\n"
            "//Tansy/Btns/GetBtn = true\n");
}

// The entrance carries its label in the player's language, and the open collection is a whole
// screen: the wallet band's buttons lie under it, not over it.
TEST(CollectScenarioTest, TheEntranceIsLabelledAndTheOpenCollectionCoversTheWalletBand) {
  const struct {
    int language;
    const char* label;
  } kCases[] = {{1, "Skins"}, {8, "الأزياء"}, {3, "ス キ ン "}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    BinaryRun run{BILLSTACK_BINARY, fs::temp_directory_path() /
                                        ("billstack-collect-band-" + std::to_string(getpid()))};
    // The language is read at start-up: a first run stores it.
    ASSERT_EQ(run.Script("set pref AmendInitLanguageType int " + std::to_string(c.language) + "\n")
                  .exitCode,
              0);
    const fs::path script = run.WriteScript(std::string(BinaryRun::kNoOutletAnnouncement) +
                                            "wait 1.5\n"
                                            "print text //CollectEntrance/Plate/Label-Skins\n"
                                            "print active //PayPalWallet\n"
                                            "tap //CollectEntrance\n"
                                            "wait 1\n"
                                            "tap //PayPalWallet\n");
    const BinaryRun::Result r =
        run.Start("--headless --seed 3 --now \"2025-03-10 10:00:00\" --script " +
                  BinaryRun::Quote(script.string()));
    EXPECT_EQ(r.out, std::string("//CollectEntrance/Plate/Label-Skins = ") + c.label +
                         "\n//PayPalWallet = true\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("\"//PayPalWallet\" is covered by \"Game/CollectView/"), std::string::npos)
        << r.err;
  }
}

}  // namespace
}  // namespace bs
