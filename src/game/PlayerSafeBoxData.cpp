#include "game/PlayerSafeBoxData.h"

#include <algorithm>

#include "game/BigNumAddition.h"
#include "game/GameManager.h"
#include "game/ReadingData.h"
#include "game/SafeBoxView.h"
#include "game/ScoreControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace bs {

BS_REGISTER_COMPONENT(PlayerSafeBoxData)

namespace {

constexpr std::string_view kOwner = "PlayerSafeBoxData";
constexpr std::string_view kSecondsPerHour = "3600";

SafeBoxView* Box() {
  return GameManager::instance ? GameManager::instance->SafeBoxView() : nullptr;
}

}  // namespace

void PlayerSafeBoxData::Configure(Properties& p) {
  p.Get("_safeBoxOperating", _safeBoxOperating);
  p.Get("_safeBoxParent", safeBoxParentNode);
  frame.Configure(p, _view, indexIcon);
}

void PlayerSafeBoxData::Awake() {
  _safeBoxParent = safeBoxParentNode.Get();
  _close = frame.CloseButton();
}

std::string PlayerSafeBoxData::Price(int index, int level) const {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (!data) return "0";
  auto entry = data->SafeBoxDataDic.find(index);
  if (entry == data->SafeBoxDataDic.end()) return "0";
  return BigNumAddition::ProductString(entry->second.priceBase,
                                       BigNumAddition::MoneyPow(kPriceGrowth, level));
}

int PlayerSafeBoxData::Level(int index) const {
  return UpgradePanelSupport::LevelOf(_safeBoxLevelData, index);
}

void PlayerSafeBoxData::ReadLocalData() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  std::map<int, int> caps;
  if (data)
    for (const auto& [index, entry] : data->SafeBoxDataDic)
      caps[index] = UpgradePanelSupport::LevelCap(entry.priceBase, std::to_string(kPriceGrowth));
  _safeBoxLevelData = UpgradePanelSupport::ReadLevels(kOwner, _localDataKey, caps);
}

void PlayerSafeBoxData::SaveLocalData() {
  UpgradePanelSupport::SaveLevels(_localDataKey, _safeBoxLevelData);
}

void PlayerSafeBoxData::Init() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (!data || !_safeBoxParent) {
    Log::Error("PlayerSafeBoxData: no catalogue or no row container; the list stays empty");
    return;
  }
  ReadLocalData();
  frame.Attach(node(), _entrance);

  int highestBought = -1;
  for (const auto& [index, level] : _safeBoxLevelData)
    if (level > 0) highestBought = std::max(highestBought, index);

  for (const auto& [index, entry] : data->SafeBoxDataDic) {
    UpgradeRow row;
    if (!UpgradePanelSupport::MakeRow(_safeBoxOperating, _safeBoxParent, index, entry.name, kOwner,
                                      indexIcon, row))
      return;
    _safeBoxObjDic[index] = row;
    SetSafeBoxShow(index);
    const int i = index;
    row.priceButton->onClick.AddListener([this, i] { AddLevel(i); }, Life());
    row.SetLocked(index > highestBought + 1);
  }

  frame.Wire(
      *this, _entrance, _close, [this] { EntranceOnclick(_entrance); }, [this] { RefreshRows(); });
}

void PlayerSafeBoxData::SetSafeBoxShow(int _index) {
  auto it = _safeBoxObjDic.find(_index);
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (it == _safeBoxObjDic.end() || !data) return;
  auto entry = data->SafeBoxDataDic.find(_index);
  if (entry == data->SafeBoxDataDic.end()) return;
  const UpgradeRow& row = it->second;
  const int level = Level(_index);

  // Names and units are read in the language of the moment the row is drawn.
  row.name->text = UpgradePanelSupport::Localised(entry->second.name);
  row.level->text = std::to_string(level);
  UpgradePanelSupport::ShowPrice(row, frame.priceLooks, Price(_index, level));
  const bool capacity = entry->second.rewardType == RewardType::capacity;
  row.gainText->text = "+" + UpgradePanelSupport::MoneyLabel(
                                 entry->second.rewardNum,
                                 UpgradePanelSupport::Localised(capacity ? "/to total" : "/hour"));
}

void PlayerSafeBoxData::AddLevel(int _index) {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  ScoreControl* score = UpgradePanelSupport::Score();
  auto row = _safeBoxObjDic.find(_index);
  if (!data || !score || row == _safeBoxObjDic.end()) return;
  auto entry = data->SafeBoxDataDic.find(_index);
  if (entry == data->SafeBoxDataDic.end()) return;
  const int level = Level(_index);

  if (!score->DeductMoney(Price(_index, level), false)) {
    ShowDeficiencyTips(row->second.price);
    UpgradePanelSupport::PlayEffect("forbidden");
    return;
  }
  UpgradePanelSupport::PlayEffect("purchase");
  GameManager::instance->UpGradeCashout(GameManager::instance->UpGradeCashout() + 1);
  if (level == 0) Unlock(_index + 1);
  if (bs::SafeBoxView* box = Box()) {
    if (entry->second.rewardType == RewardType::capacity) {
      box->AddTotal(entry->second.rewardNum);
    } else {
      box->AddIncreasePerSecond(BigNumAddition::Division(entry->second.rewardNum, kSecondsPerHour));
    }
  }
  _safeBoxLevelData[_index] = level + 1;
  SetSafeBoxShow(_index);
  SaveLocalData();
}

void PlayerSafeBoxData::Unlock(int _index) {
  auto it = _safeBoxObjDic.find(_index);
  if (it == _safeBoxObjDic.end()) return;
  it->second.SetLocked(false);
}

void PlayerSafeBoxData::ShowDeficiencyTips(Text* _text) {
  UpgradePanelSupport::ShowDeficiencyTips(_text);
}

void PlayerSafeBoxData::ShowView() {
  frame.SlideIn(node(), _view.Get());
  RefreshRows();
  UpgradePanelSupport::PlayEffect("click");
}

void PlayerSafeBoxData::CloseView() { frame.SlideOut(_view.Get()); }

void PlayerSafeBoxData::EntranceOnclick(Toggle* _item) {
  if (!_item) return;
  if (_item->isOn()) {
    ShowView();
  } else {
    CloseView();
  }
}

void PlayerSafeBoxData::OpenEntrance() {
  if (_entrance) _entrance->SetIsOn(true);
}

void PlayerSafeBoxData::RefreshRows() {
  Node* view = _view.Get();
  if (!view || !view->activeSelf()) return;
  for (const auto& entry : _safeBoxObjDic) SetSafeBoxShow(entry.first);
}

}  // namespace bs
