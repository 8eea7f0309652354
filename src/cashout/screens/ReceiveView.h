#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cashout/screens/RewardOfferView.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// The reward popup of PayPal, Amazon and BTC ("PP_AM/ReceiveView" on "InfoLayer"). It asks the
// cash-reward service how the reward of an event may be handed over and offers exactly that: a
// take button, an ad button, an ad button plus a doubling ad button, or nothing at all (the
// reward is taken at once without showing the popup). Taking the reward flies coins to the wallet,
// then collects the decision once (twice for the doubling button) and reports true; declining,
// closing, a skipped ad or no ad report false. A decision that may not show reports nothing.
//
// Arguments, in order: std::string currencyName, std::string eventName, WindowDelegate callback.
// Buttons (names unique in the window): "getButton", "getAdButton", "getDoubleButton",
// "closeButton", "noThanksButton".
class ReceiveView : public RewardOfferView {
 public:
  static constexpr std::string_view kAdScenes = "ReceiveView";
  static constexpr double kPopSeconds = 0.3;
  static constexpr Vec3 kAdPosAlone{0, -360, 0};
  static constexpr Vec3 kAdPosWithDouble{0, -300, 0};
  static constexpr Vec3 kDoublePos{0, -420, 0};

  ReceiveView() : RewardOfferView(kAdScenes) {}

  double cashAmount = 0;
  Image* bg = nullptr;
  Image* logo = nullptr;
  // The wallet's word on the logo, which carries none.
  Text* logoText = nullptr;
  Image* video1 = nullptr;
  Image* video2 = nullptr;
  Image* doubleImage = nullptr;
  Text* cashAmountText = nullptr;
  Text* collectAmountText = nullptr;
  Text* targetText = nullptr;
  Text* targetProgressBarText = nullptr;
  Image* targetProgressBar = nullptr;
  Button* closeButton = nullptr;
  // Labels of the take buttons.
  std::vector<Text*> getTexts;

  void UI_OnEnable(const WindowArgs& obj) override;
  // Flies the currency's coins to its wallet, then collects the decision `count` times and
  // reports true.
  void GetReward(int count) override;
  // Currency artwork and take-button labels in the current language.
  void UpdateLanguage();

  // The amount the offer is measured against: the first order of the currency still in stage
  // Zero, else (none, or not above 0) the currency's last order.
  static double TargetAmount(std::string_view currency);

  // Template properties: "particle", "bg", "logo", "video1", "video2", "doubleImage",
  // "cashAmountText", "collectAmountText", "targetText", "targetProgressBarText",
  // "targetProgressBar", the five buttons by their field names, and "getTexts" (node paths from
  // this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnGet();
  void OnClose();
  void UpdateTexts();

  NodeRef bgRef_, logoRef_, logoTextRef_, video1Ref_, video2Ref_, doubleRef_, cashRef_, collectRef_,
      targetRef_, targetBarTextRef_, targetBarRef_, closeRef_;
  std::vector<NodeRef> getTextRefs_;
};

}  // namespace bs
