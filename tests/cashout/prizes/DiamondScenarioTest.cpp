// The Diamond wallet as a player meets it in the whole game, on the shipped reward data with a
// Diamond balance to start from: a Diamond reward taken from its popup, the hint that follows, the
// walkthrough, and an order requested with a typed account ID.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cashout/prizes/DiamondTestSupport.h"
#include "platform/engine/Text.h"

namespace bs::diamondtest {
namespace {

constexpr int kStartBalance = 460;

struct DiamondScenarioTest : DiamondGameTest {
  // The shipped data, the Diamond wallet starting with kStartBalance.
  void StartOnShippedData() {
    std::ifstream in(BILLSTACK_SOURCE_DIR "/assets/config/CashRewardService.json");
    nlohmann::json data = nlohmann::json::parse(in);
    for (auto& currency : data["currencies"])
      if (currency["name"] == "Diamond") currency["start_balance"] = kStartBalance;
    options.rewardData = dir / "rewards.json";
    std::ofstream(options.rewardData) << data.dump();
    Boot(3);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
  }
  std::string TextAt(const std::string& path) {
    const Node* n = Find(path);
    const Text* t = n ? n->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

TEST_F(DiamondScenarioTest, ARewardTheHintTheWalkthroughAndAnOrderMoveTheBalanceAsTheServiceSays) {
  StartOnShippedData();
  ASSERT_TRUE(Active("//DiamondButton"));
  EXPECT_EQ(TextAt("//DiamondButton/Amount"), "460.00");

  // The daily Diamond reward, as the developer panel and the chest raise it.
  const CollectDecision decision = Data().GetCanShowResultOfCollect("Diamond", "DailyDA");
  ASSERT_TRUE(decision.canShow);
  Manager().OpenReceiveView("Diamond", "DailyDA");
  ASSERT_TRUE(Run("wait 1"));
  ASSERT_TRUE(Active("//DiamondReceiveView"));
  EXPECT_EQ(TextAt("//DiamondReceiveView/Panel/CollectAmount"),
            "+ " + std::to_string(static_cast<int>(decision.value)) + ".00");
  ASSERT_TRUE(Run("tap //DiamondReceiveView/Panel/Buttons/getButton\nwait 3"));
  const double afterReward = kStartBalance + decision.value;
  EXPECT_EQ(Service().GetBalance("Diamond"), afterReward);
  EXPECT_EQ(TextAt("//DiamondButton/Amount"),
            std::to_string(static_cast<int>(afterReward)) + ".00");

  // The first Diamond reward brings the hint; its button opens the screen with the walkthrough.
  ASSERT_TRUE(Active("//DiamondNewbieView"));
  EXPECT_EQ(Find("//DiamondHintButton")->localPosition().x,
            Find("//DiamondButton")->localPosition().x);
  EXPECT_EQ(Find("//DiamondHintButton")->localPosition().y,
            Find("//DiamondButton")->localPosition().y);
  EXPECT_EQ(Prefs().GetInt("Data_PassDiamondNewbie"), 1);
  ASSERT_TRUE(Run("tap //DiamondHintButton\nwait 1"));
  EXPECT_FALSE(Active("//DiamondNewbieView"));
  ASSERT_TRUE(Active("//DiamondCashOutView"));
  EXPECT_TRUE(Active("//DiamondNewbie/Page0"));
  ASSERT_TRUE(Run("tap //DiamondNewbie/Page0/Blocker\ntap //DiamondNewbie/Page1/Blocker"));
  EXPECT_TRUE(Active("//DiamondNewbie/Page2"));
  ASSERT_TRUE(Run("tap //DiamondNewbieCloseButton\nwait 0.5"));
  EXPECT_FALSE(Active("//DiamondCashOutView"));

  // From the game screen's button: no walkthrough any more; the first game's cheaper order.
  ASSERT_TRUE(Run("tap //DiamondButton\nwait 1"));
  ASSERT_TRUE(Active("//DiamondCashOutView"));
  EXPECT_FALSE(Active("//DiamondNewbie"));
  EXPECT_EQ(TextAt("//DiamondCashOutView/Panel/Balance/Amount"), TextAt("//DiamondButton/Amount"));
  const RewardItem order = Service().GetItemByIndex("Diamond", 0);
  EXPECT_EQ(TextAt("//DiamondItems/Row0/Reward/Price/DiamondText"),
            std::to_string(static_cast<int>(order.value)) + ".00");
  ASSERT_GE(afterReward, order.value) << "the scenario needs a balance that covers the order";
  ASSERT_TRUE(
      Run("tap //DiamondItems/Row0/ZeroStage/AccountInput\n"
          "type PLAYER-4711\n"
          "tap //DiamondItems/Row0/ZeroStage/RedeemButton\n"
          "wait 0.5"));

  EXPECT_EQ(Stage(order.name), 1);
  EXPECT_TRUE(Active("//DiamondItems/Row0/OneStage"));
  EXPECT_EQ(Service().GetBalance("Diamond"), afterReward - order.value);
  EXPECT_EQ(TextAt("//DiamondButton/Amount"),
            std::to_string(static_cast<int>(afterReward - order.value)) + ".00");
  const std::vector<RewardReview> reviews = Service().Reviews();
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0].account, "PLAYER-4711");
  EXPECT_EQ(reviews[0].currency, "Diamond");
  EXPECT_EQ(reviews[0].item, order.name);

  ASSERT_TRUE(Run("key escape\nwait 0.5"));
  EXPECT_FALSE(Active("//DiamondCashOutView"));
}

}  // namespace
}  // namespace bs::diamondtest
