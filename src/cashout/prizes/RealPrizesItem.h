#pragma once

#include <cstdint>
#include <array>
#include <string>

#include "cashout/core/CashOutItemInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// One device order of the prize screen: the price and request button while the order waits in
// stage Zero (a short row), then the order's progress, countdowns and, in stage Three, the two
// speed-up buttons with their cooldowns (a tall row). While the order is in stage One, Two or
// Three the row checks it and rewrites its countdowns every frame.
//
// Stable names in the template: the request button "RequestButton", the speed-up buttons
// "SpeedUpButton1" and "SpeedUpButton2".
class RealPrizesItem : public Component {
 public:
  static constexpr std::string_view kTimeColor = "<color=#B2842F>";
  static constexpr std::string_view kTargetColor = "<color=#FF8013>";

  Node* rectTransform = nullptr;
  // Row height in stage Zero; in every other stage.
  std::array<float, 2> cashOutItemHeight{166, 500};
  CashOutItemInfo cashOutItemInfo;
  double cashAmount = 0;
  Node* zero_stageObject = nullptr;
  Image* zero_stageItemImage = nullptr;
  Text* zero_stageItemName = nullptr;
  Button* zero_stageBtn = nullptr;
  Image* zero_stageProgressbar = nullptr;
  Text* zero_stageProgressbarText = nullptr;
  Node* one_stageObject = nullptr;
  Image* one_stageItemImage = nullptr;
  Text* one_stageItemName = nullptr;
  Text* videoTipsText = nullptr;
  Image* stageProgressBar = nullptr;
  Image* videosProgressBar = nullptr;
  Text* videosProgressBarText = nullptr;
  Text* one_stageCountdownText = nullptr;
  Text* two_stageCountdownText = nullptr;
  Text* watchVideosTipsText = nullptr;
  Node* three_stageObject = nullptr;
  Text* three_stageCountdownText = nullptr;
  Button* three_stageButton_1 = nullptr;
  Button* three_stageButton_2 = nullptr;
  Text* three_stageButton_2_VideoText = nullptr;
  Text* three_stageButton_1_CDText = nullptr;
  Text* three_stageButton_2_CDText = nullptr;
  Node* four_stageObject = nullptr;

  // Keeps the record and the balance, sizes the row for the stage and shows that stage. A stage
  // outside 0..4 leaves the blocks as they are.
  void Init(const CashOutItemInfo& data, double amount);
  void InitZero_stage();
  void InitOne_stage();
  void InitTwo_stage();
  void InitThree_stage();
  void InitFour_stage();
  // Requests the order; for prizes that opens the address form when the balance covers it.
  void Zero_stageBtnEvent();
  // Time left in stage One, Two (with the delivery-time label) or Three (less the speed-up).
  void UpdateCountdownText();
  // Cooldown left of each speed-up button that is not on standby.
  void UpdateThree_stageButtonCDText();

  // The picture (at its native size) and the name, in the current language, of prize `index`;
  // nothing for an index without one.
  static void ShowPrize(int index, Image* image, Text* name);
  // Every field at least two digits; time below 0 reads as 0.
  static std::string HoursMinutesSeconds(std::int64_t seconds, std::string_view h, std::string_view m,
                                         std::string_view s);
  static std::string MinutesSeconds(std::int64_t seconds);

  // Template properties: every widget field above by its name (node paths from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The stage block with the prize, the progress of the order and the ads of `target`.
  void ShowStageBlock(float progress);
  void ShowVideos(int target);
  void HideVideosAndCountdowns();
  // Finds the widgets and wires the buttons, once; a row is filled before it is first shown.
  void Bind();

  bool bound_ = false;
  NodeRef zero_stageObjectRef_, zero_stageItemImageRef_, zero_stageItemNameRef_, zero_stageBtnRef_,
      zero_stageProgressbarRef_, zero_stageProgressbarTextRef_, one_stageObjectRef_,
      one_stageItemImageRef_, one_stageItemNameRef_, videoTipsTextRef_, stageProgressBarRef_,
      videosProgressBarRef_, videosProgressBarTextRef_, one_stageCountdownTextRef_,
      two_stageCountdownTextRef_, watchVideosTipsTextRef_, three_stageObjectRef_,
      three_stageCountdownTextRef_, three_stageButton_1Ref_, three_stageButton_2Ref_,
      three_stageButton_2_VideoTextRef_, three_stageButton_1_CDTextRef_,
      three_stageButton_2_CDTextRef_, four_stageObjectRef_;
};

}  // namespace bs
