#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cashout/screens/OrderRow.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// One device order of the prize screen: the price and request button while the order waits in
// stage Zero (a short row), then the order's progress, countdowns and, in stage Three, the two
// speed-up buttons with their cooldowns (a tall row). While the order is in stage One, Two or
// Three the row checks it and rewrites its countdowns every frame. The request button of stage
// Zero opens the address form when the balance covers the prize; the row changes later, through
// the screen's update message, once the form has requested the order.
//
// Stable names in the template: the request button "RequestButton", the speed-up buttons
// "SpeedUpButton1" and "SpeedUpButton2".
class RealPrizesItem : public OrderRow {
 public:
  RealPrizesItem();

  double cashAmount = 0;
  Image* zero_stageItemImage = nullptr;
  Text* zero_stageItemName = nullptr;
  Image* zero_stageProgressbar = nullptr;
  Text* zero_stageProgressbarText = nullptr;
  Image* one_stageItemImage = nullptr;
  Text* one_stageItemName = nullptr;

  // Keeps the record and the balance, sizes the row for the stage and shows that stage. A stage
  // outside 0..4 leaves the blocks as they are.
  void Init(const CashOutItemInfo& data, double amount);
  void InitZero_stage() override;
  void InitOne_stage() override;
  void InitTwo_stage() override;
  void InitThree_stage() override;
  void InitFour_stage() override;
  // Time left in stage One, Two (with the delivery-time label) or Three (less the speed-up).
  void UpdateCountdownText();
  // Cooldown left of each speed-up button that is not on standby.
  void UpdateThree_stageButtonCDText();

  // The picture (at its native size) and the name, in the current language, of prize `index`;
  // nothing for an index without one.
  static void ShowPrize(int index, Image* image, Text* name);
  // "MM:SS", each field at least two digits; time below 0 reads as 0.
  static std::string MinutesSeconds(std::int64_t seconds);

 protected:
  void Update() override;

 private:
  // The stage block with the prize, the progress of the order and the ads of `target`.
  void ShowStageBlock(float progress);
  void ShowVideos(int target);
  void HideVideosAndCountdowns();
};

}  // namespace bs
