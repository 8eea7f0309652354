#pragma once

#include <string>
#include <vector>

#include "cashout/core/UIBaseView.h"
#include "cashout/core/WindowDelegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Image;
class MessageEntity;
class Properties;

// The flying-icons effect ("FlyAwardView" on "TipLayer"): a copy of the wallet button appears at
// the wallet's place and a handful of reward icons burst out from the centre and fly into it.
// When the last icon lands the view reports true (the opener then credits the reward, so the copy
// shows the new balance) and closes one frame later.
//
// Arguments, in order: std::string currencyName, Vec3 targetPos (the wallet's position, local to
// this view), SpritePtr sprite (the icon), WindowDelegate callback.
class FlyAwardView : public UIBaseView {
 public:
  static constexpr float kBurstRadius = 500;
  static constexpr double kBurstSeconds = 0.15;
  static constexpr double kFlySeconds = 0.2;
  static constexpr double kFirstFlyDelay = 0.2;
  static constexpr double kFlyDelayStep = 0.05;

  std::string currencyName;
  Vec3 targetPos;
  SpritePtr sprite;
  WindowDelegate callback;
  // Copies of the wallet buttons: PayPal, Amazon, Diamond, iPhone12, BTC. A copy's first child
  // holds its balance text.
  std::vector<NodeRef> wallet;
  std::vector<Image*> icons;

  void UI_OnEnable(const WindowArgs& obj) override;
  // Bursts the icons and flies them to targetPos.
  void Fly();
  // Hides the view on the next frame.
  void LaterClose();
  void RefreshWalletAmount(const MessageEntity* msgEntity);

  // Template properties: "wallet" (five node paths, in the order above), "icons" (node paths of
  // Images).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void IconBurstDone(Image* icon);
  void IconArrived(Image* icon);

  std::vector<NodeRef> iconNodes_;
  int burstsDone_ = 0;
  int arrived_ = 0;
  bool reported_ = false;
};

}  // namespace bs
