#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class Properties;

// The idle wheel: after 20 seconds without a touch it slides in; one spin picks one of eight
// characters, whose speech bubble then rewards or threatens the player. The component sits on an
// always-active holder; its "Wheel" child is the part that shows and hides.
class WheelPanel : public Component {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/WheelPanel";
  static constexpr int _maxReward = 8;
  static constexpr float kSegmentDegrees = 45;
  static constexpr double kSlideSeconds = 2.0;
  static constexpr double kSpinSeconds = 3.5;
  static constexpr double kCloseDelay = 1.0;
  static constexpr double kDeclineSeconds = 0.6;
  static constexpr float kExtraTurns = 2160;

  // The eight segments, in wheel order.
  static constexpr std::array<std::string_view, _maxReward> _reward = {
      "secretary", "robber", "blackmail", "judge", "grandfather", "robber", "blackmail", "judge"};

  // Wires the spin button and hides the wheel.
  void Init();
  // Slides the wheel in (the stand-by countdown's call).
  void ShowView();
  void OnClickSpinBtn();
  void RollAction();
  // Slides the wheel out and hands over to the character of TargetIndex. _del is not used.
  void CloseView(std::function<void()> _del);
  // Closes the wheel as after a spin, with the current TargetIndex.
  void GetReward();
  // The player's no: the wheel slides out unspun and no character comes, so nothing is won or
  // charged. Ignored once a spin runs (its close button is hidden then).
  void Decline();
  // Draws a new target without spinning.
  void SetTargetIndex();

  int TargetIndex = 5;
  int currIndex = 0;
  bool IsRolling() const { return isRolling; }
  bool IsShown() const;
  Node* SpinRoll() const { return spinRoll.Get(); }
  Node* All() const { return _all.Get(); }

  // Template properties, node paths from this node: "_wheel" (the part that shows and hides),
  // "_all" (slid in and out), "SpinRoll" (the rotating wheel), "_spinBtn", "_closeBtn".
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  float ResolutionX() const;
  void KillTweens();

  bool isRolling = false;
  NodeRef wheel, _all, spinRoll, spinBtnNode, closeBtnNode;
  Button* _spinBtn = nullptr;
  Button* _closeBtn = nullptr;
  FloatTween slide, turn;
};

}  // namespace bs
