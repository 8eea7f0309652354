#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace bs {

class Button;
class Properties;
class Text;

// What the two timed boosts share: an entrance button opens a small popup, its get button asks
// for a rewarded video, and once the video pays out (and the reward layer's "BuffAM" popup, when
// that layer is open) the boost runs with a countdown while the entrance stays inert.
class BoostView : public Component {
 public:
  Button* _entrance = nullptr;
  Button* GetBtn = nullptr;
  Button* CloseBtn = nullptr;
  NodeRef _view;
  // Remaining seconds shown by the countdown.
  int _time = 0;
  // The countdown label; its parent is the countdown widget, hidden while no boost runs.
  Text* _countDownText = nullptr;

  // Wires the three buttons and hides the countdown widget.
  void Init();
  virtual void ShowView();
  void CloseView();
  // One second of the running boost.
  void CountDown();
  bool IsRunning() const { return running; }

  // "60S", "09S": the seconds left-padded with "0" to two characters.
  static std::string CountDownLabel(int seconds);

  // Template properties, node paths: "_entrance", "GetBtn", "CloseBtn" (Button), "_view",
  // "_countDownText" (Text).
  void Configure(Properties& p);

 protected:
  void Awake() override;

  // The seconds a boost lasts, set at every start.
  virtual int BoostSeconds() const = 0;
  // The day mission this boost counts towards.
  virtual int DayMission() const = 0;
  // Whether the countdown, at its tick with `_time` left, is over.
  virtual bool CountDownOver() const = 0;
  // The boost's own effect on and off.
  virtual void TurnOn() = 0;
  virtual void TurnOff() = 0;

  // The get button: a rewarded video; a paid-out one starts the boost.
  void RequestAd();
  // After the video: the day mission, then the reward popup when the layer is open, then the
  // boost whether that reward is taken, declined or not offered at all.
  void StartStep();
  // The entrance opens the popup again.
  void ListenEntrance();

 private:
  void StartBoost();
  void EndBoost();
  Node* CountDownWidget() const;

  NodeRef entranceNode, getNode, closeNode, countDownNode;
  Scheduler::Handle countDownTimer;
  bool running = false;
};

}  // namespace bs
