/*
 * Supplies what is particular to businesses in the shared upgrade panel: the price of the next
 * level, the swipe value it gives, how a row looks and what a purchase changes. Init reads the
 * saved levels and then has the rows built from the catalogue. After that the overrides answer for
 * single rows, with the level before the purchase as their argument.
 */
#include "game/PlayerBusinessData.h"

#include <algorithm>
#include <array>

#include "game/BigNumAddition.h"
#include "game/ScoreControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(PlayerBusinessData)

namespace {

constexpr std::string_view kOwner = "PlayerBusinessData";
// The leading digit of the tap value each level gives.
constexpr std::array<std::string_view, PlayerBusinessData::kMaxLevel> kTapDigit = {"1", "2", "5"};

}  // namespace

// A row opens the next once it is maxed; the unlock offers the reward popup.
PlayerBusinessData::PlayerBusinessData()
    : UpgradePanel({kOwner, _localDataKey, kMaxLevel, kMaxLevel, true}, _businessLevelData,
                   _businessObjDic) {}

void PlayerBusinessData::Configure(Properties& p) {
  p.Get("_businessOperating", _businessOperating);
  p.Get("_businessParent", businessParentNode);
  ConfigureFrame(p);
}

void PlayerBusinessData::Awake() {
  _businessParent = businessParentNode.Get();
  UpgradePanel::Awake();
}

// Level 1 of business 2 gives 2 x 10^2 = 200. The clamp keeps the digit lookup in range, so a
// maxed level of 3 gives the same digit as level 2.
std::string PlayerBusinessData::NextTapMoney(int index, int level) {
  const int digit = std::clamp(level, 0, kMaxLevel - 1);
  return BigNumAddition::ProductString(kTapDigit[digit], BigNumAddition::MoneyPow("10", index));
}

// No price when the catalogue lacks the business. The level indexes the price list directly, so
// callers must keep it below the last level.
std::optional<std::string> PlayerBusinessData::NextPrice(int index, int level) const {
  const BusinessData* entry = EntryOf(&ReadingData::BusinessDataDic, index);
  if (!entry) return std::nullopt;
  return entry->_price[level];
}

void PlayerBusinessData::ReadLocalData() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  const std::vector<int> indexes =
      UpgradePanelSupport::Indexes(data ? &data->BusinessDataDic : nullptr);
  // Stored levels are read against the catalogue's indexes with kMaxLevel as the bound.
  _businessLevelData = UpgradePanelSupport::ReadLevels(kOwner, _localDataKey, indexes, kMaxLevel);
}

void PlayerBusinessData::Init() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (!data || !_businessParent) {
    Log::Error("PlayerBusinessData: no catalogue or no row container; the panel stays empty");
    return;
  }
  // The levels come first, since drawing a row needs its level.
  ReadLocalData();
  BuildRows(Names(data->BusinessDataDic), _businessOperating, _businessParent);
}

void PlayerBusinessData::SetBusinessShow(int _index) {
  const BusinessData* entry = EntryOf(&ReadingData::BusinessDataDic, _index);
  const UpgradeRow* row = entry ? ShowNameAndLevel(_index, entry->name) : nullptr;
  if (!row) return;
  const int level = Level(_index);
  Node* gain = row->gain.Get();
  // Below the last level the row shows the next price and the swipe value it would give, not the
  // current one.
  if (level < kMaxLevel) {
    UpgradePanelSupport::ShowPrice(*row, frame.priceLooks, entry->_price[level]);
    row->gainText->text = UpgradePanelSupport::MoneyLabel(NextTapMoney(_index, level),
                                                          UpgradePanelSupport::Localised("/tap"));
    if (gain) gain->SetActive(true);
  } else {
    UpgradePanelSupport::ShowMax(*row, frame.priceLooks);
    // A maxed row has nothing left to buy, so its button loses its click handlers.
    row->priceButton->onClick.RemoveAllListeners();
    if (gain) gain->SetActive(false);
  }
}

// The level is the one held before the purchase, so buying from level 2 sets the swipe value to 5
// x 10^index. That value replaces the old one rather than adding to it.
void PlayerBusinessData::Bought(int index, int level, ScoreControl& score) {
  UpgradePanelSupport::PlayEffect("purchase");
  CountPurchase();
  score.TapMoney(NextTapMoney(index, level));
  // True only for the purchase that reaches the last level, so each row opens its successor once.
  if (level == kMaxLevel - 1) Unlock(index + 1);
}

}  // namespace bs
