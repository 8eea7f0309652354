// The countdown chest as a player meets it on the game screen: the app's own start-up with the
// reward service open on its shipped data and the shipped tuning table (an offer of 30 s after
// every 120 s of play without one; PayPal free, then Diamond, Amazon, Diamond after an ad),
// pressed through the automation commands.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/DiamondReceiveView.h"
#include "cashout/screens/ReceiveView.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

constexpr double kOffer = 30;
constexpr double kPause = 120;

class CountdownChestScenarioTest : public HeadlessRunTest {
 protected:
  CountdownChestScenarioTest() : HeadlessRunTest("billstack-chest-") {}

  void Start() {
    Boot(5);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(cashout::DataManager::Instance()->CashOutBool) << "the reward layer did not open";
  }
  // Plays on until the chest shows (at most a pause and a second more).
  void UntilOffered() {
    for (int i = 0; i <= (kPause + 1) * 4 && !Offered(); ++i) ASSERT_TRUE(Run("wait 0.25"));
    ASSERT_TRUE(Offered()) << "no chest after " << kPause << " s";
  }

  Node* Find(const std::string& path) { return host->world().Find(path); }
  bool Active(const std::string& path) {
    const Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  bool Offered() { return Active("//CountdownChest"); }
  std::string Label() { return Find("//CountdownChestText")->GetComponent<Text>()->text; }
  float Ring() { return Find("//CountdownChest/Ring/Fill")->GetComponent<Image>()->fillAmount(); }
  float Left() { return cashout::DataManager::Instance()->CountdownChestValidRemainingTime(); }
  bool Paused() { return CashOutManager::Instance()->isPauseCountdownChest; }
  int Index() { return Prefs().GetInt(DataNames::Data_CountdownChestIndex); }
  int Free() { return Prefs().GetInt(DataNames::Data_IsFreeCountdownChest); }

  template <class View>
  View* Popup(std::string_view window) {
    CashOutUIManager* ui = CashOutUIManager::Instance();
    const auto it = ui->windows.find(window);
    View* view = it == ui->windows.end() ? nullptr : dynamic_cast<View*>(it->second.Get());
    return view && view->node()->activeInHierarchy() ? view : nullptr;
  }
  ReceiveView* Receive() { return Popup<ReceiveView>(WindowNames::ReceiveView); }
  DiamondReceiveView* Diamond() {
    return Popup<DiamondReceiveView>(WindowNames::DiamondReceiveView);
  }
};

// The chest comes after the pause with a full ring counting down a second at a time; the first is
// free and pays PayPal at once, the next wants a video and pays diamonds, exactly the amount its
// popup offered, into the Diamond wallet.
TEST_F(CountdownChestScenarioTest, TheFreeChestPaysAtOnceAndTheNextPaysDiamondsAfterAnAd) {
  Start();
  ASSERT_TRUE(Run("wait " + std::to_string(kPause - 3)));
  EXPECT_FALSE(Offered()) << "the chest came before its pause was over";
  UntilOffered();
  ASSERT_TRUE(Run("wait 0.1"));
  EXPECT_EQ(Label(), "29s");
  float ring = Ring();
  EXPECT_GT(ring, 0.95f);
  for (const char* label : {"28s", "27s", "26s"}) {
    ASSERT_TRUE(Run("wait 1"));
    EXPECT_EQ(Label(), label);
    EXPECT_LT(Ring(), ring);
    // The ring shows the time left when the frame began.
    EXPECT_NEAR(Ring(), Left() / kOffer, 1.0 / 60 / kOffer + 1e-4);
    ring = Ring();
  }

  const double payPal = GetCashRewardService()->GetBalance("PayPal");
  ASSERT_TRUE(Run("tap //CountdownChest\nwait 1"));
  ASSERT_NE(Receive(), nullptr) << "the free chest opened no popup";
  EXPECT_EQ(Receive()->eventName, "ChestPP");
  ASSERT_TRUE(Active("//ReceiveView/Bg/getButton")) << "the free chest asks for a video";
  ASSERT_TRUE(Run("tap //ReceiveView/Bg/getButton\nwait 3"));
  EXPECT_FALSE(Offered());
  EXPECT_FALSE(Paused());
  EXPECT_GT(GetCashRewardService()->GetBalance("PayPal"), payPal);
  EXPECT_EQ(Free(), 1);
  EXPECT_EQ(Index(), 1);

  UntilOffered();
  const double diamonds = GetCashRewardService()->GetBalance("Diamond");
  ASSERT_TRUE(Run("ads reward\ntap //CountdownChest\nwait 1"));
  EXPECT_EQ(Diamond(), nullptr) << "the popup came before the video";
  ASSERT_TRUE(Run("wait 7"));
  DiamondReceiveView* popup = Diamond();
  ASSERT_NE(popup, nullptr) << "no Diamond popup after the video";
  EXPECT_EQ(popup->eventName, "ChestDA");
  const double offered = popup->canShowResult.value;
  EXPECT_GE(offered, 1);
  ASSERT_TRUE(Run("tap //DiamondReceiveView/Panel/Buttons/getButton\nwait 3"));
  EXPECT_EQ(GetCashRewardService()->GetBalance("Diamond") - diamonds, offered);
  EXPECT_EQ(cashout::DataManager::Instance()->GetCashByCurrencyName("Diamond"), diamonds + offered);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Index(), 2);
}

// An offer left alone goes after its time and takes nothing with it: the next chest is still the
// free one. A message that the service is open does not bring the chest early.
TEST_F(CountdownChestScenarioTest, ALostOfferKeepsTheSameChestForTheNextOne) {
  Start();
  ASSERT_TRUE(Run("wait 10"));
  MessageCenter::DispatchMessage(DataMessageNames::DataMessage_IsCahsOutBool);
  ASSERT_TRUE(Run("wait 0.1"));
  EXPECT_FALSE(Offered()) << "the service message showed the chest early";

  UntilOffered();
  ASSERT_TRUE(Run("wait " + std::to_string(kOffer - 1)));
  EXPECT_TRUE(Offered());
  ASSERT_TRUE(Run("wait 1.1"));
  EXPECT_FALSE(Offered()) << "the offer outlived its time";
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Free(), 0);

  UntilOffered();
  ASSERT_TRUE(Run("tap //CountdownChest\nwait 1"));
  ASSERT_NE(Receive(), nullptr);
  EXPECT_EQ(Receive()->eventName, "ChestPP");
}

// While its popup is open the offer stands still; a popup closed without taking ends the pause,
// and the chest stays offered with its time running on.
TEST_F(CountdownChestScenarioTest, TheOpenPopupFreezesTheOfferAndAClosedOneKeepsTheChest) {
  Start();
  UntilOffered();
  ASSERT_TRUE(Run("wait 5\ntap //CountdownChest\nwait 1"));
  ASSERT_NE(Receive(), nullptr);
  EXPECT_TRUE(Paused());
  const float left = Left();
  const std::string label = Label();
  const float ring = Ring();
  ASSERT_TRUE(Run("wait 10"));
  EXPECT_EQ(Left(), left);
  EXPECT_EQ(Label(), label);
  EXPECT_EQ(Ring(), ring);

  ASSERT_TRUE(Run("tap //ReceiveView/Bg/closeButton\nwait 2"));
  EXPECT_EQ(Receive(), nullptr);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Offered());
  EXPECT_LT(Left(), left - 1.5f);
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Free(), 0);
}

// A regular chest whose video is skipped or missing pays nothing and ends the pause; the chest
// stays offered and its time runs on.
class ChestVideoTest : public CountdownChestScenarioTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(ChestVideoTest, ASkippedOrMissingVideoEndsThePauseAndKeepsTheChest) {
  Prefs().SetInt(DataNames::Data_IsFreeCountdownChest, 1);
  Start();
  UntilOffered();
  const double diamonds = GetCashRewardService()->GetBalance("Diamond");
  ASSERT_TRUE(Run(std::string("ads ") + GetParam() + "\ntap //CountdownChest\nwait 8"));
  EXPECT_EQ(Diamond(), nullptr);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Offered());
  const float left = Left();
  ASSERT_TRUE(Run("wait 2"));
  EXPECT_NEAR(Left(), left - 2, 0.05) << "the offer's time stands still";
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(GetCashRewardService()->GetBalance("Diamond"), diamonds);
}

INSTANTIATE_TEST_SUITE_P(Answers, ChestVideoTest, ::testing::Values("skip", "noad"));

// A popup the service refuses shows nothing and answers as declined: the pause ends, pays
// nothing, and the chest stays offered with its time running on, as after a closed popup.
TEST_F(CountdownChestScenarioTest, ARefusedPopupEndsThePauseAndKeepsTheChest) {
  std::ifstream in(BILLSTACK_SOURCE_DIR "/assets/config/CashRewardService.json");
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string rule = "\"ChestPP\": {";
  const size_t at = data.find(rule);
  ASSERT_NE(at, std::string::npos);
  data.insert(at + rule.size(), "\n      \"show\": false,");
  options.rewardData = dir / "refusing.json";
  std::ofstream(options.rewardData) << data;

  Start();
  UntilOffered();
  const double payPal = GetCashRewardService()->GetBalance("PayPal");
  ASSERT_TRUE(Run("tap //CountdownChest\nwait 1"));
  EXPECT_EQ(Receive(), nullptr) << "the refused popup showed";
  EXPECT_EQ(GetCashRewardService()->GetBalance("PayPal"), payPal);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Offered());
  const float left = Left();
  ASSERT_TRUE(Run("wait 2"));
  EXPECT_NEAR(Left(), left - 2, 0.05) << "the offer's time stands still";
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Free(), 0);
}

}  // namespace
}  // namespace bs::scenario
