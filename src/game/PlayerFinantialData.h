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

// The financial panel: one row per holding, each level of which adds the holding's cash per
// second to the income. Levels have no upper bound and the price grows by the holding's
// multiplier per level. A row opens with the first purchase of the row above it. The component
// sits on the panel's holder node; the holder's "View" child is the part that slides.
class PlayerFinantialData : public Component {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/FinantialPanel";
  static constexpr std::string_view _localDataKey = "LocalFinantialDataKey";

  // Reads the levels and builds the rows; needs the catalogue and the balance to exist.
  void Init();

  // Buys the next level of a row (its price button).
  void AddLevel(int _index);
  void SetFinantialShow(int _index);
  void Unlock(int _index);
  void ShowDeficiencyTips(Text* _text);

  void ShowView();
  void CloseView();
  void EntranceOnclick(Toggle* _item);

  void ReadLocalData();
  void SaveLocalData();

  // priceBase x priceIncrease^level of the holding, exact; "0" for an unknown index.
  std::string Price(int index, int level) const;

  const std::map<int, int>& FinantialLevelData() const { return _finantialLevelData; }
  const std::map<int, UpgradeRow>& FinantialObjDic() const { return _finantialObjDic; }
  Toggle* Entrance() const { return _entrance; }
  Node* View() const { return _view.Get(); }

  // Template properties: "_finantialOperating" (row template path), "_finantialParent",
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

  std::map<int, int> _finantialLevelData;
  std::map<int, UpgradeRow> _finantialObjDic;
  std::string _finantialOperating;
  NodeRef finantialParentNode;
  Node* _finantialParent = nullptr;
  Toggle* _entrance = nullptr;
  Button* _close = nullptr;
  std::vector<SpritePtr> indexIcon;
  NodeRef _view;
  UpgradePanelFrame frame;
};

}  // namespace bs
