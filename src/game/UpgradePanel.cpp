/*
 * Carries the shared flow of an upgrade list: BuildRows creates, draws and locks the rows, a click
 * on a price button runs AddLevel, and the derived panel supplies the price, the purchase effects
 * and the drawing. Levels and rows are the derived panel's own maps, changed here through
 * references. Drawing reads those maps, so a row or level has to be stored before ShowRow is
 * called.
 */
#include "game/UpgradePanel.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/ScoreControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace bs {

void UpgradePanel::ConfigureFrame(Properties& p) { frame.Configure(p, _view, indexIcon); }

void UpgradePanel::Awake() { _close = frame.CloseButton(); }

int UpgradePanel::Level(int index) const { return UpgradePanelSupport::LevelOf(levels_, index); }

void UpgradePanel::SaveLocalData() { UpgradePanelSupport::SaveLevels(rules_.key, levels_); }

void UpgradePanel::CountPurchase() {
  // The game root must exist by the time a purchase is counted.
  GameManager::instance->UpGradeCashout(GameManager::instance->UpGradeCashout() + 1);
}

void UpgradePanel::BuildRows(const std::vector<std::pair<int, std::string>>& entries,
                             std::string_view rowTemplate, Node* parent) {
  frame.Attach(node(), _entrance);

  // Starting at -1 keeps row 0 open with no progress, since 0 > -1 + 1 is false. If rows 0 and 1
  // have reached the opening level, the highest is 1, so rows up to 2 are open and row 3 is
  // locked.
  int highestOpener = -1;
  for (const auto& [index, level] : levels_)
    if (level >= rules_.opensNextAt) highestOpener = std::max(highestOpener, index);

  for (const auto& [index, name] : entries) {
    UpgradeRow row;
    if (!UpgradePanelSupport::MakeRow(rowTemplate, parent, index, name, rules_.owner, indexIcon,
                                      row))
      return;
    const int i = index;
    row.priceButton->onClick.AddListener([this, i] { AddLevel(i); }, Life());
    // Stored before the draw, because ShowNameAndLevel looks the row up in this map.
    rows_[index] = row;
    // Drawn after its price button is wired: a maxed row drops the handler again.
    ShowRow(index);
    row.SetLocked(index > highestOpener + 1);
  }

  frame.Wire(
      *this, _entrance, _close, [this] { EntranceOnclick(_entrance); }, [this] { RefreshRows(); });
}

const UpgradeRow* UpgradePanel::ShowNameAndLevel(int index, std::string_view name) {
  auto it = rows_.find(index);
  if (it == rows_.end()) return nullptr;
  const UpgradeRow& row = it->second;
  const int level = Level(index);
  // Names and units are read in the language of the moment the row is drawn.
  row.name->text = UpgradePanelSupport::Localised(name);
  row.level->text = std::to_string(level);
  // Level 2 lights pips 0 and 1 and turns the rest off.
  for (size_t k = 0; k < row.pips.size(); ++k)
    if (Node* pip = row.pips[k].Get()) pip->SetActive(static_cast<int>(k) < level);
  return &row;
}

void UpgradePanel::AddLevel(int _index) {
  ScoreControl* score = UpgradePanelSupport::Score();
  auto row = rows_.find(_index);
  if (!UpgradePanelSupport::Catalogue() || !score || row == rows_.end()) return;
  const int level = Level(_index);
  // A maxed row has no price left to pay.
  if (rules_.maxLevel >= 0 && level >= rules_.maxLevel) return;
  const std::optional<std::string> price = NextPrice(_index, level);
  if (!price) return;

  if (!score->DeductMoney(*price, false)) {
    ShowDeficiencyTips(row->second.price);
    UpgradePanelSupport::PlayEffect("forbidden");
    return;
  }
  // Bought runs while the map still holds the old level, and receives that level as an argument.
  // The raise comes before the redraw and the save, so both see the new level.
  Bought(_index, level, *score);
  levels_[_index] = level + 1;
  ShowRow(_index);
  SaveLocalData();
}

void UpgradePanel::Unlock(int _index) {
  auto it = rows_.find(_index);
  // Leaving before the offer means that reaching the opening level on the last row brings no
  // reward popup.
  if (it == rows_.end()) return;
  if (rules_.unlockOffersReward) UpgradePanelSupport::OfferUnlockReward();
  it->second.SetLocked(false);
}

void UpgradePanel::ShowDeficiencyTips(Text* _text) {
  UpgradePanelSupport::ShowDeficiencyTips(_text);
}

void UpgradePanel::ShowView() {
  // The slide-in comes first because RefreshRows skips a view that is not active.
  frame.SlideIn(node(), _view.Get());
  RefreshRows();
  UpgradePanelSupport::PlayEffect("click");
}

void UpgradePanel::CloseView() { frame.SlideOut(_view.Get()); }

void UpgradePanel::EntranceOnclick(Toggle* _item) {
  if (!_item) return;
  if (_item->isOn()) {
    ShowView();
  } else {
    CloseView();
  }
}

void UpgradePanel::RefreshRows() {
  Node* view = _view.Get();
  // A hidden panel is not redrawn; ShowView brings its rows up to date when it opens.
  if (!view || !view->activeSelf()) return;
  for (const auto& entry : rows_) ShowRow(entry.first);
}

}  // namespace bs
