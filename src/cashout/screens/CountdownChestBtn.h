#pragma once

#include <memory>

#include "cashout/core/CountdownChestTarget.h"
#include "cashout/screens/EnterBtnBase.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace bs {

class Button;
class Image;
class Properties;
class Sequence;
class Text;

// The countdown chest of the game screen ("CountdownChest"). The flow controller shows it every
// so many seconds of play and hides it when its offer runs out; while it shows, the ring drains
// and the label counts the seconds left ("17s"), and a press asks the controller for the chest's
// reward. The chest picture wobbles and swells once every couple of seconds to draw the eye.
class CountdownChestBtn : public EnterBtnBase, public CountdownChestTarget {
 public:
  static constexpr float kWobbleDegrees = 5;
  static constexpr double kWobbleStepSeconds = 0.1;
  static constexpr int kWobbleSwings = 10;
  static constexpr float kSwellFactor = 1.5f;
  static constexpr double kSwellSeconds = 0.5;
  static constexpr double kShrinkSeconds = 0.3;
  static constexpr double kWobblePauseSeconds = 2;

  // The chest picture's resting scale, read when the button is created.
  float scale = 0;
  Button* btn = nullptr;
  Node* chest = nullptr;
  Image* fillImage = nullptr;
  Text* countdownText = nullptr;

  // The base listener; a press on `btn` asks for the chest's reward.
  void AddListener() override;
  void RemoveListener() override;
  // A closed service hides the chest; an open one leaves it to the chest's timer.
  void IsCashOutBool(const MessageEntity* msgEntity) override;

  void Open() override;
  void Close() override;
  bool IsShowing() const override;
  // One pass of the wobble; the next follows kWobblePauseSeconds later while the chest shows.
  void SetAnim();

  // Template properties: "btn", "chest", "fillImage", "countdownText" (node paths from this
  // node).
  void Configure(Properties& p);

 protected:
  // Unlike the other entry buttons it leaves its visibility alone: the controller decides.
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  NodeRef btnRef_, chestRef_, fillRef_, textRef_;
  int clickId_ = 0;
  std::shared_ptr<Sequence> wobble_;
  Scheduler::Handle nextWobble_;
};

}  // namespace bs
