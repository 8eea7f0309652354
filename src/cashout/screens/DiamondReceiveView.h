#pragma once

#include <string>
#include <string_view>

#include "cashout/core/UIBaseView.h"
#include "cashout/core/WindowDelegate.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"
#include "platform/reward/RewardRecords.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// The reward popup of the Diamond wallet ("Diamond/DiamondReceiveView" on "InfoLayer"): a diamond
// that drops in with its amount spinning under it, under an endlessly turning halo. It has no
// close button and shows no balance. The outcome is reported once: true after the flying effect
// has credited the reward, false when the player declines or the ad fails.
//
// Arguments, in order: std::string currencyName, std::string eventName, WindowDelegate callback.
class DiamondReceiveView : public UIBaseView {
 public:
  static constexpr std::string_view kAdScenes = "DiamondReceiveView";
  static constexpr double kNoThanksDelay = 3.0;
  static constexpr double kHaloTurnSeconds = 3.0;
  static constexpr double kDropSeconds = 0.6;
  static constexpr double kAmountSeconds = 0.4;
  static constexpr float kAmountStartY = 350;
  static constexpr float kAmountEndY = -175;
  static constexpr Vec3 kAdPosAlone{0, 0, 0};
  static constexpr Vec3 kAdPosWithDouble{0, 100, 0};
  static constexpr Vec3 kDoublePos{0, -100, 0};

  std::string currencyName;
  std::string eventName;
  WindowDelegate callback;
  CollectDecision canShowResult;
  double cashAmount = 0;
  Node* halo = nullptr;
  Image* diamondImage = nullptr;
  TweenPtr haloSequence;
  Text* collectAmountText = nullptr;
  Button* getButton = nullptr;
  Button* getAdButton = nullptr;
  Button* getDoubleButton = nullptr;
  Button* noThanksButton = nullptr;
  // The icon flown to the wallet.
  SpritePtr coinSprite;

  void UI_OnEnable(const WindowArgs& obj) override;
  void GetReward(int count);
  void ShowNoThanksBtn();
  // Nothing to localise: the picture carries no text.
  void UpdateLanguage() {}

  // Template properties: "halo", "diamondImage", "collectAmountText", the four buttons by their
  // field names (node paths from this node), "coinSprite" (a sprite path).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Hide();
  void OnAd(std::string_view position, int count);
  void OnNoThanks();
  void PlayDrop();

  Scheduler::Handle noThanksShow_;
  NodeRef haloRef_, diamondRef_, collectRef_, getRef_, adRef_, doubleBtnRef_, noThanksRef_;
};

}  // namespace bs
