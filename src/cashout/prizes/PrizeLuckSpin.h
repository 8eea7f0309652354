#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// The prize wheel: eight segments, segment k under the pointer when the wheel stands at 45 x k
// degrees. The day's first spin is free, every further one costs a rewarded ad (the ad mark on
// the button says so). A spin lands inside a segment drawn uniformly, after several full turns,
// and opens that segment's reward; the screen takes no input meanwhile.
class PrizeLuckSpin : public Component {
 public:
  static constexpr int kSegments = 8;
  static constexpr double kSpinTime = 2;
  // Whole turns on top of the landing angle.
  static constexpr float kSpinTurns = 1800;

  int awardIndex = 0;
  float interval = 45;
  float endAngle = 0;
  bool isCanSpin = true;
  Node* turntable = nullptr;
  Button* spinBtn = nullptr;
  std::vector<Image*> prizeImages;
  std::vector<Text*> prizeTexts;
  Node* videoIcon = nullptr;

  void Configure(Properties& p);

  void SpinButtonEvent();
  void Spin();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowSegments();
  void ShowVideoIcon();
  // Goes to the nearest enclosing prize screen.
  void SwitchSlide(bool isTrue);

  NodeRef turntableRef_, spinBtnRef_, videoIconRef_;
  std::vector<NodeRef> imageRefs_, textRefs_;
};

}  // namespace bs
