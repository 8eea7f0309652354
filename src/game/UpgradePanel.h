#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ReadingData.h"
#include "game/UpgradePanelSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Button;
class Properties;
class ScoreControl;
class Text;
class Toggle;

// What the three upgrade lists (businesses, financial holdings, safe-box treasures) do alike: the
// rows made from the catalogue, the locks, a purchase up to the payment and after it, the stored
// levels and the sliding view. The panel keeps its own level and row dictionaries; this part
// works on them through the references it is given.
class UpgradePanel : public Component {
 public:
  // How a panel's rows behave where the three differ.
  struct Rules {
    std::string_view owner;  // the class name, in diagnostics
    std::string_view key;    // the preference key of the levels
    // A row at this level opens the row below it: the purchase that reaches it unlocks that row,
    // and at start the rows are open up to the highest such row + 1.
    int opensNextAt = 1;
    // The highest level; none when negative.
    int maxLevel = -1;
    // Whether an unlock offers the reward popup of the cash-out layer.
    bool unlockOffersReward = true;
  };

  // Buys the next level of a row (its price button): pays, applies the purchase, raises the
  // level, redraws the row and saves. A price above the balance changes nothing but plays the
  // refusal; a maxed row or an index without a row does nothing.
  void AddLevel(int _index);
  // Uncovers row `_index` (nothing past the last row), after offering the unlock reward when the
  // panel's rules say so.
  void Unlock(int _index);
  void ShowDeficiencyTips(Text* _text);

  void ShowView();
  void CloseView();
  void EntranceOnclick(Toggle* _item);

  void SaveLocalData();

  Toggle* Entrance() const { return _entrance; }
  Node* View() const { return _view.Get(); }

 protected:
  UpgradePanel(Rules rules, std::map<int, int>& levels, std::map<int, UpgradeRow>& rows)
      : rules_(rules), levels_(levels), rows_(rows) {}

  void Awake() override;

  // Reads the frame's properties: "_close", "_view", "_entrance", "_placeBelow", "indexIcon" and
  // the price looks.
  void ConfigureFrame(Properties& p);
  // Makes one row per (index, name), in that order, from `rowTemplate` under `parent`, each with
  // its price button, drawn and locked by the rules, then wires the entrance, the close button
  // and the redraw of an open panel. Stops at a row that cannot be made.
  void BuildRows(const std::vector<std::pair<int, std::string>>& entries,
                 std::string_view rowTemplate, Node* parent);

  // The row of `index` with its name (in the current language), its level and level pips drawn;
  // none when there is no row.
  const UpgradeRow* ShowNameAndLevel(int index, std::string_view name);
  int Level(int index) const;

  // The price of level `level` + 1; none when the catalogue has no entry for `index`.
  virtual std::optional<std::string> NextPrice(int index, int level) const = 0;
  // What a paid purchase of level `level` + 1 does besides raising the level: the sound, the
  // upgrade count, the effect and the unlock, in the panel's own order.
  virtual void Bought(int index, int level, ScoreControl& score) = 0;
  virtual void ShowRow(int index) = 0;

  // Counts one purchase towards the upgrade reward of the game root.
  static void CountPurchase();

  // The (index, name) of every entry of a catalogue table, in index order.
  template <class Entry>
  static std::vector<std::pair<int, std::string>> Names(const std::map<int, Entry>& table) {
    std::vector<std::pair<int, std::string>> names;
    for (const auto& [index, entry] : table) names.emplace_back(index, entry.name);
    return names;
  }
  // The catalogue entry of `index` in a table of the catalogue; none without either.
  template <class Entry>
  static const Entry* EntryOf(std::map<int, Entry> ReadingData::*table, int index) {
    const ReadingData* data = UpgradePanelSupport::Catalogue();
    if (!data) return nullptr;
    auto it = (data->*table).find(index);
    return it == (data->*table).end() ? nullptr : &it->second;
  }

  Toggle* _entrance = nullptr;
  Button* _close = nullptr;
  std::vector<SpritePtr> indexIcon;
  NodeRef _view;
  UpgradePanelFrame frame;

 private:
  // Keeps the price buttons' affordable look current while the panel is open.
  void RefreshRows();

  Rules rules_;
  std::map<int, int>& levels_;
  std::map<int, UpgradeRow>& rows_;
};

}  // namespace bs
