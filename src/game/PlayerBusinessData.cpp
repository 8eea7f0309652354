#include "game/PlayerBusinessData.h"

#include <algorithm>
#include <array>

#include "game/BigNumAddition.h"
#include "game/GameManager.h"
#include "game/ReadingData.h"
#include "game/ScoreControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace bs {

BS_REGISTER_COMPONENT(PlayerBusinessData)

namespace {

constexpr std::string_view kOwner = "PlayerBusinessData";
// The leading digit of the tap value each level gives.
constexpr std::array<std::string_view, PlayerBusinessData::kMaxLevel> kTapDigit = {"1", "2", "5"};

}  // namespace

void PlayerBusinessData::Configure(Properties& p) {
  p.Get("_businessOperating", _businessOperating);
  p.Get("_businessParent", businessParentNode);
  frame.Configure(p, _view, indexIcon);
}

void PlayerBusinessData::Awake() {
  _businessParent = businessParentNode.Get();
  _close = frame.CloseButton();
}

std::string PlayerBusinessData::NextTapMoney(int index, int level) {
  const int digit = std::clamp(level, 0, kMaxLevel - 1);
  return BigNumAddition::ProductString(kTapDigit[digit], BigNumAddition::MoneyPow("10", index));
}

int PlayerBusinessData::Level(int index) const {
  return UpgradePanelSupport::LevelOf(_businessLevelData, index);
}

void PlayerBusinessData::ReadLocalData() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  const std::vector<int> indexes =
      UpgradePanelSupport::Indexes(data ? &data->BusinessDataDic : nullptr);
  _businessLevelData = UpgradePanelSupport::ReadLevels(kOwner, _localDataKey, indexes, kMaxLevel);
}

void PlayerBusinessData::SaveLocalData() {
  UpgradePanelSupport::SaveLevels(_localDataKey, _businessLevelData);
}

void PlayerBusinessData::Init() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (!data || !_businessParent) {
    Log::Error("PlayerBusinessData: no catalogue or no row container; the panel stays empty");
    return;
  }
  ReadLocalData();
  frame.Attach(node(), _entrance);

  int highestMaxed = -1;
  for (const auto& [index, level] : _businessLevelData)
    if (level >= kMaxLevel) highestMaxed = std::max(highestMaxed, index);

  for (const auto& [index, entry] : data->BusinessDataDic) {
    UpgradeRow row;
    if (!UpgradePanelSupport::MakeRow(_businessOperating, _businessParent, index, entry.name,
                                      kOwner, indexIcon, row))
      return;
    const int i = index;
    row.priceButton->onClick.AddListener([this, i] { AddLevel(i); }, Life());
    _businessObjDic[index] = row;
    SetBusinessShow(index);
    row.SetLocked(index > highestMaxed + 1);
  }

  frame.Wire(
      *this, _entrance, _close, [this] { EntranceOnclick(_entrance); }, [this] { RefreshRows(); });
}

void PlayerBusinessData::SetBusinessShow(int _index) {
  auto it = _businessObjDic.find(_index);
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (it == _businessObjDic.end() || !data) return;
  auto entry = data->BusinessDataDic.find(_index);
  if (entry == data->BusinessDataDic.end()) return;
  const UpgradeRow& row = it->second;
  const int level = Level(_index);

  // Names and units are read in the language of the moment the row is drawn.
  row.name->text = UpgradePanelSupport::Localised(entry->second.name);
  row.level->text = std::to_string(level);
  for (size_t k = 0; k < row.pips.size(); ++k)
    if (Node* pip = row.pips[k].Get()) pip->SetActive(static_cast<int>(k) < level);
  Node* gain = row.gain.Get();
  if (level < kMaxLevel) {
    UpgradePanelSupport::ShowPrice(row, frame.priceLooks, entry->second._price[level]);
    row.gainText->text = UpgradePanelSupport::MoneyLabel(NextTapMoney(_index, level),
                                                         UpgradePanelSupport::Localised("/tap"));
    if (gain) gain->SetActive(true);
  } else {
    UpgradePanelSupport::ShowMax(row, frame.priceLooks);
    row.priceButton->onClick.RemoveAllListeners();
    if (gain) gain->SetActive(false);
  }
}

void PlayerBusinessData::AddLevel(int _index) {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  ScoreControl* score = UpgradePanelSupport::Score();
  auto row = _businessObjDic.find(_index);
  if (!data || !score || row == _businessObjDic.end()) return;
  auto entry = data->BusinessDataDic.find(_index);
  const int level = Level(_index);
  // A maxed row has no price left to pay.
  if (entry == data->BusinessDataDic.end() || level >= kMaxLevel) return;

  if (!score->DeductMoney(entry->second._price[level], false)) {
    ShowDeficiencyTips(row->second.price);
    UpgradePanelSupport::PlayEffect("forbidden");
    return;
  }
  UpgradePanelSupport::PlayEffect("purchase");
  GameManager::instance->UpGradeCashout(GameManager::instance->UpGradeCashout() + 1);
  score->TapMoney(NextTapMoney(_index, level));
  if (level == kMaxLevel - 1) Unlock(_index + 1);
  _businessLevelData[_index] = level + 1;
  SetBusinessShow(_index);
  SaveLocalData();
}

void PlayerBusinessData::Unlock(int _index) {
  auto it = _businessObjDic.find(_index);
  if (it == _businessObjDic.end()) return;
  UpgradePanelSupport::OfferUnlockReward();
  it->second.SetLocked(false);
}

void PlayerBusinessData::ShowDeficiencyTips(Text* _text) {
  UpgradePanelSupport::ShowDeficiencyTips(_text);
}

void PlayerBusinessData::ShowView() {
  frame.SlideIn(node(), _view.Get());
  RefreshRows();
  UpgradePanelSupport::PlayEffect("click");
}

void PlayerBusinessData::CloseView() { frame.SlideOut(_view.Get()); }

void PlayerBusinessData::EntranceOnclick(Toggle* _item) {
  if (!_item) return;
  if (_item->isOn()) {
    ShowView();
  } else {
    CloseView();
  }
}

void PlayerBusinessData::RefreshRows() {
  Node* view = _view.Get();
  if (!view || !view->activeSelf()) return;
  for (const auto& entry : _businessObjDic) SetBusinessShow(entry.first);
}

}  // namespace bs
