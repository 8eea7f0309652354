// The Amazon outlet in the app's own start-up with the real templates and services: whether it
// exists at all, what its buttons do when the money is short or the purchase is refused, its
// stage 1 passed on sight, and the first video of an order in stage One bringing the sale.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/AmazonOutletPanel.h"
#include "framework/TipsView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

namespace fs = std::filesystem;

class AmazonOutletScenarioTest : public HeadlessRunTest {
 protected:
  AmazonOutletScenarioTest() : HeadlessRunTest("billstack-outlet-") {}

  // Starts the game with the announcement state `state` stored (none when negative) and, when
  // `amazonOrders` is given, the shipped reward data cut to that many Amazon orders.
  void Start(int state, int amazonOrders = -1) {
    if (amazonOrders >= 0) {
      std::ifstream in(fs::path(BILLSTACK_SOURCE_DIR) / "assets/config/CashRewardService.json");
      nlohmann::json data = nlohmann::json::parse(in);
      data["items"]["Amazon"].erase(data["items"]["Amazon"].begin() + amazonOrders,
                                    data["items"]["Amazon"].end());
      options.rewardData = dir / "rewards.json";
      std::ofstream(options.rewardData) << data.dump();
    }
    Boot(4);
    if (state >= 0) Prefs().SetInt("IsAmazonPrimeDayPanel", state);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(Data().CashOutBool) << "the reward layer did not open";
  }
  // The outlet through the sale's announcement.
  void OpenOutlet() {
    ASSERT_TRUE(Active("//AmazonPrimeDayPanel"));
    ASSERT_TRUE(Run("tap //PrimeDayEnjoyButton\nwait 1"));
    ASSERT_TRUE(Active("//AmazonOutletPanel"));
  }

  static cashout::DataManager& Data() { return *cashout::DataManager::Instance(); }
  Node* Find(const std::string& path) { return host->world().Find(path); }
  bool Active(const std::string& path) {
    const Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    const Node* n = Find(path);
    const Text* t = n ? n->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    if (TipsView* tips = TipsView::Instance())
      for (const auto& child : tips->node()->children())
        if (child->name() == "TipsUI" && child->activeSelf() && !child->IsDestroying())
          texts.push_back(child->GetComponentInChildren<Text>(true)->text);
    return texts;
  }
  int Stage(int item) { return AmazonOutletPanel::Am_Info().cashOutItemInfos[item].currentStage; }
  std::string Row(int item) { return "//OutletItems/OutletItem" + std::to_string(item) + "/Body/"; }
  // Types the address form's nine answers.
  ::testing::AssertionResult FillTheForm() {
    std::string script;
    const char* answers[] = {"Ann Lee", "5550100", "ann@example.com", "12 Elm Street", "Flat 3",
                             "Springfield", "IL", "US", "62701"};
    for (int k = 0; k < 9; ++k)
      script += "tap //OutletField" + std::to_string(k) + "\ntype " + answers[k] + "\n";
    return Run(script);
  }
};

// With the wallet's four orders alone, or with fewer than the outlet's eight past them, there is
// no outlet: no announcement whatever the stored state, no entrance, no panel, nothing stored.
class NoOutletTest : public AmazonOutletScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoOutletTest, WithoutTwelveAmazonOrdersThereIsNoOutletAnywhere) {
  Start(2, GetParam());
  EXPECT_EQ(AmazonOutletPanel::Am_Info().Count, 0);
  EXPECT_FALSE(Active("//AmazonPrimeDayPanel"));
  EXPECT_FALSE(Active("//AmazonSuperSalePanel"));
  EXPECT_FALSE(Active("//AmazonOutletEntrance"));
  CashOutUIManager::Instance()->OpenWindow(WindowNames::AmazonOutletPanel,
                                           LayerNames::NormalLayer);
  ASSERT_TRUE(Run("wait 0.5"));
  EXPECT_FALSE(Active("//AmazonOutletPanel")) << "the panel hides itself";
  CashOutManager::Instance()->AddAdCount();
  EXPECT_FALSE(Prefs().HasKey(AmazonOutletInfo::key));
}

INSTANTIATE_TEST_SUITE_P(AmazonOrders, NoOutletTest, ::testing::Values(4, 5, 11));

TEST_F(AmazonOutletScenarioTest, ShortMoneyToastsAndARefusedPurchaseLeavesTheItemForSale) {
  Start(2);
  OpenOutlet();
  ASSERT_LT(Data().GetCashByCurrencyName("Amazon"), 120);
  ASSERT_TRUE(Run("tap " + Row(0) + "Stage0/BuyButton\nwait 0.2"));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Need more money!"});
  EXPECT_FALSE(Active("//AmazonOutletEmailView"));

  const double start = Data().GetCashByCurrencyName("Amazon");
  Data().CollectCash("Amazon", 130);
  ASSERT_TRUE(Run("wait 2\ntap " + Row(0) + "Stage0/BuyButton\nwait 1"));
  ASSERT_TRUE(Active("//AmazonOutletEmailView"));
  // An empty field keeps the form and marks the field.
  ASSERT_TRUE(Run("tap //OutletSaveButton\nwait 0.2"));
  EXPECT_TRUE(Active("//AmazonOutletEmailView"));
  EXPECT_TRUE(Active("//OutletField0/Missing"));
  ASSERT_TRUE(FillTheForm());
  // The money goes elsewhere during the wait: the service refuses the review.
  ASSERT_TRUE(Data().SubCash("Amazon", 50));
  ASSERT_TRUE(Run("tap //OutletSaveButton\nwait 3"));
  EXPECT_FALSE(Active("//AmazonOutletEmailView"));
  EXPECT_EQ(Stage(0), 0);
  EXPECT_TRUE(Active(Row(0) + "Stage0"));
  EXPECT_NEAR(Data().GetCashByCurrencyName("Amazon"), start + 80, 1e-9) << "nothing was taken";
  EXPECT_EQ(TextOf("//AddressText"), "Deliver to 12 Elm Street") << "the address is kept";
  EXPECT_EQ(Prefs().GetString("Address"), "12 Elm Street");
  const nlohmann::json stored = nlohmann::json::parse(Prefs().GetString("AmazonOutletEmail"));
  EXPECT_EQ(stored.size(), 9u);
  EXPECT_EQ(stored[2], "ann@example.com");

  // The address alone, from the panel's own button: the form comes back filled, nothing is
  // bought.
  ASSERT_TRUE(Run("tap //OutletAddressButton\nwait 1"));
  ASSERT_TRUE(Active("//AmazonOutletEmailView"));
  ASSERT_TRUE(Run("tap //OutletField3\nkey end\ntype , Unit B\ntap //OutletSaveButton\nwait 3"));
  EXPECT_EQ(TextOf("//AddressText"), "Deliver to 12 Elm Street, Unit B");
  EXPECT_EQ(Stage(0), 0);
}

TEST_F(AmazonOutletScenarioTest, AnItemInStageOnePassesItAsSoonAsItsRowShows) {
  Start(2);
  AmazonOutletPanel::Am_Info().AddStage(1, 1);
  ASSERT_EQ(Stage(1), 1);
  OpenOutlet();
  EXPECT_EQ(Stage(1), 2);
  EXPECT_TRUE(Active(Row(1) + "Stage2"));
  // The row passed stage 1 as the panel opened, a second before this reading.
  EXPECT_EQ(TextOf(Row(1) + "Stage2/Pending"),
            "The order is pending. It will be dealt with within 71:59:59");
}

// The super sale announces the outlet at every start until the first video counted for an order
// in stage One: that video brings the sale's own announcement, once, and the entrance.
TEST_F(AmazonOutletScenarioTest, TheFirstVideoForAStageOneOrderBringsTheSaleOnce) {
  Start(1);
  ASSERT_TRUE(Active("//AmazonSuperSalePanel"));
  EXPECT_FALSE(Active("//AmazonOutletEntrance"));
  ASSERT_TRUE(Run("tap //SuperSaleOkButton\nwait 0.5"));
  EXPECT_FALSE(Active("//AmazonSuperSalePanel"));

  const CashOutItemInfo order = Data().GetCashOutItemInfoByCurrencyNameIndex("PayPal", 0);
  const std::string key = "PayPal" + order.itemName;
  Prefs().SetInt(key + std::string(DataNames::Data_CashOutStageIndex), 1);
  Prefs().SetInt(key + std::string(DataNames::Data_CashOutStageEnterTime),
                 Data().CurrentTimestamp());
  Data().UpdateCashOutItemInfo("PayPal", 0, false);
  CashOutManager::Instance()->AddAdCount();
  ASSERT_TRUE(Run("wait 0.5"));
  EXPECT_TRUE(Active("//AmazonPrimeDayPanel"));
  EXPECT_TRUE(Active("//AmazonOutletEntrance"));
  EXPECT_EQ(Prefs().GetInt("IsAmazonPrimeDayPanel"), 2);
  ASSERT_TRUE(Run("tap //PrimeDayEnjoyButton\nwait 1\ntap //OutletCloseButton\nwait 0.5"));
  CashOutManager::Instance()->AddAdCount();
  ASSERT_TRUE(Run("wait 0.5"));
  EXPECT_FALSE(Active("//AmazonPrimeDayPanel")) << "the sale is announced once";
  EXPECT_TRUE(Active("//AmazonOutletEntrance"));
}

}  // namespace
}  // namespace bs::scenario
