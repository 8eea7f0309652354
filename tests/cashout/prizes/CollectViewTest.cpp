// The skin collection on the shipped game screen, through the app's own start-up with the reward
// layer open: chips taken from the diamond button, their pause across restarts, the ID entry of a
// complete skin, the delivery countdown and its reset, and the task message.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "cashout/prizes/CollectView.h"
#include "cashout/prizes/CollectionCofing.h"
#include "framework/MessageCenter.h"
#include "framework/MessageEntity.h"
#include "game/DataManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

constexpr double kStart = 1710504000;  // 2024-03-15 12:00:00 UTC
// Seconds from the start to the open collection (Start below).
constexpr double kStartUp = 2;

class CollectViewTest : public HeadlessRunTest {
 protected:
  CollectViewTest() : HeadlessRunTest("billstack-collect-") {}

  // Starts (or starts again) the game with the wall clock at `at`, the collection open.
  void Start(double at) {
    services.reset();
    host.reset();
    host.emplace(std::make_unique<ManualClock>(at), 1);
    services.emplace(*host, options, 1);
    // From the second start on the outlet's sale announcement would cover the screen; these runs
    // are about the collection, so the announcement state is "none yet" at every start.
    Prefs().SetInt("IsAmazonPrimeDayPanel", 0);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool);
    ASSERT_TRUE(Run("tap //CollectEntrance\nwait 0.6"));
  }
  Node* Find(const std::string& path) { return host->world().Find(path); }
  std::string TextOf(const std::string& path) {
    Node* n = Find(path);
    Text* t = n ? n->GetComponent<Text>() : nullptr;
    return t ? t->text : "<missing " + path + ">";
  }
  bool Shown(const std::string& path) {
    Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  // A chip for the skin from the diamond button; the received-chip panel shows for 2 s.
  ::testing::AssertionResult TakeChip(const std::string& skin) {
    return Run("tap //" + skin + "/Btns/GetBtn\ntap //CollectDiamondBuy\nwait 2.2");
  }
};

TEST_F(CollectViewTest, AChipPausesTheButtonForTwentyMinutesAlsoAcrossRestarts) {
  Start(kStart);
  ASSERT_TRUE(Shown("//Nova/Btns/GetBtn"));
  ASSERT_TRUE(TakeChip("Nova"));
  EXPECT_EQ(Prefs().GetInt("Nova"), 1);
  EXPECT_EQ(TextOf("//Nova/Puzzle/Text"), "1/20");
  EXPECT_FALSE(Shown("//Nova/Btns/GetBtn"));
  // The received-chip panel's two seconds went by: 19:59, 19:58, 19:57.
  EXPECT_EQ(TextOf("//Nova/Btns/CountDownText"), "19:57");
  const long taken = std::stol(Prefs().GetString("CollectViewStampNova"));
  EXPECT_NEAR(taken, kStart + kStartUp, 1);

  // Started again at points of the pause: the countdown goes on with the time left (less the
  // start-up's two seconds), and once the 20 minutes are over the button is there at once.
  const struct {
    long after;
    bool button;
    const char* label;
  } cases[] = {
      {600, false, "09:57"}, {1190, false, "00:07"}, {1200, true, nullptr}, {5000, true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    Start(static_cast<double>(taken + c.after));
    EXPECT_EQ(Shown("//Nova/Btns/GetBtn"), c.button);
    EXPECT_EQ(Shown("//Nova/Btns/CountDownText"), !c.button);
    if (c.label) {
      EXPECT_EQ(TextOf("//Nova/Btns/CountDownText"), c.label);
    }
  }
  // A pause waited out in the running game brings the button back too.
  Start(static_cast<double>(taken + 1190));
  ASSERT_TRUE(Run("wait 6"));
  EXPECT_FALSE(Shown("//Nova/Btns/GetBtn"));
  ASSERT_TRUE(Run("wait 2"));
  EXPECT_TRUE(Shown("//Nova/Btns/GetBtn"));
}

TEST_F(CollectViewTest, TheTwentiethChipOfTheFirstSkinAsksForTheGameId) {
  Prefs().SetInt("Nova", 19);
  Start(kStart);
  EXPECT_FALSE(Shown("//Nova/EnterID"));
  ASSERT_TRUE(TakeChip("Nova"));
  EXPECT_EQ(TextOf("//Nova/Puzzle/Text"), "20/20");
  EXPECT_TRUE(Shown("//Nova/EnterID"));
  // No pause and no further chip once the skin is complete.
  EXPECT_FALSE(Shown("//Nova/Btns"));
  // An empty ID starts nothing; a typed one opens the task.
  ASSERT_TRUE(Run("tap //Nova/EnterID/RedeemBtn"));
  EXPECT_FALSE(Prefs().HasKey("CollectViewNovaGetReward"));
  ASSERT_TRUE(Run("tap //Nova/EnterID/InputField\ntype player-7\ntap //Nova/EnterID/RedeemBtn"));
  EXPECT_EQ(Prefs().GetInt("CollectViewNovaGetReward"), 1);
  EXPECT_TRUE(Prefs().HasKey("ShootBallNova"));
  EXPECT_TRUE(Shown("//Nova/TaskSlider"));
  EXPECT_EQ(TextOf("//Nova/TaskSlider/TittleText"), "Shoot 500 Ball");
  EXPECT_EQ(TextOf("//Nova/TaskSlider/CountText"), "0 /500");
}

TEST_F(CollectViewTest, ThePositionOneDeliveryCountsDownFromSeventyTwoHoursAndResetsTheSkin) {
  // Pip, second on the first page, complete: redeemed with a typed ID.
  Prefs().SetInt("Pip", 20);
  Start(kStart);
  ASSERT_TRUE(Run("tap //Pip/EnterID/InputField\ntype player-7\ntap //Pip/EnterID/RedeemBtn"));
  EXPECT_EQ(TextOf("//Pip/TaskSlider/CountDownText"), "Order Delivery Time :71h :59m :59s");
  EXPECT_EQ(TextOf("//Pip/TaskSlider/TittleText"), "Shoot 600 Ball");
  ASSERT_TRUE(Run("wait 1"));
  EXPECT_EQ(TextOf("//Pip/TaskSlider/CountDownText"), "Order Delivery Time :71h :59m :58s");
  const long redeemed = std::stol(Prefs().GetString("CollectViewFinalStampPip"));

  // Started again with six seconds left: the countdown resumes there and the skin resets.
  Start(static_cast<double>(redeemed + 259199 - 6));
  EXPECT_EQ(TextOf("//Pip/TaskSlider/CountDownText"), "Order Delivery Time :00h :00m :04s");
  EXPECT_EQ(Prefs().GetInt("Pip"), 20);
  ASSERT_TRUE(Run("wait 5"));
  for (const char* key : {"Pip", "CollectViewPipGetReward", "CollectViewFinalStampPip",
                          "CollectViewStampPip", "ShootBallPip"})
    EXPECT_FALSE(Prefs().HasKey(key)) << key;
  EXPECT_FALSE(Shown("//Pip/TaskSlider"));
  ASSERT_TRUE(Run("wait 0.5"));
  EXPECT_EQ(TextOf("//Pip/Puzzle/Text"), "0/20");
  EXPECT_TRUE(Shown("//Pip/Btns/GetBtn"));
}

TEST_F(CollectViewTest, ATaskMessageOfOneFeedsOpenedShootBallTasksAndAnyOtherOpenedAdTasks) {
  // Opened: Nova (shoot 500), Brindle (videos 30), Juniper (videos 30, at its target already
  // after a test raise below); Pip (shoot) has no opened task.
  Prefs().SetInt("ShootBallNova", 0);
  Prefs().SetInt("ADBrindle", 0);
  Prefs().SetInt("ADJuniper", 30);
  Start(kStart);
  const struct {
    int value;
    int nova, brindle;
  } cases[] = {{1, 1, 0}, {1, 2, 0}, {0, 2, 1}, {7, 2, 2}, {-1, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    MessageCenter::DispatchMessage(CollectionCofing::CollectionTask, MessageEntity::Of(c.value));
    EXPECT_EQ(Prefs().GetInt("ShootBallNova"), c.nova);
    EXPECT_EQ(Prefs().GetInt("ADBrindle"), c.brindle);
    EXPECT_EQ(Prefs().GetInt("ADJuniper"), 30);
    EXPECT_FALSE(Prefs().HasKey("ShootBallPip"));
    EXPECT_FALSE(Prefs().HasKey("ADPip"));
  }
}

}  // namespace
}  // namespace bs
