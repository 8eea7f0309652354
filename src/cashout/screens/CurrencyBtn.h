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

// One withdrawal order in a wallet's list: the amount and request button while the order waits
// in stage Zero (a collapsed row), then the stage's progress, ad counter and countdown once it
// has been requested (an expanded row). While the order is in stage One or Two the row checks it
// every frame, so it advances or expires while the list is open.
//
// Stable names in the template: the request button "RequestButton", the stage Three speed-up
// buttons "SpeedUpButton1" and "SpeedUpButton2".
class CurrencyBtn : public OrderRow {
 public:
  static constexpr std::string_view kTemplate = "Prefabs/PP_AM/CurrencyBtn";

  CurrencyBtn();

  Image* languageImage1 = nullptr;
  Image* languageImage2 = nullptr;
  // The wallet's name on the first header, which carries no words.
  Text* languageText1 = nullptr;
  Text* zero_stageRdmItemValueText = nullptr;
  Text* one_stageRdmItemValueText = nullptr;
  Node* oneStagePanel = nullptr;
  Node* twoStagePanel = nullptr;
  Node* fourStagePanel = nullptr;
  Node* oneAndTwoStageTopPanel = nullptr;
  Node* threeStagePanel = nullptr;
  Node* threeStageTopPanel = nullptr;
  Text* threeStageRdmItemValueText = nullptr;

  // Keeps the record, sizes the row for its stage and shows that stage's blocks. A stage outside
  // 0..4 leaves the blocks as the template has them.
  void Init(const CashOutItemInfo& data);
  void InitZero_stage() override;
  void InitOne_stage() override;
  void InitTwo_stage() override;
  void InitThree_stage() override;
  void InitFour_stage() override;
  // Time left in stage One or Two.
  void UpdateCountdownText();

  // "HHhMMmSSs", each field at least two digits; below 0 reads as 0.
  static std::string FormatTime(std::int64_t seconds);
  // The amount as rows show it: "$" and the display text, bitcoin with 8 decimals and no symbol.
  static std::string AmountText(std::string_view currencyName, double amount);

 protected:
  void Update() override;

 private:
  void ShowStagePanels(bool one, bool two, bool four, bool oneAndTwoTop, bool three, bool threeTop);
};

}  // namespace bs
