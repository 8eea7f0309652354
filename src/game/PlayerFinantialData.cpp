#include "game/PlayerFinantialData.h"

#include <algorithm>

#include "framework/LanguageTool.h"
#include "game/BigNumAddition.h"
#include "game/GameManager.h"
#include "game/ReadingData.h"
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

BS_REGISTER_COMPONENT(PlayerFinantialData)

namespace {

constexpr std::string_view kOwner = "PlayerFinantialData";
constexpr double kPriceLookSeconds = 0.25;

ReadingData* Catalogue() {
  return GameManager::instance ? GameManager::instance->ReadingData() : nullptr;
}

}  // namespace

void PlayerFinantialData::Configure(Properties& p) {
  p.Get("_finantialOperating", _finantialOperating);
  p.Get("_finantialParent", finantialParentNode);
  p.Get("_close", closeNode);
  p.Get("_view", _view);
  p.Get("_entrance", entrancePath);
  p.Get("_placeBelow", placeBelowPath);
  UpgradePanelSupport::LoadSprites(p, "indexIcon", indexIcon);
  priceLooks.Configure(p);
}

void PlayerFinantialData::Awake() {
  _finantialParent = finantialParentNode.Get();
  Node* close = closeNode.Get();
  _close = close ? close->GetComponent<Button>() : nullptr;
}

std::string PlayerFinantialData::Price(int index, int level) const {
  ReadingData* data = Catalogue();
  if (!data) return "0";
  auto entry = data->FinantialDataDic.find(index);
  if (entry == data->FinantialDataDic.end()) return "0";
  return BigNumAddition::ProductString(
      entry->second.priceBase, BigNumAddition::MoneyPow(entry->second.priceIncrease, level));
}

int PlayerFinantialData::Level(int index) const {
  auto it = _finantialLevelData.find(index);
  return it == _finantialLevelData.end() ? 0 : it->second;
}

void PlayerFinantialData::ReadLocalData() {
  std::vector<int> indexes;
  if (ReadingData* data = Catalogue())
    for (const auto& entry : data->FinantialDataDic) indexes.push_back(entry.first);
  _finantialLevelData = UpgradePanelSupport::ReadLevels(kOwner, _localDataKey, indexes, -1);
}

void PlayerFinantialData::SaveLocalData() {
  UpgradePanelSupport::SaveLevels(_localDataKey, _finantialLevelData);
}

void PlayerFinantialData::Init() {
  ReadingData* data = Catalogue();
  if (!data || !_finantialParent) {
    Log::Error("PlayerFinantialData: no catalogue or no row container; the panel stays empty");
    return;
  }
  ReadLocalData();
  // Labels named "<label>-<key>" (the title) follow the language.
  node()->AddComponent<LanguageTool>();

  if (Node* e = ResolveNodePath(node(), entrancePath)) _entrance = e->GetComponent<Toggle>();
  placeBelow = ResolveNodePath(node(), placeBelowPath);
  UpgradePanelSupport::PlaceBelow(node(), placeBelow.Get());

  int highestBought = -1;
  for (const auto& [index, level] : _finantialLevelData)
    if (level > 0) highestBought = std::max(highestBought, index);

  for (const auto& [index, entry] : data->FinantialDataDic) {
    Node* rowNode = Resources::Instantiate(_finantialOperating, _finantialParent);
    if (!rowNode) return;  // the template's error is already reported
    rowNode->SetName(entry.name);
    UpgradeRow row;
    if (!row.Bind(rowNode, kOwner)) {
      rowNode->Destroy();
      return;
    }
    if (!indexIcon.empty()) {
      row.icon->sprite = indexIcon[static_cast<size_t>(index) % indexIcon.size()];
      row.icon->SetNativeSize();
    }
    _finantialObjDic[index] = row;
    SetFinantialShow(index);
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

void PlayerFinantialData::SetFinantialShow(int _index) {
  auto it = _finantialObjDic.find(_index);
  ReadingData* data = Catalogue();
  if (it == _finantialObjDic.end() || !data) return;
  auto entry = data->FinantialDataDic.find(_index);
  if (entry == data->FinantialDataDic.end()) return;
  const UpgradeRow& row = it->second;
  const int level = Level(_index);

  // Names and units are read in the language of the moment the row is drawn.
  row.name->text = UpgradePanelSupport::Localised(entry->second.name);
  row.level->text = std::to_string(level);
  UpgradePanelSupport::ShowPrice(row, priceLooks, Price(_index, level));
  row.gainText->text = UpgradePanelSupport::MoneyLabel(entry->second.cashPerSecond,
                                                       UpgradePanelSupport::Localised("/sec"));
}

void PlayerFinantialData::AddLevel(int _index) {
  ReadingData* data = Catalogue();
  ScoreControl* score = UpgradePanelSupport::Score();
  auto row = _finantialObjDic.find(_index);
  if (!data || !score || row == _finantialObjDic.end()) return;
  auto entry = data->FinantialDataDic.find(_index);
  if (entry == data->FinantialDataDic.end()) return;
  const int level = Level(_index);

  if (!score->DeductMoney(Price(_index, level), false)) {
    ShowDeficiencyTips(row->second.price);
    UpgradePanelSupport::PlayEffect("forbidden");
    return;
  }
  GameManager::instance->UpGradeCashout(GameManager::instance->UpGradeCashout() + 1);
  UpgradePanelSupport::PlayEffect("purchase");
  score->IncreasePerSecond(
      BigNumAddition::AdditionString(score->IncreasePerSecond(), entry->second.cashPerSecond, 1));
  if (level == 0) Unlock(_index + 1);
  _finantialLevelData[_index] = level + 1;
  SetFinantialShow(_index);
  SaveLocalData();
}

void PlayerFinantialData::Unlock(int _index) {
  auto it = _finantialObjDic.find(_index);
  if (it == _finantialObjDic.end()) return;
  UpgradePanelSupport::OfferUnlockReward();
  it->second.SetLocked(false);
}

void PlayerFinantialData::ShowDeficiencyTips(Text* _text) {
  UpgradePanelSupport::ShowDeficiencyTips(_text);
}

void PlayerFinantialData::ShowView() {
  UpgradePanelSupport::PlaceBelow(node(), placeBelow.Get());
  UpgradePanelSupport::SlideIn(_view.Get(), _slide);
  RefreshRows();
  UpgradePanelSupport::PlayEffect("click");
}

void PlayerFinantialData::CloseView() { UpgradePanelSupport::SlideOut(_view.Get(), _slide); }

void PlayerFinantialData::EntranceOnclick(Toggle* _item) {
  if (!_item) return;
  if (_item->isOn()) {
    ShowView();
  } else {
    CloseView();
  }
}

void PlayerFinantialData::RefreshRows() {
  Node* view = _view.Get();
  if (!view || !view->activeSelf()) return;
  for (const auto& entry : _finantialObjDic) SetFinantialShow(entry.first);
}

}  // namespace bs
