/*
 * Runs the upgrade list whose purchases make the safe box larger or faster. Init loads the bought
 * levels and then builds the rows from the catalogue, and each row's price follows from its base
 * price and current level. A purchase arrives in Bought, which uncovers the next row if needed and
 * passes the gain to the SafeBoxView. The level and row maps live here, but the UpgradePanel base
 * receives them in the constructor and works on the same objects.
 */
#include "game/PlayerSafeBoxData.h"

#include "game/BigNumAddition.h"
#include "game/GameManager.h"
#include "game/SafeBoxView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace bs {

BS_REGISTER_COMPONENT(PlayerSafeBoxData)

namespace {

constexpr std::string_view kOwner = "PlayerSafeBoxData";
constexpr std::string_view kSecondsPerHour = "3600";

// Null while there is no GameManager, so a caller has to test the result.
SafeBoxView* Box() {
  return GameManager::instance ? GameManager::instance->SafeBoxView() : nullptr;
}

}  // namespace

// A row opens the next with its first level; the unlock offers no reward.
PlayerSafeBoxData::PlayerSafeBoxData()
    : UpgradePanel({kOwner, _localDataKey, 1, -1, false}, _safeBoxLevelData, _safeBoxObjDic) {}

void PlayerSafeBoxData::Configure(Properties& p) {
  p.Get("_safeBoxOperating", _safeBoxOperating);
  p.Get("_safeBoxParent", safeBoxParentNode);
  ConfigureFrame(p);
}

// Init refuses to build rows without this container, so Awake has to run before it.
void PlayerSafeBoxData::Awake() {
  _safeBoxParent = safeBoxParentNode.Get();
  UpgradePanel::Awake();
}

// Level counts the purchases already made: with a base of 100, level 0 costs 100 and level 2 costs
// 100 x 1.3 x 1.3 = 169.
std::string PlayerSafeBoxData::Price(int index, int level) const {
  const SafeBoxData* entry = EntryOf(&ReadingData::SafeBoxDataDic, index);
  if (!entry) return "0";
  return BigNumAddition::ProductString(entry->priceBase,
                                       BigNumAddition::MoneyPow(kPriceGrowth, level));
}

// An empty result means there is nothing to buy at this index. Price would answer "0" there, which
// could pass for a free level.
std::optional<std::string> PlayerSafeBoxData::NextPrice(int index, int level) const {
  if (!EntryOf(&ReadingData::SafeBoxDataDic, index)) return std::nullopt;
  return Price(index, level);
}

// Each treasure gets its own level cap, worked out from its base price and the growth as text
// ("1.300000"), and ReadLevels receives these caps along with the key. Without a catalogue the cap
// map is empty.
void PlayerSafeBoxData::ReadLocalData() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  std::map<int, int> caps;
  if (data)
    for (const auto& [index, entry] : data->SafeBoxDataDic)
      caps[index] = UpgradePanelSupport::LevelCap(entry.priceBase, std::to_string(kPriceGrowth));
  _safeBoxLevelData = UpgradePanelSupport::ReadLevels(kOwner, _localDataKey, caps);
}

void PlayerSafeBoxData::Init() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (!data || !_safeBoxParent) {
    Log::Error("PlayerSafeBoxData: no catalogue or no row container; the list stays empty");
    return;
  }
  // Levels come before rows, because what a row shows, its level and price, is derived from them.
  ReadLocalData();
  BuildRows(Names(data->SafeBoxDataDic), _safeBoxOperating, _safeBoxParent);
}

void PlayerSafeBoxData::SetSafeBoxShow(int _index) {
  const SafeBoxData* entry = EntryOf(&ReadingData::SafeBoxDataDic, _index);
  const UpgradeRow* row = entry ? ShowNameAndLevel(_index, entry->name) : nullptr;
  // The row is looked up only for a known entry, so past this check both pointers are valid.
  if (!row) return;
  UpgradePanelSupport::ShowPrice(*row, frame.priceLooks, Price(_index, Level(_index)));
  const bool capacity = entry->rewardType == RewardType::capacity;
  row->gainText->text =
      "+" + UpgradePanelSupport::MoneyLabel(
                entry->rewardNum, UpgradePanelSupport::Localised(capacity ? "/to total" : "/hour"));
}

void PlayerSafeBoxData::Bought(int index, int level, ScoreControl&) {
  const SafeBoxData* entry = EntryOf(&ReadingData::SafeBoxDataDic, index);
  UpgradePanelSupport::PlayEffect("purchase");
  CountPurchase();
  // The level passed in is the one held before this purchase, so 0 marks the first one; later
  // purchases leave the next row alone.
  if (level == 0) Unlock(index + 1);
  if (bs::SafeBoxView* box = Box()) {
    if (entry->rewardType == RewardType::capacity) {
      box->AddTotal(entry->rewardNum);
    } else {
      // The catalogue gives an hourly amount but the box fills per second: 7200 an hour adds 2 to
      // the rate.
      box->AddIncreasePerSecond(BigNumAddition::Division(entry->rewardNum, kSecondsPerHour));
    }
  }
}

void PlayerSafeBoxData::OpenEntrance() {
  if (_entrance) _entrance->SetIsOn(true);
}

}  // namespace bs
