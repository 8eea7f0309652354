#pragma once

#include <string>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class Properties;
class Text;

// The PayPal waiting screen ("PP_AM/TimeLeftView" on "NormalLayer"), shown instead of the PayPal
// wallet while the newbie waiting period runs or no withdrawal address is stored: the balance,
// the time left (stopping at "00h00m00s") and the way to the address form.
//
// No arguments. Stable names: "FillInAccountButton", "TimeLeftCloseButton", "TimeLeftText".
class TimeLeftView : public UIBaseView {
 public:
  static constexpr double kPopSeconds = 0.5;
  static constexpr float kPopFrom = 0.5f;

  std::string currencyName{"PayPal"};
  Node* bg = nullptr;
  Button* closeButton = nullptr;
  Button* fillInAccountButton = nullptr;
  Text* timeLeftText = nullptr;
  Text* cashAmountText = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  void UpdateTimeLeftText();

  // Template properties: "bg", "closeButton", "fillInAccountButton", "timeLeftText",
  // "cashAmountText" (node paths from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  NodeRef bgRef_, closeRef_, fillRef_, timeRef_, cashRef_;
  Vec3Tween pop_;
};

}  // namespace bs
