// The three-day missions in the running game: the game screen's entrance, swipes and a boost
// counted into today's missions, and the mission screen showing them.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/AppServices.h"
#include "app/GameHost.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/screens/DayMissionView.h"
#include "game/DataManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

class DayMissionScenarioTest : public HeadlessRunTest {
 protected:
  DayMissionScenarioTest() : HeadlessRunTest("billstack-missions-") {}

  void Start() {
    // The free rewards of a newcomer's first streaks are taken already: no popup over the stack.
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
  std::string TextOf(const std::string& path) {
    const Node* n = host->world().Find(path);
    const Text* text = n ? n->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }
  std::string Progress(int row) {
    return TextOf("//DayMissionItems/Mission" + std::to_string(row) + "/Progress");
  }
  bool Ticked(int row) {
    return Active("//DayMissionItems/Mission" + std::to_string(row) + "/Box/Tick");
  }
};

TEST_F(DayMissionScenarioTest, SwipesAndADoubleBoostAdvanceTodaysMissionsOnTheScreen) {
  Start();
  ASSERT_TRUE(Active("//DayMissionEntrance"));
  ASSERT_TRUE(Run("tap //DayMissionEntrance\nwait 0.8"));
  ASSERT_TRUE(Active("//DayMissionView"));
  EXPECT_EQ(TextOf("//DayMissionItems/Mission0/Name"), "Swipe 100 banknotes");
  EXPECT_EQ(Progress(0), "0/100");
  EXPECT_EQ(Progress(1), "0/2");
  EXPECT_FALSE(Active("//DayMissionUsdText"));  // the PayPal variant, as the tuning table says
  ASSERT_TRUE(Run("key escape\nwait 0.5"));
  ASSERT_FALSE(Active("//DayMissionView"));

  for (int swipe = 0; swipe < 6; ++swipe) ASSERT_TRUE(Run("key space\nwait 0.2"));
  // The double boost after its videos; its start brings a reward popup, closed here.
  ASSERT_TRUE(Run("tap //FlashTwiceEntrance\nads reward\ntap //FlashTwiceGet\nwait 6.5"));
  if (Active("//ReceiveView")) {
    ASSERT_TRUE(Run("tap //ReceiveView/Bg/closeButton\nwait 0.5"));
  }

  ASSERT_TRUE(Run("tap //DayMissionEntrance\nwait 0.8"));
  ASSERT_TRUE(Active("//DayMissionView"));
  EXPECT_EQ(Progress(0), "6/100");
  EXPECT_FALSE(Ticked(0));
  EXPECT_EQ(Progress(1), "1/2");
  EXPECT_EQ(Progress(2), "0/2");
  EXPECT_EQ(Prefs().GetInt("Data_DayMissionItemNumOfDone0_0", -1), 6);
  // A withdraw press with missions unfinished opens nothing.
  ASSERT_TRUE(Run("tap //DayMissionWithdrawButton\nwait 0.5"));
  EXPECT_FALSE(Active("//ReceiveView"));
  EXPECT_TRUE(Active("//DayMissionView"));
}

// The tuning table names the BTC variant: the same entrance opens the bitcoin reward, whose
// dollar line comes from the run's price service (the built-in stand-in).
TEST_F(DayMissionScenarioTest, TheTuningTablesBtcVariantShowsTheRewardInDollars) {
  Start();
  ExtraDataManager* table = ExtraDataManager::Instance();
  ASSERT_NE(table, nullptr);
  table->dicDataManager["ExtraData_DayMissionCurrencyName"] =
      ExcelItem{{"ExtraData_DayMissionCurrencyName", "BTC"}};
  ASSERT_TRUE(Run("tap //DayMissionEntrance\nwait 0.5"));
  ASSERT_TRUE(Active("//DayMissionView"));
  EXPECT_EQ(TextOf("//DayMissionAmountText"), "0.1");
  ASSERT_TRUE(Active("//DayMissionUsdText"));
  // The template's placeholder is "≈0.00USD"; a price gives the reward's value instead.
  const std::string usd = TextOf("//DayMissionUsdText");
  EXPECT_TRUE(std::regex_match(usd, std::regex("≈[0-9]+\\.[0-9]{2}USD"))) << usd;
  EXPECT_NE(usd, "≈0.00USD");
}

}  // namespace
}  // namespace bs::scenario
