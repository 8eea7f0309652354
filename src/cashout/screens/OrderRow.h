#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cashout/core/CashOutItemInfo.h"
#include "cashout/screens/WidgetPaths.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// What a wallet's withdrawal row (CurrencyBtn) and a prize order row (RealPrizesItem) have
// alike: the order record and the row's two heights, the request button of stage Zero, the
// stage blocks with the stage bar, the ad counter and the countdowns, and the two speed-up
// buttons of stage Three with their cooldowns. Each row shows its stages its own way.
class OrderRow : public Component {
 public:
  static constexpr std::string_view kTimeColor = "<color=#B2842F>";
  static constexpr std::string_view kTargetColor = "<color=#FF8013>";

  Node* rectTransform = nullptr;
  // Row height in stage Zero; in every later stage.
  std::array<float, 2> cashOutItemHeight;
  CashOutItemInfo cashOutItemInfo;
  Node* zero_stageObject = nullptr;
  Button* zero_stageBtn = nullptr;
  Node* one_stageObject = nullptr;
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

  virtual void InitZero_stage() = 0;
  virtual void InitOne_stage() = 0;
  virtual void InitTwo_stage() = 0;
  virtual void InitThree_stage() = 0;
  virtual void InitFour_stage() = 0;
  // Requests the order (stage Zero's button).
  void Zero_stageBtnEvent();

  // Template properties: every widget field by its name (node paths from this node).
  void Configure(Properties& p) { widgets.Configure(p); }

 protected:
  // The rows add their own widget fields to `widgets` in their constructors.
  explicit OrderRow(std::array<float, 2> heights);

  void Awake() override { Bind(); }
  // Finds the widgets; the request button asks for the order, the speed-up buttons speed it up.
  // Once: a row is filled by its screen before it is first shown, so Init binds too.
  void Bind();
  // Keeps the record, sizes the row for its stage and shows that stage. A stage outside 0..4
  // leaves the blocks as they are.
  void ShowOrder(const CashOutItemInfo& data);
  // Lets the manager check the order; a check that moves it rebuilds the record, and the row's
  // screen hands the new record back to this row before it goes on.
  void CheckStage();
  // The ad bar and counter of `target` ads, and the tip `tipsKey` with the target in colour.
  void ShowVideoProgress(int target, std::string_view tipsKey);

  WidgetPaths widgets;

 private:
  bool bound_ = false;
};

}  // namespace bs
