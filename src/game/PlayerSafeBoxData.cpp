#include "game/PlayerSafeBoxData.h"

#include <algorithm>

#include "framework/LanguageTool.h"
#include "game/BigNumAddition.h"
#include "game/GameManager.h"
#include "game/ReadingData.h"
#include "game/SafeBoxView.h"
#include "game/ScoreControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(PlayerSafeBoxData)

namespace {

constexpr std::string_view kOwner = "PlayerSafeBoxData";
constexpr double kPriceLookSeconds = 0.25;
constexpr std::string_view kSecondsPerHour = "3600";

ReadingData* Catalogue() {
  return GameManager::instance ? GameManager::instance->ReadingData() : nullptr;
}

SafeBoxView* Box() {
  return GameManager::instance ? GameManager::instance->SafeBoxView() : nullptr;
}

}  // namespace

void PlayerSafeBoxData::Configure(Properties& p) {
  p.Get("_safeBoxOperating", _safeBoxOperating);
  p.Get("_safeBoxParent", safeBoxParentNode);
  p.Get("_close", closeNode);
  p.Get("_view", _view);
  p.Get("_entrance", entrancePath);
  p.Get("_placeBelow", placeBelowPath);
  UpgradePanelSupport::LoadSprites(p, "indexIcon", indexIcon);
  priceLooks.Configure(p);
}

void PlayerSafeBoxData::Awake() {
  _safeBoxParent = safeBoxParentNode.Get();
  Node* close = closeNode.Get();
  _close = close ? close->GetComponent<Button>() : nullptr;
}

std::string PlayerSafeBoxData::Price(int index, int level) const {
  ReadingData* data = Catalogue();
  if (!data) return "0";
  auto entry = data->SafeBoxDataDic.find(index);
  if (entry == data->SafeBoxDataDic.end()) return "0";
  return BigNumAddition::ProductString(entry->second.priceBase,
                                       BigNumAddition::MoneyPow(kPriceGrowth, level));
}

int PlayerSafeBoxData::Level(int index) const {
  auto it = _safeBoxLevelData.find(index);
  return it == _safeBoxLevelData.end() ? 0 : it->second;
}

void PlayerSafeBoxData::ReadLocalData() {
  std::vector<int> indexes;
  if (ReadingData* data = Catalogue())
    for (const auto& entry : data->SafeBoxDataDic) indexes.push_back(entry.first);
  _safeBoxLevelData = UpgradePanelSupport::ReadLevels(kOwner, _localDataKey, indexes, -1);
}

void PlayerSafeBoxData::SaveLocalData() {
  UpgradePanelSupport::SaveLevels(_localDataKey, _safeBoxLevelData);
}

void PlayerSafeBoxData::Init() {
  ReadingData* data = Catalogue();
  if (!data || !_safeBoxParent) {
    Log::Error("PlayerSafeBoxData: no catalogue or no row container; the list stays empty");
    return;
  }
  ReadLocalData();
  // Labels named "<label>-<key>" (the title) follow the language.
  node()->AddComponent<LanguageTool>();

  if (Node* e = ResolveNodePath(node(), entrancePath)) _entrance = e->GetComponent<Toggle>();
  placeBelow = ResolveNodePath(node(), placeBelowPath);
  UpgradePanelSupport::PlaceBelow(node(), placeBelow.Get());

  int highestBought = -1;
  for (const auto& [index, level] : _safeBoxLevelData)
    if (level > 0) highestBought = std::max(highestBought, index);

  for (const auto& [index, entry] : data->SafeBoxDataDic) {
    Node* rowNode = Resources::Instantiate(_safeBoxOperating, _safeBoxParent);
    if (!rowNode) return;  // the template's error is already reported
    rowNode->SetName(entry.name);
    UpgradeRow row;
    if (!row.Bind(rowNode, kOwner)) {
      rowNode->Destroy();
      return;
    }
    row.name->text = entry.name;
    if (!indexIcon.empty()) {
      row.icon->sprite = indexIcon[static_cast<size_t>(index) % indexIcon.size()];
      row.icon->SetNativeSize();
    }
    _safeBoxObjDic[index] = row;
    SetSafeBoxShow(index);
    const int i = index;
    row.priceButton->onClick.AddListener([this, i] { AddLevel(i); }, Life());
    row.SetLocked(index > highestBought + 1);
  }

  if (_entrance)
    _entrance->onValueChanged.AddListener([this](bool) { EntranceOnclick(_entrance); }, Life());
  if (_close)
    _close->onClick.AddListener(
        [this] {
          if (_entrance) _entrance->SetIsOn(false);
        },
        Life());
  world()->scheduler().InvokeRepeating(Life(), kPriceLookSeconds, kPriceLookSeconds,
                                       [this] { RefreshRows(); });
}

void PlayerSafeBoxData::SetSafeBoxShow(int _index) {
  auto it = _safeBoxObjDic.find(_index);
  ReadingData* data = Catalogue();
  if (it == _safeBoxObjDic.end() || !data) return;
  auto entry = data->SafeBoxDataDic.find(_index);
  if (entry == data->SafeBoxDataDic.end()) return;
  const UpgradeRow& row = it->second;
  const int level = Level(_index);

  row.level->text = std::to_string(level);
  UpgradePanelSupport::ShowPrice(row, priceLooks, Price(_index, level));
  const bool capacity = entry->second.rewardType == RewardType::capacity;
  row.gainText->text = "+" + UpgradePanelSupport::MoneyLabel(entry->second.rewardNum,
                                                             capacity ? "/to total" : "/hour");
}

void PlayerSafeBoxData::AddLevel(int _index) {
  ReadingData* data = Catalogue();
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
  UpgradePanelSupport::PlaceBelow(node(), placeBelow.Get());
  UpgradePanelSupport::SlideIn(_view.Get(), _slide);
  RefreshRows();
  UpgradePanelSupport::PlayEffect("click");
}

void PlayerSafeBoxData::CloseView() { UpgradePanelSupport::SlideOut(_view.Get(), _slide); }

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
