// A prize order as a player places it in the running game: prize points taken from a reward
// popup, the prize screen opened from its entrance on the game screen, an order requested, the
// delivery address typed into the form, saved, and the order in its first stage with the wallet
// as the reward service keeps it.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppServices.h"
#include "app/GameHost.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "game/DataManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

class PrizeOrderScenarioTest : public HeadlessRunTest {
 protected:
  PrizeOrderScenarioTest() : HeadlessRunTest("billstack-prizes-") {}

  // The shipped service data with one change: the wheel's prize-point reward is a plain 900
  // points, enough for the 800-point earbuds.
  void WriteRewardData() {
    std::ifstream in(BILLSTACK_SOURCE_DIR "/assets/config/CashRewardService.json");
    nlohmann::json data = nlohmann::json::parse(in);
    data["events"]["PuzzleiP1"] = {
        {"currency", "iPhone12"}, {"pick", "direct"}, {"amount", "900.00"}, {"shrink", false}};
    options.rewardData = dir / "rewards.json";
    std::ofstream(options.rewardData) << data.dump();
  }
  void Start() {
    Prefs().Set("LocalFreePP", std::string("Get"));
    Prefs().Set("LocalFreeAM", std::string("Get"));
    WriteRewardData();
    Boot(3);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool) << "the reward layer did not open";
  }
  std::string TextOf(const std::string& path) {
    const Node* n = host->world().Find(path);
    const Text* text = n ? n->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }
  bool Active(const std::string& path) {
    const Node* n = host->world().Find(path);
    return n && n->activeInHierarchy();
  }
  cashout::DataManager& Data() { return *cashout::DataManager::Instance(); }
};

TEST_F(PrizeOrderScenarioTest, TypedAddressRequestsTheOrderAndTheServiceTakesThePrice) {
  Start();
  // The wheel's prize-point popup, taken.
  CashOutManager::Instance()->OpenReceiveView("iPhone12", "PuzzleiP1");
  ASSERT_TRUE(Run("wait 1.5\ntap //PrizeReceiveView/Content/getButton\nwait 2"));
  ASSERT_EQ(Data().GetCashByCurrencyName("iPhone12"), 900);

  ASSERT_TRUE(Active("//PrizeEntrance"));
  ASSERT_TRUE(Run("tap //PrizeEntrance\nwait 1"));
  ASSERT_TRUE(Active("//PrizeCashOutView"));
  EXPECT_EQ(TextOf("//MyPrize0/Progress"), "900.00/3000");
  // Row 2 is the earbuds (800): scrolled into view, its request opens the address form.
  ASSERT_TRUE(Run("press //PrizeCashOutView/ViewContent/Scroll\ndrag 0 300\ndrag 0 300\ndrag 0 300\nrelease\nwait 1"));
  Node* items = host->world().Find("//PrizeItems");
  ASSERT_NE(items, nullptr);
  ASSERT_GT(items->childCount(), 2u);
  const std::string row = "//PrizeItem2";
  ASSERT_TRUE(Run("tap " + row + "/Zero/RequestButton\nwait 1"));
  ASSERT_TRUE(Active("//PrizeEmailView"));

  // Every field typed, Tab going on to the next; the e-mail left for last.
  const char* answers[] = {"Ann Lee",     "+1 555 0100", "",   "12 Elm Street", "Flat 3",
                           "Springfield", "IL",          "US", "62701"};
  std::string script = "tap //PrizeField0\n";
  for (const char* answer : answers) {
    if (*answer) script += std::string("type ") + answer + "\n";
    script += "key tab\n";
  }
  ASSERT_TRUE(Run(script + "tap //PrizeSaveButton\nwait 0.5"));
  EXPECT_TRUE(Active("//PrizeField2/Missing"));
  EXPECT_FALSE(Active("//PrizeField0/Missing"));
  EXPECT_EQ(Data().GetCashOutItemInfoByCurrencyNameIndex("iPhone12", 2).currentStage, 0);

  ASSERT_TRUE(Run("tap //PrizeField2\ntype ann@example.com\ntap //PrizeSaveButton\nwait 1"));
  EXPECT_FALSE(Active("//PrizeEmailView"));
  EXPECT_EQ(Prefs().GetString("iPhone12Data_CashOutEmail"), "ann@example.com");
  EXPECT_EQ(Prefs().GetString("iPhone12City"), "Springfield");
  const CashOutItemInfo order = Data().GetCashOutItemInfoByCurrencyNameIndex("iPhone12", 2);
  EXPECT_EQ(order.currentStage, 1);
  // The service took the price; the wallet and the screen show what it keeps.
  ASSERT_TRUE(Run("wait 0.5"));
  EXPECT_EQ(GetCashRewardService()->GetBalance("iPhone12"), 100);
  EXPECT_EQ(Data().GetCashByCurrencyName("iPhone12"), 100);
  EXPECT_EQ(items->child(2)->size().y, 500);
  EXPECT_EQ(TextOf("//MyPrize0/Progress"), "100.00/3000");
}

}  // namespace
}  // namespace bs::scenario
