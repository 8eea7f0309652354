#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scheduler.h"

namespace bs {

class CanvasGroup;
class MessageEntity;
class Properties;
class Text;

// The winner ticker under the game screen's top band ("Marquee", its line "MarqueeText"): one
// invented withdrawal of another player after another scrolls across a dark strip, while the
// reward layer is open.
class MarqueeView : public Component {
 public:
  static constexpr float kTextStartX = 2000;
  static constexpr float kTextEndX = -2000;
  static constexpr double kFadeSeconds = 0.5;
  static constexpr double kScrollSeconds = 25;

  std::string currencyName{"PayPal"};
  Text* slideText = nullptr;
  Node* slideImg = nullptr;

  // Shows the marquee while the reward layer is open, hides it otherwise.
  void IsCashOutBool(const MessageEntity* msgEntity);
  // Shows the next announcement and scrolls it across; the one after follows 1 to 3.5 s after
  // it has left.
  void Slideshow();
  virtual void AddListener();
  virtual void RemoveListener();

  // Template properties: "slideText", "slideImg" (node paths from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ScheduleSlideshow();
  CanvasGroup* StripGroup() const;

  NodeRef textRef_, imgRef_;
  Scheduler::Handle next_;
  // The announcements draw from their own numbers, seeded from the start time, so the ticker
  // never shifts the game's own draws (wheel, rewards) of a seeded run.
  Random random_;
};

}  // namespace bs
