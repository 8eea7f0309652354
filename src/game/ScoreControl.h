#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Scheduler.h"

namespace bs {

class Image;
class Money_TextTargetAnim;
class Properties;
class Text;

// Owns the three central amounts (balance, value of one swipe, income per second), credits the
// income every second, pays prices, pulses the red background and runs the stand-by countdown.
class ScoreControl : public Component {
 public:
  static constexpr float kStandByTime = 20.0f;
  // How long the red pulse of a swipe takes to fade out.
  static constexpr double kPulseSeconds = 2.0;
  // With reduced motion, a swipe whose pulse would be at least this strong (two swipes a second
  // or faster) shows the fast-streak badge instead.
  static constexpr float kFastStreakFade = 0.2f;
  // The largest scale of the digit row while it shows the scientific form.
  static constexpr float kScientificScale = 1.6f;

  // Restores the amounts, fills the labels and the digit row, starts the income timer.
  void Init();

  const std::string& ScoreNum() const { return scoreNum; }
  void ScoreNum(std::string value);
  const std::string& TapMoney() const { return tapMoney; }
  void TapMoney(std::string value);
  const std::string& IncreasePerSecond() const { return increasePerSecond; }
  void IncreasePerSecond(std::string value);
  const std::string& TemporaryAdd() const { return temporaryAdd; }
  bool IsFlashTwice() const { return isFlashTwice; }
  bool IsStandByTime() const { return isStandByTime; }
  float StandByTime() const { return _standByTime; }

  // One second of income (the income timer's call); AddScoreSecond is the same.
  void AddMoneySecond();
  void AddScoreSecond() { AddMoneySecond(); }
  // One swipe: the tap value, twice while the double boost runs.
  void AddScoreTap();
  // balance = balance + num (type 1) or balance - num (type -1).
  void SetScoreNum(std::string_view num, int type);
  // Pays a price the balance covers; otherwise false (and the balance emptied if cleanAll).
  bool DeductMoney(std::string_view _money, bool cleanAll);
  // Shows the swipe-rate income next to the credited one; it is never credited.
  void AddTemporaryIncreasePerSecond(std::string_view _num);
  // Red flash of the background with alpha _fade, fading out over 2 s; with reduced motion the
  // still fast-streak badge instead.
  void SetBGColor(float _fade);
  void OpenFlashTwice();
  void CloseFlashTwice();
  // Arms the stand-by countdown (every banknote press).
  void RestartStandByTime();
  // Shows the integer part of num on the digit row, in scientific form when the player chose it;
  // with reduced motion every cell changes at once.
  void SetTextAnim(std::string_view num);

  // Raised once per arming when 20 s pass without a touch; the idle wheel opens from it.
  Event<> onStandByTimeUp;

  // Template properties, node paths relative to this node: "_tapMoneyText",
  // "_increasePerSecondText" (Text), "_bgMask" (Image), "_textAnimsParent" (the digit row, one
  // Money_TextTargetAnim per child), "_streakBadge" (the fast-streak badge of reduced motion).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  void StandByStep(double dt);
  void ShowTapMoney(std::string_view amount);
  void FadeMaskOut();
  void ShowStreakBadge(float _fade);
  // Redraws the labels and the board in the current display settings.
  void ShowSettings();

  std::string scoreNum = "0";
  std::string tapMoney;
  std::string increasePerSecond;
  std::string temporaryAdd = "0";
  bool isFlashTwice = false;
  bool isStandByTime = false;
  float _standByTime = kStandByTime;

  NodeRef tapMoneyTextNode, increasePerSecondTextNode, bgMaskNode, textAnimsParentNode,
      streakBadgeNode;
  Node* _streakBadge = nullptr;
  Scheduler::Handle streakBadgeHide;
  Text* _tapMoneyText = nullptr;
  Text* _increasePerSecondText = nullptr;
  Image* _bgMask = nullptr;
  FloatTween _colorAnima;  // the running fade of the mask
  Node* _textAnimsParent = nullptr;
  std::vector<Money_TextTargetAnim*> _textAnims;
};

}  // namespace bs
