#include "game/PlayerFinantialData.h"

#include <algorithm>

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

BS_REGISTER_COMPONENT(PlayerFinantialData)

namespace {

constexpr std::string_view kOwner = "PlayerFinantialData";

}  // namespace

void PlayerFinantialData::Configure(Properties& p) {
  p.Get("_finantialOperating", _finantialOperating);
  p.Get("_finantialParent", finantialParentNode);
  frame.Configure(p, _view, indexIcon);
}

void PlayerFinantialData::Awake() {
  _finantialParent = finantialParentNode.Get();
  _close = frame.CloseButton();
}

std::string PlayerFinantialData::Price(int index, int level) const {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (!data) return "0";
  auto entry = data->FinantialDataDic.find(index);
  if (entry == data->FinantialDataDic.end()) return "0";
  return BigNumAddition::ProductString(
      entry->second.priceBase, BigNumAddition::MoneyPow(entry->second.priceIncrease, level));
}

int PlayerFinantialData::Level(int index) const {
  return UpgradePanelSupport::LevelOf(_finantialLevelData, index);
}

void PlayerFinantialData::ReadLocalData() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  std::map<int, int> caps;
  if (data)
    for (const auto& [index, entry] : data->FinantialDataDic)
      caps[index] = UpgradePanelSupport::LevelCap(entry.priceBase, entry.priceIncrease);
  _finantialLevelData = UpgradePanelSupport::ReadLevels(kOwner, _localDataKey, caps);
}

void PlayerFinantialData::SaveLocalData() {
  UpgradePanelSupport::SaveLevels(_localDataKey, _finantialLevelData);
}

void PlayerFinantialData::Init() {
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (!data || !_finantialParent) {
    Log::Error("PlayerFinantialData: no catalogue or no row container; the panel stays empty");
    return;
  }
  ReadLocalData();
  frame.Attach(node(), _entrance);

  int highestBought = -1;
  for (const auto& [index, level] : _finantialLevelData)
    if (level > 0) highestBought = std::max(highestBought, index);

  for (const auto& [index, entry] : data->FinantialDataDic) {
    UpgradeRow row;
    if (!UpgradePanelSupport::MakeRow(_finantialOperating, _finantialParent, index, entry.name,
                                      kOwner, indexIcon, row))
      return;
    _finantialObjDic[index] = row;
    SetFinantialShow(index);
    const int i = index;
    row.priceButton->onClick.AddListener([this, i] { AddLevel(i); }, Life());
    row.SetLocked(index > highestBought + 1);
  }

  frame.Wire(
      *this, _entrance, _close, [this] { EntranceOnclick(_entrance); }, [this] { RefreshRows(); });
}

void PlayerFinantialData::SetFinantialShow(int _index) {
  auto it = _finantialObjDic.find(_index);
  ReadingData* data = UpgradePanelSupport::Catalogue();
  if (it == _finantialObjDic.end() || !data) return;
  auto entry = data->FinantialDataDic.find(_index);
  if (entry == data->FinantialDataDic.end()) return;
  const UpgradeRow& row = it->second;
  const int level = Level(_index);

  // Names and units are read in the language of the moment the row is drawn.
  row.name->text = UpgradePanelSupport::Localised(entry->second.name);
  row.level->text = std::to_string(level);
  UpgradePanelSupport::ShowPrice(row, frame.priceLooks, Price(_index, level));
  row.gainText->text = UpgradePanelSupport::MoneyLabel(entry->second.cashPerSecond,
                                                       UpgradePanelSupport::Localised("/sec"));
}

void PlayerFinantialData::AddLevel(int _index) {
  ReadingData* data = UpgradePanelSupport::Catalogue();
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
  frame.SlideIn(node(), _view.Get());
  RefreshRows();
  UpgradePanelSupport::PlayEffect("click");
}

void PlayerFinantialData::CloseView() { frame.SlideOut(_view.Get()); }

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
