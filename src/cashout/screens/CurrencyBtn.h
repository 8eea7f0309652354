#pragma once

#include <cstdint>
#include <array>
#include <string>
#include <string_view>

#include "cashout/core/CashOutItemInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// One withdrawal order in a wallet's list: the amount and request button while the order waits
// in stage Zero (a collapsed row), then the stage's progress, ad counter and countdown once it
// has been requested (an expanded row). While the order is in stage One or Two the row checks it
// every frame, so it advances or expires while the list is open.
//
// Stable names in the template: the request button "RequestButton", the stage Three speed-up
// buttons "SpeedUpButton1" and "SpeedUpButton2".
class CurrencyBtn : public Component {
 public:
  static constexpr std::string_view kTemplate = "Prefabs/PP_AM/CurrencyBtn";
  static constexpr std::string_view kTimeColor = "<color=#B2842F>";
  static constexpr std::string_view kTargetColor = "<color=#FF8013>";

  Node* rectTransform = nullptr;
  // Collapsed (stage Zero) and expanded (later stages) row heights.
  std::array<float, 2> cashOutItemHeight{400, 865};
  CashOutItemInfo cashOutItemInfo;
  Image* languageImage1 = nullptr;
  Image* languageImage2 = nullptr;
  // The wallet's name on the first header, which carries no words.
  Text* languageText1 = nullptr;
  Node* zero_stageObject = nullptr;
  Button* zero_stageBtn = nullptr;
  Text* zero_stageRdmItemValueText = nullptr;
  Node* one_stageObject = nullptr;
  Text* one_stageRdmItemValueText = nullptr;
  Text* videoTipsText = nullptr;
  Image* stageProgressBar = nullptr;
  Image* videosProgressBar = nullptr;
  Text* videosProgressBarText = nullptr;
  Text* one_stageCountdownText = nullptr;
  Text* two_stageCountdownText = nullptr;
  Text* watchVideosTipsText = nullptr;
  Node* oneStagePanel = nullptr;
  Node* twoStagePanel = nullptr;
  Node* fourStagePanel = nullptr;
  Node* oneAndTwoStageTopPanel = nullptr;
  Node* threeStagePanel = nullptr;
  Node* threeStageTopPanel = nullptr;
  Text* threeStageRdmItemValueText = nullptr;
  Node* three_stageObject = nullptr;
  Text* three_stageCountdownText = nullptr;
  Button* three_stageButton_1 = nullptr;
  Button* three_stageButton_2 = nullptr;
  Text* three_stageButton_2_VideoText = nullptr;
  Text* three_stageButton_1_CDText = nullptr;
  Text* three_stageButton_2_CDText = nullptr;
  Node* four_stageObject = nullptr;

  // Keeps the record, sizes the row for its stage and shows that stage's blocks. A stage outside
  // 0..4 leaves the blocks as the template has them.
  void Init(const CashOutItemInfo& data);
  void InitZero_stage();
  void InitOne_stage();
  void InitTwo_stage();
  void InitThree_stage();
  void InitFour_stage();
  // Requests the order.
  void Zero_stageBtnEvent();
  // Time left in stage One or Two.
  void UpdateCountdownText();

  // "HHhMMmSSs", each field at least two digits; below 0 reads as 0.
  static std::string FormatTime(std::int64_t seconds);
  // The amount as rows show it: "$" and the display text, bitcoin with 8 decimals and no symbol.
  static std::string AmountText(std::string_view currencyName, double amount);

  // Template properties: every widget field above by its name (node paths from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Ads counted of `target`, the two counters and the tip for stages One and Two.
  void ShowVideoProgress(int target, std::string_view tipsKey);
  void ShowStagePanels(bool one, bool two, bool four, bool oneAndTwoTop, bool three, bool threeTop);
  // Finds the widgets and wires the buttons, once. A row is filled by its list before it is
  // first shown, so Init binds too.
  void Bind();

  bool bound_ = false;

  NodeRef languageImage1Ref_, languageImage2Ref_, languageText1Ref_, zero_stageObjectRef_,
      zero_stageBtnRef_, zero_stageRdmItemValueTextRef_, one_stageObjectRef_,
      one_stageRdmItemValueTextRef_, videoTipsTextRef_, stageProgressBarRef_, videosProgressBarRef_,
      videosProgressBarTextRef_, one_stageCountdownTextRef_, two_stageCountdownTextRef_,
      watchVideosTipsTextRef_, oneStagePanelRef_, twoStagePanelRef_, fourStagePanelRef_,
      oneAndTwoStageTopPanelRef_, threeStagePanelRef_, threeStageTopPanelRef_,
      threeStageRdmItemValueTextRef_, three_stageObjectRef_, three_stageCountdownTextRef_,
      three_stageButton_1Ref_, three_stageButton_2Ref_, three_stageButton_2_VideoTextRef_,
      three_stageButton_1_CDTextRef_, three_stageButton_2_CDTextRef_, four_stageObjectRef_;
};

}  // namespace bs
