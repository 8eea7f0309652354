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

// The business panel: one row per business, whose levels (0 to 3) set the value of one swipe.
// A row opens once the row above it reaches its last level. The component sits on the panel's
// holder node; the holder's "View" child is the part that slides in and out.
class PlayerBusinessData : public Component {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/BusinessPanel";
  static constexpr std::string_view _localDataKey = "LocalBusinessDataKey";
  static constexpr int kMaxLevel = 3;

  // Reads the levels and builds the rows; needs the catalogue and the balance to exist.
  void Init();

  // Buys the next level of a row (its price button).
  void AddLevel(int _index);
  void SetBusinessShow(int _index);
  void Unlock(int _index);
  void ShowDeficiencyTips(Text* _text);

  void ShowView();
  void CloseView();
  void EntranceOnclick(Toggle* _item);

  void ReadLocalData();
  void SaveLocalData();

  // The value of one swipe that level `level` + 1 of business `index` gives: 1, 2 or 5 x 10^index.
  static std::string NextTapMoney(int index, int level);

  const std::map<int, int>& BusinessLevelData() const { return _businessLevelData; }
  const std::map<int, UpgradeRow>& BusinessObjDic() const { return _businessObjDic; }
  Toggle* Entrance() const { return _entrance; }
  Node* View() const { return _view.Get(); }

  // Template properties: "_businessOperating" (row template path), "_businessParent",
  // "_close", "_view" (node paths in the panel), "_entrance", "_placeBelow" (node paths resolved
  // from the holder once it is in the scene), "indexIcon" (sprites), "_priceOn", "_priceOff",
  // "_priceMax" (price button looks).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  int Level(int index) const;
  // Keeps the price buttons' affordable look current while the panel is open.
  void RefreshRows();

  std::map<int, int> _businessLevelData;
  std::map<int, UpgradeRow> _businessObjDic;
  std::string _businessOperating;
  NodeRef businessParentNode;
  Node* _businessParent = nullptr;
  Toggle* _entrance = nullptr;
  Button* _close = nullptr;
  std::vector<SpritePtr> indexIcon;
  NodeRef _view;
  UpgradePanelFrame frame;
};

}  // namespace bs
