#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class Image;
class MessageEntity;
class Properties;
class Sequence;
class Text;

// The daily sign-in and online-time rewards ("PP_AM/CashOutSignInView" on "NormalLayer", no
// arguments): seven day tiles (claimed mark, cover of a day that cannot be claimed now), the
// online reward icons along a filled bar, the waiting icon pulsing, and the online button showing
// "Claim" or the time to the next threshold.
//
// Stable names: "SignInClaimButton", "OnlineClaimButton", "OnlineClaimText", "SignInCloseButton".
class CashOutSignInView : public UIBaseView {
 public:
  static constexpr double kPopSeconds = 0.5;
  static constexpr float kPopFrom = 0.5f;
  static constexpr float kPulseScale = 1.2f;
  static constexpr double kPulseHalfSeconds = 0.4;
  // Fill of the online bar: half a segment for the first threshold, a segment for each later one.
  static constexpr float kFillFirst = 0.165f;
  static constexpr float kFillStep = 0.33f;
  static constexpr Color kWaitingTint{1, 1, 1, 1};
  static constexpr Color kGreyTint{0.5f, 0.5f, 0.5f, 1};

  Node* bg = nullptr;
  // Day tiles in day order: child 0 holds the claimed mark at its child 0, child 1 is the cover.
  std::vector<Node*> signInItems;
  // Online reward icons in threshold order.
  std::vector<Node*> onlineItems;
  std::vector<std::shared_ptr<Sequence>> onlineItemsSequence;
  Button* closeBtn = nullptr;
  Button* signInClaimBtn = nullptr;
  Button* onlineClaimBtn = nullptr;
  Text* onlineClaimText = nullptr;
  Image* progress = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  // "DataMessage_ClaimCashOutSignIn": the day just claimed shows its mark and the button goes.
  void ClaimCashOutSignIn(const MessageEntity* msgEntity);
  // "DataMessage_UpdateCashOutOnlineData".
  void UpdateCashOutOnlineData(const MessageEntity* msgEntity);

  void InitAllOnlineItems();
  // True for a reward that is reached and not yet claimed.
  bool UpdateOnlineItem(int index);
  void InitOnlineItemAnim();

  // The time left as the online button writes it: minutes with at least two digits, then
  // seconds with two ("04m05s", "100m00s").
  static std::string FormatOnlineTime(int seconds);

  // Template properties (node paths from this node): "bg", "signInItems" and "onlineItems"
  // (lists), "closeBtn", "signInClaimBtn", "onlineClaimBtn", "onlineClaimText", "progress".
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateOnlineClaimText();
  static Node* ClaimedMark(Node* tile);
  static Node* Cover(Node* tile);

  NodeRef bgRef_, closeRef_, signInClaimRef_, onlineClaimRef_, onlineTextRef_, progressRef_;
  std::vector<NodeRef> signInRefs_, onlineRefs_;
  Vec3Tween pop_;
};

}  // namespace bs
