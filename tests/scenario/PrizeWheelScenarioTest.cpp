// The prize wheel and the prize bubbles in the running game: the prize screen opened from the
// game screen, two spins in one day (the second after a rewarded video), three bubbles popped,
// each reward taken through its popup and found in its wallet at the amount the service decided.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/prizes/PrizeBubble.h"
#include "cashout/prizes/PrizeLuckSpin.h"
#include "game/DataManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

// The wallet and the amount of each reward event of the wheel and the bubbles. The scenario
// plays on the shipped service data with these amounts fixed, so every credit is known exactly;
// the shipped popups (their picks and limits) stay as they are.
struct Decision {
  std::string currency;
  double amount;
};
const std::map<std::string, Decision> kDecisions = {
    {"PuzzlePP1", {"PayPal", 1.25}},   {"PuzzleAM1", {"Amazon", 0.75}},
    {"PuzzleiP1", {"iPhone12", 12.0}}, {"BubblePP", {"PayPal", 0.2}},
    {"BubbleAM", {"Amazon", 0.3}},     {"MasterCardiP", {"iPhone12", 4.0}}};

class PrizeWheelScenarioTest : public HeadlessRunTest {
 protected:
  PrizeWheelScenarioTest() : HeadlessRunTest("billstack-prizewheel-") {}

  void Start() {
    std::ifstream shipped(BILLSTACK_SOURCE_DIR "/assets/config/CashRewardService.json");
    nlohmann::json data = nlohmann::json::parse(shipped);
    for (const auto& [event, decision] : kDecisions) {
      nlohmann::json& rule = data["events"][event];
      ASSERT_EQ(rule.value("currency", ""), decision.currency) << event;
      rule.erase("min");
      rule.erase("max");
      rule["amount"] = decision.amount;
      rule["shrink"] = false;
    }
    std::ofstream(dir / "rewards.json") << data.dump();
    options.rewardData = dir / "rewards.json";
    // The welcome rewards of the first streaks are taken already: no popup over the screen.
    Prefs().Set("LocalFreePP", std::string("Get"));
    Prefs().Set("LocalFreeAM", std::string("Get"));
    Boot(3);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool) << "the reward layer did not open";
  }

  bool Active(const std::string& path) {
    const Node* n = host->world().Find(path);
    return n && n->activeInHierarchy();
  }
  double Balance(const std::string& currency) {
    return GetCashRewardService()->GetBalance(currency);
  }
  PrizeLuckSpin& Wheel() {
    return *host->world().Find("//PrizeSpin/Wheel")->GetComponent<PrizeLuckSpin>();
  }

  // The popup that is showing now: taken the way it offers (a video first when it asks for
  // one), and the wallet of `event` checked to have grown by exactly its decision.
  void TakeReward(const std::string& event) {
    const Decision& decision = kDecisions.at(event);
    const std::string popup =
        decision.currency == "iPhone12" ? "//PrizeReceiveView/Content" : "//ReceiveView/Bg";
    ASSERT_TRUE(Active(popup)) << "no popup for " << event;
    const double before = Balance(decision.currency);
    const std::string take = Active(popup + "/getButton")
                                 ? "tap " + popup + "/getButton\nwait 3"
                                 : "ads reward\ntap " + popup + "/getAdButton\nwait 8";
    ASSERT_TRUE(Run(take));
    EXPECT_FALSE(Active(popup)) << event;
    EXPECT_NEAR(Balance(decision.currency) - before, decision.amount, 1e-9) << event;
  }

  // The reward event of the segment the wheel stands on.
  std::string SpinEvent() {
    const std::string& name =
        cashout::DataManager::Instance()->PrizeSpinNames().at(Wheel().awardIndex);
    return name == "PayPal" ? "PuzzlePP1" : name == "Amazon" ? "PuzzleAM1" : "PuzzleiP1";
  }
};

TEST_F(PrizeWheelScenarioTest, TwoSpinsOfADayTheSecondAfterAVideoAndThreeBubblesPayAsDecided) {
  Start();
  ASSERT_TRUE(Run("tap //PrizeEntrance\nwait 1"));
  ASSERT_TRUE(Active("//PrizeCashOutView"));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Active("//PrizeBubble" + std::to_string(i))) << i;

  // The day's free spin: no ad mark, the screen covered while it turns.
  EXPECT_FALSE(Active("//PrizeSpinButton/VideoIcon"));
  ASSERT_TRUE(Run("tap //PrizeSpinButton\nwait 0.5"));
  EXPECT_TRUE(Active("//StopPanel"));
  EXPECT_TRUE(Active("//PrizeSpinButton/VideoIcon"));
  const ::testing::AssertionResult covered = Run("tap //PrizeSpinButton");
  ASSERT_FALSE(covered);
  EXPECT_NE(std::string(covered.message()).find("covered"), std::string::npos) << covered.message();
  ASSERT_TRUE(Run("wait 2"));
  EXPECT_FALSE(Active("//StopPanel"));
  TakeReward(SpinEvent());
  EXPECT_EQ(Prefs().GetString("Data_PrizeLuckSpinDaily"), "2024-03-15");

  // The second spin of the day: a rewarded video first, then the wheel turns.
  const float rest = Wheel().turntable->localEulerAngles().z;
  ASSERT_TRUE(Run("ads reward\ntap //PrizeSpinButton\nwait 8"));
  EXPECT_NE(Wheel().turntable->localEulerAngles().z, rest);
  EXPECT_TRUE(Wheel().isCanSpin);
  TakeReward(SpinEvent());

  // Three bubbles: each pays its kind and a new kind takes its place.
  for (int slot : {0, 4, 2}) {
    const std::string name = "//PrizeBubble" + std::to_string(slot);
    const int kind = host->world().Find(name)->GetComponent<PrizeBubble>()->prizeIndex;
    ASSERT_TRUE(Run("tap " + name + "\nwait 1.5"));
    TakeReward(kind == 0 ? "BubblePP" : kind == 1 ? "BubbleAM" : "MasterCardiP");
    ASSERT_TRUE(Active(name));
    EXPECT_NE(host->world().Find(name)->GetComponent<PrizeBubble>()->prizeIndex, kind);
  }
}

}  // namespace
}  // namespace bs::scenario
