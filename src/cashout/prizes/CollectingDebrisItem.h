#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cashout/core/CollectingDebrisItemInfo.h"
#include "cashout/screens/WidgetPaths.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class Image;
class InputField;
class Properties;
class Slider;
class Text;

// One row of the puzzle screen: an item's picture, name and description, its pieces collected
// out of those needed, and the block of its stage: the claim button or the cooldown to the next
// piece (0), the player ID with the redeem button (1), the task with its progress, the delivery
// time left and the get button (2), the received stamp (3). The stage blocks lie over the claim
// button's place, so a row shows the controls of its own stage only.
//
// Stable names inside a row: "ClaimButton", "PlayerIdInput", "RedeemButton", "GetButton".
class CollectingDebrisItem : public Component {
 public:
  static constexpr double kPuzzleFillSeconds = 0.2;

  CollectingDebrisItem();

  CollectingDebrisItemInfo collectingDebrisItemInfo;
  Image* iconImage = nullptr;
  Text* nameText = nullptr;
  Text* infoText = nullptr;
  Button* claimBtn = nullptr;
  Text* claimCDText = nullptr;
  Image* puzzleSliderImage = nullptr;
  Text* puzzleSliderText = nullptr;
  Node* one_stageObject = nullptr;
  Button* redeemBtn = nullptr;
  InputField* inputField = nullptr;
  Node* two_stageObject = nullptr;
  Button* getBtn = nullptr;
  Slider* taskSlider = nullptr;
  Text* taskSliderText = nullptr;
  Text* taskText = nullptr;
  Text* two_stageCDText = nullptr;
  Node* three_stageObject = nullptr;

  // Keeps the record and shows its stage, picture, name and description.
  void Init(const CollectingDebrisItemInfo& data);
  void InitZero_stage();
  void InitOne_stage();
  void InitTwo_stage();
  void InitThree_stage();
  // "count/target", the bar filling to it.
  void RefreshPuzzleSlider();
  // Every frame the row's page shows: the claim button or the cooldown, the delivery time.
  void RefreshItem();

  // "m:ss" of a cooldown, each part with two digits; whole hours are left out.
  static std::string CooldownText(std::int64_t seconds);

  // Template properties: node paths "iconImage", "nameText", "infoText", "claimBtn",
  // "claimCDText", "puzzleSliderImage", "puzzleSliderText", "one_stageObject", "redeemBtn",
  // "inputField", "two_stageObject", "getBtn", "taskSlider", "taskSliderText", "taskText",
  // "two_stageCDText", "three_stageObject".
  void Configure(Properties& p) { widgets_.Configure(p); }

 protected:
  void Awake() override;

 private:
  void ShowBlocks(bool one, bool two, bool three);
  void OnClaim();

  WidgetPaths widgets_;
  FloatTween fill_;
};

}  // namespace bs
