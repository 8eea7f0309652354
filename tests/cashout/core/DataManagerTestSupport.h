/*
 * Sets up the world the data store tests run in: a reward file on disk, a local reward service
 * reading it, tuning rows, a manual clock and a recorder of messages. The constructor installs the
 * service without opening it; a test that needs orders calls OpenService() and then InitData() on
 * Data(). Preferences written before InitData() play the part of an earlier save. Restart() drops
 * the store but leaves preferences, service and clock alone, so a test can check what survives a
 * new start. The destructor takes the store down before it gives back the earlier service.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cashout/core/CashOutCoreTestSupport.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DayText.h"
#include "cashout/core/ExtraDataManager.h"
#include "framework/GameContext.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/reward/LocalCashRewardService.h"
#include "platform/store/PreferenceStore.h"

namespace bs::cashouttest {

// Five wallets with a few orders each; PayPal_10 needs 3 ads in stage One, PayPal_20 states
// none. Four diamond orders make two groups of two.
inline constexpr std::string_view kServiceData = R"({
  "currencies": [
    {"name": "PayPal", "decimals": 2}, {"name": "Amazon", "decimals": 2},
    {"name": "Diamond", "decimals": 0}, {"name": "iPhone12", "decimals": 2},
    {"name": "BTC", "decimals": 8}
  ],
  "items": {
    "PayPal": [
      {"name": "PayPal_10", "value": 10, "conditions": [
        {"name": "show_ad_number", "value": 3, "operator": ">=", "text_id": "ads"},
        {"name": "active_day", "value": 2, "operator": ">=", "text_id": "days"}]},
      {"name": "PayPal_20", "value": 20}
    ],
    "Amazon": [{"name": "Amazon_5", "value": 5}],
    "Diamond": [
      {"name": "D100", "value": 100, "conditions": [
        {"name": "show_ad_number", "value": 2, "operator": ">=", "text_id": "ads"},
        {"name": "show_ad_number", "value": 4, "operator": ">=", "text_id": "ads"}]},
      {"name": "D200", "value": 200}, {"name": "D300", "value": 300}, {"name": "D400", "value": 400}
    ],
    "iPhone12": [{"name": "Prize_1", "value": 1000}],
    "BTC": [{"name": "BTC_1", "value": "0.001"}]
  },
  "events": {
    "SwipePP": {"currency": "PayPal", "pick": "direct", "amount": "1.25", "shrink": false}
  }
})";

// Listens to messages of the data store and keeps what it heard, in order.
struct MessageRecorder : Component {
  // The name is only a view, so the listener keeps its own string copy to label messages that
  // arrive later. Passing Life() ties the listener to this component, whose pointer it captures.
  void Listen(std::string_view name) {
    MessageCenter::AddMsgListener(
        name, DelMessageDelivery(Life(), std::string(name),
                                 [this, key = std::string(name)](const MessageEntity* entity) {
                                   // Copies the values, since the entity belongs to the sender. A
                                   // message without an entity or values is still recorded, with
                                   // an empty list, so Count() includes it.
                                   heard.emplace_back(key, entity && entity->Value ? *entity->Value
                                                                                   : ObjectList{});
                                 }));
  }
  int Count(std::string_view name) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& [key, values] : heard) count += key == name;
    return count;
  }
  // Clearing the message center does not empty this, so tests that loop clear it themselves.
  std::vector<std::pair<std::string, ObjectList>> heard;
};

// Sets the tuning rows the data store reads; each list starts with its key.
inline void SetRows(ExtraDataManager& table, std::vector<std::vector<std::string>> rows) {
  // Each row needs at least its key, because front() on an empty row is undefined. A later row
  // with the same key replaces the earlier one.
  for (auto& row : rows) {
    const std::string key = row.front();
    // The key must be copied out before the row is moved. It also stays in the row as cell 0, so
    // values start at cell 1: "ExtraData_TimeLeft" has "180" there.
    table.dicDataManager[key] = ExcelItem{std::move(row)};
  }
}

// A bound world and clock (local time 2024-03-10 12:00, UTC), an open local service over the
// data above, a small tuning table, and a fresh data store.
struct DataManagerTest : CashOutCoreTest {
  DataManagerTest() {
    // Written before the service that is given this path is built.
    dir.Write("rewards.json", kServiceData);
    SetService(RewardServiceSetting::Open);
    ExtraDataManager* manager =
        world.CreateNode("ExtraDataManager")->AddComponent<ExtraDataManager>();
    // Drops whatever the table already holds, so that the rows below are the only tuning in force.
    manager->dicDataManager.clear();
    SetRows(*manager, {{"ExtraData_TimeLeft", "180"},
                       {"ExtraData_CashOutItemTwo_stageValidTime", "86400"},
                       {"ExtraData_CashOutItemTwo_stageTarget", "5"},
                       {"ExtraData_CashOutItemThree_stageValidTime", "259200"},
                       {"ExtraData_CashOutItemThree_stageButtonCD", "600"},
                       {"ExtraData_CashOutItemThree_stageADAddSpeedUpTime", "1800"},
                       {"ExtraData_CashOutItemThree_stageButton_1_AddSpeedUpTime", "3600"},
                       {"ExtraData_CashOutItemThree_stageButton_2_AddSpeedUpTime", "7200"},
                       {"ExtraData_CashOutOnlineTime", "300", "600", "900"},
                       {"ExtraData_DiamondCountOfGroups", "2", "2"},
                       {"ExtraData_DiamondItemTextColors", "Black", "White"},
                       {"ExtraData_DiamondItemInfoOne_stageValidTime", "86400"},
                       {"ExtraData_DiamondItemInfoAwardAmount", "5", "10", "20", "30"},
                       {"ExtraData_CollectingDebrisGroupCount", "1"},
                       {"ExtraData_CollectingDebrisGroupItemCount", "2"},
                       {"ExtraData_CollectingDebrisItemNames_Group0", "Watch", "Drone"},
                       {"ExtraData_CollectingDebrisItemPuzzleTargets_Group0", "6", "8"},
                       {"ExtraData_CountdownChestValidTime", "30"},
                       {"ExtraData_CountdownChestCDTime", "120"},
                       {"ExtraData_CountdownChestAwards", "PayPal", "Amazon", "Diamond"},
                       {"ExtraData_CountdownChestAwardsEvent", "ChestPP", "ChestAM", "ChestDA"},
                       {"ExtraData_CountdownChestFreeAwardEvent", "FreePP"},
                       {"ExtraData_CountdownChestIsAdBeforeReceive", "True"},
                       // Day 1 continues day 0 and day 2 continues day 1 for swipes; the boost
                       // missions of day 2 start afresh.
                       {"ExtraData_DayMissionNames0", "Swipe 100", "Double twice"},
                       {"ExtraData_DayMissionTargets0", "100", "2"},
                       {"ExtraData_DayMissionInheritDayIndex0", "0", "0"},
                       {"ExtraData_DayMissionNames1", "Swipe 300", "Double 4 times"},
                       {"ExtraData_DayMissionTargets1", "300", "4"},
                       {"ExtraData_DayMissionInheritDayIndex1", "0", "0"},
                       {"ExtraData_DayMissionNames2", "Swipe 600", "Double 6 times"},
                       {"ExtraData_DayMissionTargets2", "600", "6"},
                       {"ExtraData_DayMissionInheritDayIndex2", "1", "2"}});
    table = manager;
    recorder = world.CreateNode("Recorder")->AddComponent<MessageRecorder>();
  }
  ~DataManagerTest() override {
    // The store goes first, while the service, world and clock it was built over still exist;
    // those members are destroyed only after this body.
    cashout::DataManager::Des();
    SetCashRewardService(std::move(previousService));
  }

  // Installs a fresh local service with that setting and asks it to open.
  void SetService(RewardServiceSetting setting) {
    LocalCashRewardService::Options options;
    // The same file feeds each service, while the in-memory database gives each one a fresh start
    // with no balances carried over.
    options.dataFile = dir.path / "rewards.json";
    options.database = ":memory:";
    options.setting = setting;
    options.clock = &clock;
    auto service = std::make_unique<LocalCashRewardService>(options);
    // Taken before the move, which leaves the local pointer empty. It does not own the service and
    // is valid only until the next SetCashRewardService() call.
    localService = service.get();
    auto before = SetCashRewardService(std::move(service));
    // Only the first call gets the service from before the fixture; later calls get back one of
    // the fixture's own, which dies with this local. A flag is used because the earlier service
    // may itself be null.
    if (!previousServiceTaken) {
      previousService = std::move(before);
      previousServiceTaken = true;
    }
  }
  void OpenService() {
    // Comes before InitData() in tests that need orders, since a store started over a service that
    // is not open has empty order lists.
    localService->Open({}, nullptr, nullptr);
    localService->Pump();
  }

  // Fetch this again after Restart(): a reference kept from before belongs to the store that was
  // taken down.
  cashout::DataManager& Data() { return *cashout::DataManager::Instance(); }
  // A data store built afresh, as on the next start of the game.
  cashout::DataManager& Restart() {
    // The new store is not initialised here; the caller still has to run InitData().
    cashout::DataManager::Des();
    return Data();
  }
  // Moves the wall clock to that local time.
  void At(int year, int month, int day, int hour = 12, int minute = 0) {
    // The service holds a pointer to this same clock, so store and service move together.
    clock.SetLocal(LocalDateTime{year, month, day, hour, minute, 0});
  }
  // Reads the preference itself rather than the store's view of it.
  std::string StoredDay(std::string_view key) const { return Prefs().GetString(key); }

  TempDir dir;
  // Declared before the scope that takes its address, so it is built earlier and destroyed later.
  ManualClock clock{LocalDateTime{2024, 3, 10, 12, 0, 0}};
  GameContext::Scope scope{{&world, &clock}};
  std::unique_ptr<CashRewardService> previousService;
  bool previousServiceTaken = false;
  LocalCashRewardService* localService = nullptr;
  // Owned by its node in the world, not by the fixture.
  ExtraDataManager* table = nullptr;
  MessageRecorder* recorder = nullptr;
};

}  // namespace bs::cashouttest
