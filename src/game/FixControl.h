#pragma once

#include "framework/MessageEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Image;
class Properties;

// The frenzy schedule: manual swipes fill a bar while the reward layer is open; a full bar starts
// a frenzy in which every swipe pays a small reward and the screen turns to the heating look.
// The count survives restarts; a frenzy does not.
class FixControl : public Component {
 public:
  static constexpr const char* kIsCashOutBoolMessage = "DataMessage_IsCahsOutBool";
  static constexpr float kCrazeSeconds = 6.0f;

  // Swipes needed for a frenzy.
  int ScheduleConst = 60;
  // Remaining frenzy time; back to six seconds after every frenzy.
  float CrazeTime = kCrazeSeconds;
  bool isShowCraze = false;
  // The progress bar; its grandparent is the whole bar widget.
  Image* _bar = nullptr;

  // Swipes counted towards the next frenzy; the setter stores it at once.
  int CurrentSchedule() const { return currentSchedule; }
  void CurrentSchedule(int value);

  // Last step of the game's start-up: restores the count and follows the reward layer's flag.
  void Init();
  // One manual swipe.
  void AddSchedule();
  void ShowCraze();
  void CloseCraze();
  // The reward layer opened or closed: the bar shows only while it is open.
  void IsCashOutBool(const MessageEntity* p);

  // Template properties: "_bar" (node path of the fill image), "ScheduleConst", "CrazeTime".
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FrameStep(double dt);
  void ShowFill();
  Node* BarWidget() const;

  int currentSchedule = 0;
  NodeRef barNode;
  FloatTween drain;
  bool listening = false;
};

}  // namespace bs
