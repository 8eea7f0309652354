/*
 * Counts swipes towards a frenzy and times the frenzy itself. AddSchedule raises and stores the
 * count, redraws the bar and at the goal calls ShowCraze, which switches the touch and heating
 * controls over and drains the bar. FrameStep then runs the time down until CloseCraze ends the
 * frenzy and resets the count. isShowCraze separates the two phases: swipes count only while it is
 * false, time runs only while it is true.
 */
#include "game/FixControl.h"

#include <string>

#include "framework/MessageCenter.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/HeatingModeControl.h"
#include "game/PlayerInfo.h"
#include "game/TouchControl.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(FixControl)

void FixControl::Configure(Properties& p) {
  p.Get("_bar", barNode);
  p.Get("ScheduleConst", ScheduleConst);
  p.Get("CrazeTime", CrazeTime);
}

void FixControl::Awake() {
  if (Node* bar = barNode.Get()) _bar = bar->GetComponent<Image>();
  world()->scheduler().OnUpdate(Life(), [this](double dt) { FrameStep(dt); });
}

void FixControl::OnDestroy() {
  // Only a listener that Init added is removed, named by the same object and method pair.
  if (listening)
    MessageCenter::RemoveMsgListener(kIsCashOutBoolMessage, {this, &FixControl::IsCashOutBool});
}

namespace {

// Stays well below the int limit of 2147483647, so there is room to go on counting from any
// accepted value.
constexpr int kMaxStoredSchedule = 1'000'000'000;

}  // namespace

void FixControl::CurrentSchedule(int value) {
  currentSchedule = value;
  if (GameManager::instance && GameManager::instance->PlayerInfo())
    GameManager::instance->PlayerInfo()->LocalCurrentSchedule(value);
}

void FixControl::Init() {
  if (GameManager::instance && GameManager::instance->PlayerInfo()) {
    int restored = GameManager::instance->PlayerInfo()->LocalCurrentSchedule();
    // A count at or above the goal starts a frenzy; one below 0 or past any count the game
    // could reach is a bad stored value (and would overflow at the next swipe).
    if (restored < 0 || restored > kMaxStoredSchedule) {
      Log::Warning(FormatIndexed(
          "FixControl: stored {0} = {1} is not a swipe count from 0 to {2}; it starts again at 0",
          {PlayerInfo::kLocalCurrentSchedule, std::to_string(restored),
           std::to_string(kMaxStoredSchedule)}));
      restored = 0;
    }
    CurrentSchedule(restored);
  }
  ShowFill();
  // A second Init must not register the listener twice.
  if (!listening) {
    MessageCenter::AddMsgListener(kIsCashOutBoolMessage, {this, &FixControl::IsCashOutBool});
    listening = true;
  }
  // The flag may have changed before the listener existed, so it is read once directly; the
  // message argument is unused.
  IsCashOutBool(nullptr);
}

void FixControl::IsCashOutBool(const MessageEntity*) {
  if (Node* widget = BarWidget()) widget->SetActive(DataManager::Instance().CashOutBool);
}

void FixControl::AddSchedule() {
  if (isShowCraze || !DataManager::Instance().CashOutBool) return;
  CurrentSchedule(currentSchedule + 1);
  ShowFill();
  // A count restored at or above the goal (a launch that ended in a frenzy) starts one now.
  if (currentSchedule >= ScheduleConst) ShowCraze();
}

void FixControl::ShowCraze() {
  isShowCraze = true;
  GameManager* game = GameManager::instance;
  if (game && game->TouchControl()) game->TouchControl()->ShowCraze();
  if (game && game->HeatingModeControl()) game->HeatingModeControl()->ShowHeatingMode();
  if (_bar) {
    // A tween still running would compete with the new one over the fill amount.
    if (drain) drain->Kill();
    drain = DoFillAmount(_bar, 0.0f, kCrazeSeconds);
    drain->SetEase(Ease::Linear);
  }
}

void FixControl::CloseCraze() {
  isShowCraze = false;
  CurrentSchedule(0);
  // Stopped before the fill is set to 0, or a later tween step could overwrite it.
  if (drain) drain->Kill();
  drain.reset();
  if (_bar) _bar->SetFillAmount(0);
  GameManager* game = GameManager::instance;
  if (game && game->TouchControl()) game->TouchControl()->CloseCraze();
  if (game && game->HeatingModeControl()) game->HeatingModeControl()->CloseHeatingMode();
  CrazeTime = kCrazeSeconds;
}

void FixControl::FrameStep(double dt) {
  if (!isShowCraze) return;
  CrazeTime -= static_cast<float>(dt);
  // This timer, not the bar's tween, ends the frenzy, so it also ends when there is no bar.
  if (CrazeTime <= 0) CloseCraze();
}

void FixControl::ShowFill() {
  // 15 of 60 fills 0.25; the casts keep integer division from giving 0, and the test avoids a
  // division by 0.
  if (_bar && ScheduleConst > 0)
    _bar->SetFillAmount(static_cast<float>(currentSchedule) / static_cast<float>(ScheduleConst));
}

Node* FixControl::BarWidget() const {
  Node* bar = _bar ? _bar->node() : nullptr;
  Node* parent = bar ? bar->parent() : nullptr;
  return parent ? parent->parent() : nullptr;
}

}  // namespace bs
