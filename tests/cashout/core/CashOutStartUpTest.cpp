#include <string>
#include <vector>

#include "cashout/core/CashOutStartUp.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManagerTestSupport.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/LayerNames.h"
#include "game/DataManager.h"

namespace bs::cashouttest {
namespace {

// The reward layer's start-up as the ad adapter runs it: attribution arrives, the service is
// opened with the init record, and on success the data store and then the layers start.
struct StartUpTest : DataManagerTest {
  StartUpTest() {
    ui = world.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    recorder->Listen(DataMessageNames::DataMessage_IsCahsOutBool);
  }

  // What GetAttribution and OpenRdmSuccess / OpenRdmFail of the adapter do.
  void AttributionArrives() {
    RewardInitConfig init;
    init.gameId = "Billstack";
    init.channel = "organic";
    CashOutStartUp::OpenService(
        init,
        [this](const std::string& config) {
          steps.push_back("success");
          configText = config;
          CashOutStartUp::InitData();
          steps.push_back(std::string("data:") +
                          (bs::DataManager::Instance().CashOutBool ? "open" : "closed"));
          CashOutStartUp::InitLayers();
          steps.push_back("layers:" + std::to_string(ui->uiLayers.size()));
        },
        [this](const std::string& message) { steps.push_back("fail:" + message); });
    steps.push_back("asked");
    localService->Pump();
  }

  CashOutUIManager* ui = nullptr;
  std::vector<std::string> steps;
  std::string configText;
};

TEST_F(StartUpTest, AnOpenServiceStartsTheDataThenTheLayersAndOpensTheEntryPoints) {
  std::vector<bool> seen;
  MessageCenter::AddMsgListener(
      DataMessageNames::DataMessage_IsCahsOutBool,
      DelMessageDelivery(recorder->Life(), "flag", [&seen](const MessageEntity*) {
        seen.push_back(bs::DataManager::Instance().CashOutBool);
      }));
  AttributionArrives();

  EXPECT_EQ(steps, (std::vector<std::string>{"asked", "success", "data:open", "layers:6"}));
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_IsCahsOutBool), 1);
  EXPECT_NE(configText.find("PayPal 0: PayPal_10 10 [show_ad_number >= 3]"), std::string::npos)
      << configText;
  for (std::string_view layer : {LayerNames::SceneLayer, LayerNames::NormalLayer,
                                 LayerNames::InfoLayer, LayerNames::TipLayer, LayerNames::TopLayer})
    EXPECT_TRUE(ui->uiLayers.contains(layer)) << layer;
  // The data is there for the screens to come.
  EXPECT_EQ(cashout::DataManager::Instance()->GetCashOutItemInfosByCurrencyName("PayPal").size(),
            3u);
  // One Amazon order: no outlet, so no outlet announcement.
  EXPECT_TRUE(ui->windows.empty());
}

TEST_F(StartUpTest, AClosedOrFailingServiceLeavesTheLayerClosed) {
  struct Case {
    RewardServiceSetting setting;
    std::vector<std::string> steps;
    int announcements;
  };
  // A failed open first: nothing of the layer exists after it. An open service that reports
  // itself closed still gets its (empty) layers.
  const Case cases[] = {
      {RewardServiceSetting::Fail, {}, 0},
      {RewardServiceSetting::Closed, {"asked", "success", "data:closed", "layers:6"}, 1},
      {RewardServiceSetting::Risk, {"asked", "success", "data:closed", "layers:6"}, 1},
  };
  for (const Case& c : cases) {
    SetService(c.setting);
    steps.clear();
    recorder->heard.clear();
    AttributionArrives();
    if (c.setting == RewardServiceSetting::Fail) {
      ASSERT_EQ(steps.size(), 2u);
      EXPECT_EQ(steps[0], "asked");
      EXPECT_EQ(steps[1].rfind("fail:", 0), 0u) << steps[1];
      EXPECT_TRUE(ui->uiLayers.empty());
    } else {
      EXPECT_EQ(steps, c.steps);
    }
    EXPECT_FALSE(bs::DataManager::Instance().CashOutBool);
    EXPECT_EQ(recorder->Count(DataMessageNames::DataMessage_IsCahsOutBool), c.announcements);
    EXPECT_TRUE(ui->windows.empty());
    EXPECT_TRUE(
        cashout::DataManager::Instance()->GetCashOutItemInfosByCurrencyName("PayPal").empty());
    cashout::DataManager::Des();
  }
}

TEST_F(StartUpTest, WithoutAServiceTheOpenFailsAtOnce) {
  SetCashRewardService(nullptr);
  std::string failure;
  CashOutStartUp::OpenService(
      {}, [](const std::string&) { FAIL() << "opened"; },
      [&failure](const std::string& message) { failure = message; });
  EXPECT_EQ(failure, "no cash-reward service is installed");
  EXPECT_FALSE(bs::DataManager::Instance().CashOutBool);
}

}  // namespace
}  // namespace bs::cashouttest
