#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/UpgradePanelSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Button;
class Properties;
class Text;
class Toggle;

// The treasure list: one row per safe-box treasure. A `rate` treasure adds its hourly amount to
// the safe box's fill rate, a `capacity` treasure adds its amount to the capacity. Levels have no
// upper bound and each level costs 1.3 times the one before. A row opens with the first purchase
// of the row above it. The component sits on the list's holder node; the holder's "View" child is
// the part that slides.
class PlayerSafeBoxData : public Component {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/SafeBoxDataPanel";
  static constexpr std::string_view _localDataKey = "LocalSafeBoxDataKey";
  static constexpr float kPriceGrowth = 1.3f;

  // Reads the levels and builds the rows; needs the catalogue and the balance to exist.
  void Init();

  // Buys the next level of a row (its price button).
  void AddLevel(int _index);
  void SetSafeBoxShow(int _index);
  // Only uncovers the row; a treasure unlock offers no reward.
  void Unlock(int _index);
  void ShowDeficiencyTips(Text* _text);

  void ShowView();
  void CloseView();
  void EntranceOnclick(Toggle* _item);
  // Switches the entrance on, which opens the list.
  void OpenEntrance();

  void ReadLocalData();
  void SaveLocalData();

  // priceBase x 1.3^level of the treasure, exact; "0" for an unknown index.
  std::string Price(int index, int level) const;

  const std::map<int, int>& SafeBoxLevelData() const { return _safeBoxLevelData; }
  const std::map<int, UpgradeRow>& SafeBoxObjDic() const { return _safeBoxObjDic; }
  Toggle* Entrance() const { return _entrance; }
  Node* View() const { return _view.Get(); }

  // Template properties: "_safeBoxOperating" (row template path), "_safeBoxParent", "_close",
  // "_view" (node paths in the panel), "_entrance", "_placeBelow" (node paths resolved from the
  // holder once it is in the scene), "indexIcon" (sprites), "_priceOn", "_priceOff",
  // "_priceMax" (price button looks).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  int Level(int index) const;
  // Keeps the price buttons' affordable look current while the list is open.
  void RefreshRows();

  std::map<int, int> _safeBoxLevelData;
  std::map<int, UpgradeRow> _safeBoxObjDic;
  std::string _safeBoxOperating;
  NodeRef safeBoxParentNode;
  Node* _safeBoxParent = nullptr;
  Toggle* _entrance = nullptr;
  Button* _close = nullptr;
  std::vector<SpritePtr> indexIcon;
  NodeRef _view;
  UpgradePanelFrame frame;
};

}  // namespace bs
