#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/UpgradePanel.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// The treasure list: one row per safe-box treasure. A `rate` treasure adds its hourly amount to
// the safe box's fill rate, a `capacity` treasure adds its amount to the capacity. Levels have no
// upper bound and each level costs 1.3 times the one before. A row opens with the first purchase
// of the row above it; the unlock only uncovers the row, it offers no reward. The component sits
// on the list's holder node; the holder's "View" child is the part that slides.
class PlayerSafeBoxData : public UpgradePanel {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/SafeBoxDataPanel";
  static constexpr std::string_view _localDataKey = "LocalSafeBoxDataKey";
  static constexpr float kPriceGrowth = 1.3f;

  PlayerSafeBoxData();

  // Reads the levels and builds the rows; needs the catalogue and the balance to exist.
  void Init();

  void SetSafeBoxShow(int _index);
  // Switches the entrance on, which opens the list.
  void OpenEntrance();

  void ReadLocalData();

  // priceBase x 1.3^level of the treasure, exact; "0" for an unknown index.
  std::string Price(int index, int level) const;

  const std::map<int, int>& SafeBoxLevelData() const { return _safeBoxLevelData; }
  const std::map<int, UpgradeRow>& SafeBoxObjDic() const { return _safeBoxObjDic; }

  // Template properties: "_safeBoxOperating" (row template path), "_safeBoxParent", "_close",
  // "_view" (node paths in the panel), "_entrance", "_placeBelow" (node paths resolved from the
  // holder once it is in the scene), "indexIcon" (sprites), "_priceOn", "_priceOff",
  // "_priceMax" (price button looks).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  std::optional<std::string> NextPrice(int index, int level) const override;
  void Bought(int index, int level, ScoreControl& score) override;
  void ShowRow(int index) override { SetSafeBoxShow(index); }

 private:
  std::map<int, int> _safeBoxLevelData;
  std::map<int, UpgradeRow> _safeBoxObjDic;
  std::string _safeBoxOperating;
  NodeRef safeBoxParentNode;
  Node* _safeBoxParent = nullptr;
};

}  // namespace bs
