#pragma once

#include <string>
#include <string_view>

#include "cashout/core/DiamondItemInfo.h"
#include "cashout/screens/WidgetPaths.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Image;
class InputField;
class Properties;
class Text;

// One diamond order row of the Diamond screen (template "Diamond/DiamondCashOutItem"): the
// diamonds it costs and the game diamonds it delivers over the game's picture, then by stage the
// account ID field with its redeem button (0), the ads and the countdown of a requested order
// (1), or the activated order (2).
class DiamondCashOutItem : public Component {
 public:
  static constexpr std::string_view kBlack = "Black";
  static constexpr std::string_view kAdsColor = "<color=#FF7B00>";

  DiamondCashOutItem();

  DiamondItemInfo diamondItemInfo;
  Image* rewardBg = nullptr;
  Text* diamondText = nullptr;
  Image* cashOutImage = nullptr;
  Text* cashOutText = nullptr;
  // Its child 0 holds the button's label.
  Image* redeemBtnImage = nullptr;
  Node* zero_stageObject = nullptr;
  InputField* inputField = nullptr;
  Text* enterText1 = nullptr;
  Text* enterText2 = nullptr;
  Button* redeemBtn = nullptr;
  Node* one_stageObject = nullptr;
  Image* progressbar = nullptr;
  Text* videoTipsText = nullptr;
  Text* videoCountText = nullptr;
  Text* countdownText = nullptr;
  Node* two_stageObject = nullptr;

  // Shows the order `info` in the group's text colour ("Black", anything else white).
  void Init(const DiamondItemInfo& info, std::string_view textColor);
  void InitZero_stage();
  void InitOne_stage();
  void InitTwo_stage();
  // Two decimals with a "," before every group of three integer digits: 1000 -> "1,000.00".
  static std::string DoubleToStringAddComma(double num);

  // Template properties: every field above but diamondItemInfo, by its name (node paths from
  // this node).
  void Configure(Properties& p) { widgets_.Configure(p); }

 protected:
  void Awake() override;
  // While the order waits in stage 1: its countdown, then its stage check.
  void Update() override;

 private:
  // Resolves the parts and hooks the redeem button once: Init can come before the row is awake.
  void Bind();
  void Redeem();
  void ShowOnly(const Node* block);
  void UpdateCountdownText();

  bool bound_ = false;
  WidgetPaths widgets_;
};

}  // namespace bs
