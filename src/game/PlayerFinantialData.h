#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/UpgradePanel.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// The financial panel: one row per holding, each level of which adds the holding's cash per
// second to the income. Levels have no upper bound and the price grows by the holding's
// multiplier per level. A row opens with the first purchase of the row above it. The component
// sits on the panel's holder node; the holder's "View" child is the part that slides.
class PlayerFinantialData : public UpgradePanel {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/FinantialPanel";
  static constexpr std::string_view _localDataKey = "LocalFinantialDataKey";

  PlayerFinantialData();

  // Reads the levels and builds the rows; needs the catalogue and the balance to exist.
  void Init();

  void SetFinantialShow(int _index);

  void ReadLocalData();

  // priceBase x priceIncrease^level of the holding, exact; "0" for an unknown index.
  std::string Price(int index, int level) const;

  const std::map<int, int>& FinantialLevelData() const { return _finantialLevelData; }
  const std::map<int, UpgradeRow>& FinantialObjDic() const { return _finantialObjDic; }

  // Template properties: "_finantialOperating" (row template path), "_finantialParent",
  // "_close", "_view" (node paths in the panel), "_entrance", "_placeBelow" (node paths resolved
  // from the holder once it is in the scene), "indexIcon" (sprites), "_priceOn", "_priceOff",
  // "_priceMax" (price button looks).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  std::optional<std::string> NextPrice(int index, int level) const override;
  void Bought(int index, int level, ScoreControl& score) override;
  void ShowRow(int index) override { SetFinantialShow(index); }

 private:
  std::map<int, int> _finantialLevelData;
  std::map<int, UpgradeRow> _finantialObjDic;
  std::string _finantialOperating;
  NodeRef finantialParentNode;
  Node* _finantialParent = nullptr;
};

}  // namespace bs
