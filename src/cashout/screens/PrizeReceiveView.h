#pragma once

#include <string>
#include <string_view>

#include "cashout/screens/RewardOfferView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/reward/RewardRecords.h"

namespace bs {

class Button;
class Properties;

// The reward popup of the prize wallet ("iPhone12/PrizeReceiveView" on "InfoLayer"). It shows no
// amounts. Its opening animation ends by calling AnimEvent; until then the take and ad buttons
// ignore presses. The outcome is reported once: true after the flying effect has credited the
// reward, false when the player declines or the ad fails.
//
// Arguments, in order: std::string currencyName, std::string eventName, WindowDelegate callback.
class PrizeReceiveView : public RewardOfferView {
 public:
  static constexpr std::string_view kAdScenes = "PrizeReceiveView";
  static constexpr double kOpenSeconds = 0.5;
  static constexpr float kOpenFromScale = 0.3f;
  static constexpr Vec3 kAdPosAlone{0, -685, 0};
  static constexpr Vec3 kAdPosWithDouble{0, -585, 0};
  static constexpr Vec3 kDoublePos{0, -785, 0};

  PrizeReceiveView() : RewardOfferView(kAdScenes) {}

  bool isCanClick = false;
  // The icon flown to the wallet.
  SpritePtr coinSprite;

  void UI_OnEnable(const WindowArgs& obj) override;
  void GetReward(int count) override;
  // The end of the opening animation: the take buttons answer from now on.
  void AnimEvent();

  // Template properties: "particle", "panel" (the node the opening animation scales in), the four
  // buttons by their field names (node paths from this node), "coinSprite" (a sprite path).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnGet();
  void PlayOpening();

  NodeRef panelRef_;
};

}  // namespace bs
