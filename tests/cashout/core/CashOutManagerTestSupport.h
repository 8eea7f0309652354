/*
 * Sets up a complete cash-out flow in which the outside parties are under the test's control:
 * windows record their arguments, the clock moves when told, ads wait for an answer and rewards
 * come from fixed data. The constructor writes the files first, then installs the service and the
 * tuning rows, creates the window manager and the controller, and finally loads the data and the
 * layers. Tests act through the controller and read the outcome back through helpers over the
 * recorded shows, the preferences and the service. Several helpers write a stored value and then
 * refresh the data layer, because it works from cached copies.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/CAd.h"
#include "ads/CAdVandle.h"
#include "cashout/core/CashOutCoreTestSupport.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/ExtraDataManager.h"
#include "cashout/core/UIBaseView.h"
#include "cashout/core/WindowDelegate.h"
#include "framework/GameContext.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/reward/LocalCashRewardService.h"
#include "support/HeldAd.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

// The view of every window template of these tests: it keeps the arguments of
// each show.
class FlowProbeView : public UIBaseView {
public:
  void UI_OnEnable(const WindowArgs &obj) override {
    UIBaseView::UI_OnEnable(obj);
    // Keeps a copy, so the arguments can still be read after the window has been closed. The
    // number of entries is the number of shows.
    shows.push_back(obj);
  }
  std::vector<WindowArgs> shows;

protected:
  // Replaces the base class's version without calling it, so enabling a probe does no more than
  // mark it as created.
  void OnEnable() override { isCreate = true; }
};

namespace cashouttest {

// PayPal_10 needs 3 ads in stage One, PayPal_20 none at all; Amazon_5 one. The
// events cover every pick condition; none shrinks, so every amount is exact.
inline constexpr std::string_view kFlowServiceData = R"({
  "currencies": [
    {"name": "PayPal", "decimals": 2}, {"name": "Amazon", "decimals": 2},
    {"name": "Diamond", "decimals": 0}, {"name": "iPhone12", "decimals": 2},
    {"name": "BTC", "decimals": 8}
  ],
  "items": {
    "PayPal": [
      {"name": "PayPal_10", "value": 10, "conditions": [
        {"name": "show_ad_number", "value": 3, "operator": ">=", "text_id": "ads"}]},
      {"name": "PayPal_20", "value": 20, "conditions": [
        {"name": "show_ad_number", "value": 0, "operator": ">=", "text_id": "ads"}]}
    ],
    "Amazon": [{"name": "Amazon_5", "value": 5, "conditions": [
        {"name": "show_ad_number", "value": 1, "operator": ">=", "text_id": "ads"}]}],
    "Diamond": [{"name": "D100", "value": 100}],
    "iPhone12": [{"name": "Prize_1", "value": 1000}],
    "BTC": [{"name": "BTC_1", "value": "0.001"}]
  },
  "events": {
    "AdPP": {"currency": "PayPal", "pick": "ad", "amount": "1.00", "shrink": false},
    "DirectPP": {"currency": "PayPal", "pick": "direct", "amount": "2.00", "shrink": false},
    "DoublePP": {"currency": "PayPal", "pick": "doubleRule", "amount": "1.50", "shrink": false},
    "NopopPP": {"currency": "PayPal", "pick": "nopop", "amount": "0.25", "shrink": false},
    "FixPP": {"currency": "PayPal", "pick": "direct", "amount": "0.10", "shrink": false},
    "FixAM": {"currency": "Amazon", "pick": "direct", "amount": "0.20", "shrink": false},
    "OnlineAM": {"currency": "Amazon", "pick": "direct", "amount": "3.00", "shrink": false},
    "OffPP": {"currency": "PayPal", "show": false, "amount": "1.00"},
    "DailyDA": {"currency": "Diamond", "pick": "direct", "amount": 5, "shrink": false}
  }
})";

// Every window the flows open, each a probe.
inline const std::vector<std::string_view> kFlowWindows = {
    "PP_AM/ReceiveView",
    "Diamond/DiamondReceiveView",
    "iPhone12/PrizeReceiveView",
    "FlyAwardView",
    "PP_AM/CashOutView",
    "PP_AM/TimeLeftView",
    "PP_AM/CashOutEmailView",
    "PP_AM/CashOutNewbieView",
    "Diamond/DiamondNewbieView",
    "Diamond/DiamondCashOutView",
    "iPhone12/PrizeCashOutView",
    "BTC/BTCCashOutView",
    "BTC/BTCEmailView",
    "iPhone12/PrizeEmailView",
    "PP_AM/AmazonPrimeDayPanel",
    "EvaluationView",
    "SmallRewardView",
    "PP_AM/CashOutSignInView",
    "DayMissionView"};

using ScriptedAd = ::bs::HeldAd;

// A bound world and clock (2024-03-10 12:00 UTC), the window manager with four
// layers and a probe for every window, an open local service over the data
// above, the tuning rows the orders read, the controller, and an ad adapter the
// test answers. The layer is open (InitData has run).
struct FlowTest : CashOutCoreTest {
  // `serviceData`: the local service's data, the flows' own by default.
  explicit FlowTest(std::string_view serviceData = kFlowServiceData) {
    // The data file, layers and prefabs must be on disk before the service and the resource root
    // below are pointed at them.
    dir.Write("rewards.json", serviceData);
    dir.Write("prefabs/UILayers.json", R"({"UILayers": [
      {"name": "NormalLayer", "planeDistance": 400, "orderInLayer": 300},
      {"name": "InfoLayer", "planeDistance": 300, "orderInLayer": 400},
      {"name": "TipLayer", "planeDistance": 200, "orderInLayer": 500},
      {"name": "TopLayer", "planeDistance": 100, "orderInLayer": 900}]})");
    // One small prefab per window name, with the probe as its only component. A name left out of
    // the list has no prefab here for the window manager to load.
    for (std::string_view window : kFlowWindows)
      dir.Write("prefabs/" + std::string(window) + ".json",
                R"({"name": "W", "components": [{"type": "FlowProbeView"}]})");
    Resources::SetRoot(dir.path);

    LocalCashRewardService::Options options;
    options.dataFile = dir.path / "rewards.json";
    // The database lives in memory, so a test starts with empty wallets and leaves nothing behind
    // for the next one.
    options.database = ":memory:";
    options.setting = RewardServiceSetting::Open;
    // The service keeps the address of the fixture's clock, so it sees the time the tests set and
    // must not outlive the fixture.
    options.clock = &clock;
    auto local = std::make_unique<LocalCashRewardService>(options);
    // The plain pointer is taken before ownership moves away in the next line. The service that
    // was installed earlier is kept for the destructor.
    service = local.get();
    previousService = SetCashRewardService(std::move(local));
    service->Open({}, nullptr, nullptr);
    service->Pump();

    table =
        world.CreateNode("ExtraDataManager")->AddComponent<ExtraDataManager>();
    // Drops whatever the table held after its creation, so that only the rows below count and the
    // tests do not depend on other tuning data.
    table->dicDataManager.clear();
    // The rows are taken by value because the loop moves them into the table.
    for (std::vector<std::string> row : std::vector<std::vector<std::string>>{
             {"ExtraData_TimeLeft", "600"},
             {"ExtraData_CashOutItemTwo_stageValidTime", "86400"},
             {"ExtraData_CashOutItemTwo_stageTarget", "2"},
             {"ExtraData_CashOutItemThree_stageValidTime", "259200"},
             {"ExtraData_CashOutItemThree_stageButtonCD", "600"},
             {"ExtraData_CashOutItemThree_stageADAddSpeedUpTime", "1800"},
             {"ExtraData_CashOutItemThree_stageButton_1_AddSpeedUpTime",
              "3600"},
             {"ExtraData_CashOutItemThree_stageButton_2_AddSpeedUpTime",
              "7200"}}) {
      // The key is copied out first, as the row it comes from is moved away in the next line.
      const std::string key = row.front();
      table->dicDataManager[key] = ExcelItem{std::move(row)};
    }

    ui = world.CreateNode("CashOutUIManager")->AddComponent<CashOutUIManager>();
    manager =
        world.CreateNode("CashOutManager")->AddComponent<CashOutManager>();
    auto scripted = std::make_unique<ScriptedAd>();
    // The adapter belongs to CAd from the next line on; this pointer only lets the test look at
    // the requests and answer them.
    ad = scripted.get();
    CAd::instance().ad = std::move(scripted);
    Data().InitData();
    ui->InitLayers();
  }
  ~FlowTest() override {
    // Tests install lambdas that refer to their own local variables. Those are gone by now, so the
    // static hook must not survive the test.
    CashOutManager::showSmallRewards = nullptr;
    // Puts the earlier service back and releases the local one. This happens in the destructor's
    // body, before the members are destroyed, so the clock it points at still exists.
    SetCashRewardService(std::move(previousService));
  }

  cashout::DataManager &Data() { return *cashout::DataManager::Instance(); }

  // The wall clock moves on by that much; the controller's frame refresh reads
  // it.
  void Later(double seconds) {
    // Moving the clock is not enough by itself: the data layer works from a timestamp it has
    // stored, which the next line renews.
    clock.AddSeconds(seconds);
    Data().UpdateCurrentTimestamp();
  }
  // Credits a wallet through the service and refreshes the cached balance.
  void Give(std::string_view currency, double amount) {
    // The money goes straight to the service, without popup, flight or hint. On failure the
    // assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, currency, amount));
    Data().UpdateCurrencyCash(currency);
  }
  void SetEmail(std::string_view currency, std::string_view email) {
    // The key is the currency followed by the suffix, as in PayPalData_CashOutEmail. The refresh
    // after it is needed for the data layer to see the address.
    Prefs().SetString(std::string(currency) + "Data_CashOutEmail", email);
    Data().UpdateCashOutEmailInfo(currency, false);
  }

  // Gives null when the window was never opened or its view is not a probe, so callers have to
  // check before using it.
  FlowProbeView *Window(std::string_view name) const {
    const auto it = ui->windows.find(name);
    return it == ui->windows.end()
               ? nullptr
               : dynamic_cast<FlowProbeView *>(it->second.Get());
  }
  // Counts shows since the start of the test, including those of a window closed since; a window
  // never opened gives 0. Showing, in contrast, tells what is on screen now.
  int Shows(std::string_view name) const {
    const FlowProbeView *view = Window(name);
    return view ? static_cast<int>(view->shows.size()) : 0;
  }
  bool Showing(std::string_view name) const { return ui->ViewIsActive(name); }
  // The window must have been shown at least once, since neither a missing window nor an empty
  // list is checked. The reference may go stale at the window's next show.
  const WindowArgs &LastArgs(std::string_view name) const {
    return Window(name)->shows.back();
  }
  // The outcome callback of the last show of a window.
  WindowDelegate Delegate(std::string_view name, size_t position) const {
    // Returns a copy, which stays usable after the window is hidden. The position differs by
    // window: 2 for the receive popups, 3 for the flying effect. A position out of range or of
    // another type throws.
    return std::any_cast<WindowDelegate>(LastArgs(name).at(position));
  }
  void Hide(std::string_view name) { ui->CloseWindow(name); }

  // The order as the store holds it now.
  CashOutItemInfo Order(std::string_view currency, int index) {
    return Data().GetCashOutItemInfoByCurrencyNameIndex(currency, index);
  }
  // The key is currency, item and suffix joined without a separator, so the first PayPal order's
  // keys begin with PayPalPayPal_10.
  int Stored(std::string_view currency, std::string_view item,
             std::string_view suffix) const {
    return Prefs().GetInt(std::string(currency) + std::string(item) +
                          std::string(suffix));
  }
  // Changes the preferences only. The data layer keeps its old view of the order until
  // UpdateCashOutItemInfo is called, as PutInStage does.
  void Store(std::string_view currency, std::string_view item,
             std::string_view suffix, int value) {
    Prefs().SetInt(
        std::string(currency) + std::string(item) + std::string(suffix), value);
  }
  // Puts an order into a stage that began `ago` seconds before now, with
  // `videos` ads counted.
  void PutInStage(std::string_view currency, int index, int stage, int ago,
                  int videos) {
    // Read just for the item name, which is part of the keys written below.
    const CashOutItemInfo info = Order(currency, index);
    const int now = Data().CurrentTimestamp();
    Store(currency, info.itemName, DataNames::Data_CashOutStageIndex, stage);
    // The start is set back from the data layer's own time: with an `ago` of 100 the stage has
    // already run for 100 seconds.
    Store(currency, info.itemName, DataNames::Data_CashOutStageEnterTime,
          now - ago);
    Store(currency, info.itemName, DataNames::Data_TaskStageVideosCount,
          videos);
    // Reloads the order from the values just written; without this the controller would go on with
    // the earlier stage and count.
    Data().UpdateCashOutItemInfo(currency, index, false);
  }

  TempDir dir;
  // Declared before the scope, which takes its address. Members are destroyed in reverse order, so
  // the scope ends while the clock is still alive.
  ManualClock clock{LocalDateTime{2024, 3, 10, 12, 0, 0}};
  GameContext::Scope scope{{&world, &clock}};
  std::unique_ptr<CashRewardService> previousService;
  // This and the four pointers below own nothing: the service and the ad belong to where they were
  // installed, the components to their nodes in the world.
  LocalCashRewardService *service = nullptr;
  ExtraDataManager *table = nullptr;
  CashOutUIManager *ui = nullptr;
  CashOutManager *manager = nullptr;
  ScriptedAd *ad = nullptr;
};

// Counts the dispatches of one message while it lives.
struct MessageCount : Component {
  // May be called for several names, but they all add to the same counter. The delivery is tied to
  // this component's life, as the lambda uses its `this`.
  void Listen(std::string_view name) {
    MessageCenter::AddMsgListener(
        name, DelMessageDelivery(Life(), std::string(name),
                                 [this](const MessageEntity *) { ++n; }));
  }
  int n = 0;
};

} // namespace cashouttest
} // namespace bs
