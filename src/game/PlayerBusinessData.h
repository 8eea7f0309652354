#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/UpgradePanel.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// The business panel: one row per business, whose levels (0 to 3) set the value of one swipe.
// A row opens once the row above it reaches its last level. The component sits on the panel's
// holder node; the holder's "View" child is the part that slides in and out.
class PlayerBusinessData : public UpgradePanel {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/BusinessPanel";
  static constexpr std::string_view _localDataKey = "LocalBusinessDataKey";
  static constexpr int kMaxLevel = 3;

  PlayerBusinessData();

  // Reads the levels and builds the rows; needs the catalogue and the balance to exist.
  void Init();

  void SetBusinessShow(int _index);

  void ReadLocalData();

  // The value of one swipe that level `level` + 1 of business `index` gives: 1, 2 or 5 x 10^index.
  static std::string NextTapMoney(int index, int level);

  const std::map<int, int>& BusinessLevelData() const { return _businessLevelData; }
  const std::map<int, UpgradeRow>& BusinessObjDic() const { return _businessObjDic; }

  // Template properties: "_businessOperating" (row template path), "_businessParent",
  // "_close", "_view" (node paths in the panel), "_entrance", "_placeBelow" (node paths resolved
  // from the holder once it is in the scene), "indexIcon" (sprites), "_priceOn", "_priceOff",
  // "_priceMax" (price button looks).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  std::optional<std::string> NextPrice(int index, int level) const override;
  void Bought(int index, int level, ScoreControl& score) override;
  void ShowRow(int index) override { SetBusinessShow(index); }

 private:
  std::map<int, int> _businessLevelData;
  std::map<int, UpgradeRow> _businessObjDic;
  std::string _businessOperating;
  NodeRef businessParentNode;
  Node* _businessParent = nullptr;
};

}  // namespace bs
