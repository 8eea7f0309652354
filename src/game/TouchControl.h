#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventHandlers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Image;
class Properties;

// The reward waiting on the next swipe outside the frenzy.
enum class SwipeType { PP = 0, AM = 1, None = 2 };
// The reward of the next swipe during the frenzy.
enum class FixType { PP = 0, AM = 1, None = 2 };

// Turns presses on the banknote stack into swipes: each credits the tap value, sends a banknote
// flying off the top, drops one in the background, counts combos and streaks, and at set counts
// raises the reward layer's popups. Also runs the automatic swiping of the auto boost.
class TouchControl : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Drag distance (canvas units, upwards) that completes a swipe without waiting for the release.
  static constexpr float kSwipeDistance = 50.0f;
  // Flying banknotes rise to this height before they turn into falling ones.
  static constexpr float kFlightHeight = 2340.0f;

  NodeRef _selcetCard;           // the banknote under the finger
  Image* _cahoutIcon = nullptr;  // coin icon on the stack ("Frame/Image/CashoutIcon")
  Node* _moneyBg = nullptr;      // the stack image ("Frame/Image")
  bool isSelect = false;
  float _lastTouchTime = 0;  // time since the last swipe of the running streak
  bool isTemporaryAdd = false;
  int resolutionX = 0;  // canvas width, read 0.1 s after start-up
  Vec2 onClickPoint{0, 0};
  int probability = 0;  // last draw in 0..9; picks the banknote sprites
  bool isGetNovicesReward = false;
  bool isCraze = false;
  bool isAuto = false;
  int rewardConst = 0;
  int currentClicknNum = 0;
  SwipeType swipeType = SwipeType::None;
  FixType fixType = FixType::None;
  int _comboNum = 0;
  NodeRef _moneyParent;
  NodeRef _moneyPoolParent;
  std::vector<NodeRef> _moneyPoolList;
  NodeRef DownEffectParent;
  std::vector<NodeRef> DownEffectList;

  // Raised on every 20th swipe of a launch: the moment the rating prompt and the banner are asked
  // for.
  Event<> onAskForReview;

  void Init();
  // Press on the stack (data absent for automatic presses).
  void SelfOnClick(const PointerEventData* data);
  // Completes a swipe; data is the release, or absent.
  void SelfCancel(const PointerEventData* data);
  void ShowCraze();
  void CloseCraze();
  // Ten seconds of automatic swiping.
  void OpenAutoAddCard();
  // Upward distance of the pointer since the press, never negative.
  float GetMovePonit() const;
  int GetResolutionX() const { return resolutionX; }
  // Counts a swipe of the launch; decides the reward of the next one.
  void AddCurrentClicks();
  // At the end of a streak: offers the novice rewards that were not collected yet.
  void FreeRewardCheck();
  // The banknote sprite of a draw: 0..4 the first, 5..7 the second, 8..9 the third.
  static int SpriteIndexFor(int probability);

  void OnPointerDown(PointerEventData& e) override { SelfOnClick(&e); }
  void OnPointerUp(PointerEventData& e) override { SelfCancel(&e); }

  // Template properties, node paths relative to this node: "_moneyParent", "_moneyPoolParent",
  // "DownEffectParent".
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  void FrameStep(double dt);
  Routine AutoAddCard(double duration);
  SpritePtr MoneySprite() const;
  Node* TakeMoney();
  void ReturnMoney(Node* money);
  void CreateDownEffect();
  void ReturnDownEffect(Node* effect);
  void ShowCoinIcon(std::string_view key);
  void RefreshNoviceReward();

  bool inited = false;
};

}  // namespace bs
