/*
 * Supplies what is particular to investments that pay per second in the shared upgrade panel.
 * Prices grow by a constant factor per level instead of coming from a list, and there is no fixed
 * last level, so each row gets its own cap when saved levels are read. Init loads those levels
 * before the rows are built, and each purchase raises the income per second held by ScoreControl.
 */
#include "game/PlayerFinantialData.h"

#include "game/BigNumAddition.h"
#include "game/ScoreControl.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(PlayerFinantialData)

namespace {

constexpr std::string_view kOwner = "PlayerFinantialData";

}  // namespace

// A row opens the next with its first level; the unlock offers the reward popup.
PlayerFinantialData::PlayerFinantialData()
    : UpgradePanel({kOwner, _localDataKey, 1, -1, true}, _finantialLevelData, _finantialObjDic) {}

void PlayerFinantialData::Configure(Properties& p) {
  p.Get("_finantialOperating", _finantialOperating);
  p.Get("_finantialParent", finantialParentNode);
  ConfigureFrame(p);
}

void PlayerFinantialData::Awake() {
  _finantialParent = finantialParentNode.Get();
  UpgradePanel::Awake();
}

// The base price times the increase to the power of the level: a base of 100 and an increase of 2
// make level 3 cost 800. A missing entry gives "0".
std::string PlayerFinantialData::Price(int index, int level) const {
  const FinantialData* entry = EntryOf(&ReadingData::FinantialDataDic, index);
  if (!entry) return "0";
  return BigNumAddition::ProductString(entry->priceBase,
                                       BigNumAddition::MoneyPow(entry->priceIncrease, level));
}

std::optional<std::string> PlayerFinantialData::NextPrice(int index, int level) const {
  // Checked here because Price would answer "0" for a missing entry, which would read as a free
  // upgrade.
  if (!EntryOf(&ReadingData::FinantialDataDic, index)) return std::nullopt;
  return Price(index, level);
}

void PlayerFinantialData::ReadLocalData() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  // One cap per index, worked out from that row's own price growth. Without a catalogue the map
  // stays empty.
  std::map<int, int> caps;
  if (data)
    for (const auto& [index, entry] : data->FinantialDataDic)
      caps[index] = UpgradePanelSupport::LevelCap(entry.priceBase, entry.priceIncrease);
  _finantialLevelData = UpgradePanelSupport::ReadLevels(kOwner, _localDataKey, caps);
}

void PlayerFinantialData::Init() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (!data || !_finantialParent) {
    Log::Error("PlayerFinantialData: no catalogue or no row container; the panel stays empty");
    return;
  }
  ReadLocalData();
  BuildRows(Names(data->FinantialDataDic), _finantialOperating, _finantialParent);
}

void PlayerFinantialData::SetFinantialShow(int _index) {
  const FinantialData* entry = EntryOf(&ReadingData::FinantialDataDic, _index);
  const UpgradeRow* row = entry ? ShowNameAndLevel(_index, entry->name) : nullptr;
  if (!row) return;
  UpgradePanelSupport::ShowPrice(*row, frame.priceLooks, Price(_index, Level(_index)));
  // The gain is the same at every level, so only the price above depends on the level, and no
  // maxed look is needed.
  row->gainText->text =
      UpgradePanelSupport::MoneyLabel(entry->cashPerSecond, UpgradePanelSupport::Localised("/sec"));
}

void PlayerFinantialData::Bought(int index, int level, ScoreControl& score) {
  const FinantialData* entry = EntryOf(&ReadingData::FinantialDataDic, index);
  CountPurchase();
  UpgradePanelSupport::PlayEffect("purchase");
  // Adds one level's income to the running total, so the purchases of all rows build up in a
  // single figure.
  score.IncreasePerSecond(
      BigNumAddition::AdditionString(score.IncreasePerSecond(), entry->cashPerSecond, 1));
  // The level is the one before the purchase, so 0 means the first one; later purchases of the row
  // unlock nothing.
  if (level == 0) Unlock(index + 1);
}

}  // namespace bs
