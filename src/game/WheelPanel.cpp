/*
 * Runs a wheel that slides in, spins to one of eight segments and slides out, then hands the
 * segment's name to WheelRewardView. ShowView readies the wheel, OnClickSpinBtn draws TargetIndex,
 * RollAction turns to it and CloseView makes the hand-over; Decline leaves without one. currIndex
 * remembers where the wheel stopped, and isRolling, once set by a spin, stays set until the next
 * ShowView. Awake has to come before Init, which needs the buttons it finds.
 */
#include "game/WheelPanel.h"

#include "game/GameManager.h"
#include "game/TouchControl.h"
#include "game/UpgradePanelSupport.h"
#include "game/WheelRewardView.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace bs {

BS_REGISTER_COMPONENT(WheelPanel)

namespace {

// The canvas width, the stand-in when the swipe control has not measured the screen yet.
constexpr float kReferenceWidth = 1080;

void SetAngle(Node* node, float z) {
  Vec3 angles = node->localEulerAngles();
  angles.z = z;
  node->SetLocalEulerAngles(angles);
}

}  // namespace

void WheelPanel::Configure(Properties& p) {
  p.Get("_wheel", wheel);
  p.Get("_all", _all);
  p.Get("SpinRoll", spinRoll);
  p.Get("_spinBtn", spinBtnNode);
  p.Get("_closeBtn", closeBtnNode);
}

void WheelPanel::Awake() {
  if (Node* b = spinBtnNode.Get()) _spinBtn = b->GetComponent<Button>();
  if (Node* b = closeBtnNode.Get()) _closeBtn = b->GetComponent<Button>();
}

void WheelPanel::Init() {
  if (!wheel.Get() || !_all.Get() || !spinRoll.Get() || !_spinBtn) {
    Log::Error("WheelPanel: the template lacks the wheel, its roll or the spin button");
    return;
  }
  _spinBtn->onClick.AddListener([this] { OnClickSpinBtn(); }, Life());
  if (_closeBtn) _closeBtn->onClick.AddListener([this] { Decline(); }, Life());
  wheel.Get()->SetActive(false);
}

bool WheelPanel::IsShown() const {
  Node* w = wheel.Get();
  return w && w->activeSelf();
}

float WheelPanel::ResolutionX() const {
  TouchControl* touch = GameManager::instance ? GameManager::instance->TouchControl() : nullptr;
  const int measured = touch ? touch->GetResolutionX() : 0;
  return measured > 0 ? static_cast<float>(measured) : kReferenceWidth;
}

void WheelPanel::KillTweens() {
  for (FloatTween* t : {&slide, &turn})
    if (*t) (*t)->Kill();
}

void WheelPanel::ShowView() {
  Node* w = wheel.Get();
  Node* all = _all.Get();
  Node* roll = spinRoll.Get();
  if (!w || !all || !roll) return;
  KillTweens();
  // currIndex 3 puts the roll at 135 degrees; this also clears away an angle left by an
  // interrupted turn.
  SetAngle(roll, kSegmentDegrees * static_cast<float>(currIndex));
  isRolling = false;
  if (Node* close = closeBtnNode.Get()) close->SetActive(true);
  w->SetActive(true);
  all->SetLocalPosition(2 * ResolutionX(), all->localPosition().y);
  slide = DoLocalMoveX(all, 0, kSlideSeconds);
  slide->SetEase(Ease::OutBack);
  // A whole turn, so the wheel comes to rest on the segment it started from.
  turn = DoRotate(roll, roll->localEulerAngles().z + 360, kSlideSeconds);
  turn->SetEase(Ease::OutBack);
}

void WheelPanel::OnClickSpinBtn() {
  if (isRolling) return;
  UpgradePanelSupport::PlayEffect("click");
  TargetIndex = GameManager::Rng().Range(0, _maxReward);
  RollAction();
}

void WheelPanel::SetTargetIndex() { TargetIndex = GameManager::Rng().Range(0, _maxReward); }

void WheelPanel::RollAction() {
  Node* roll = spinRoll.Get();
  if (!roll) return;
  UpgradePanelSupport::PlayEffect("wheel");
  isRolling = true;
  // A spin runs to its character: there is no leaving it halfway.
  if (Node* close = closeBtnNode.Get()) close->SetActive(false);
  KillTweens();
  // From index 6 to 1 this is -5 x 45 + 2160 = 1935 degrees. The six extra turns outweigh the
  // largest step back between segments, 7 x 45 = 315, so the wheel keeps turning the same way. The
  // sum lands on TargetIndex when the roll stands at currIndex x 45.
  const float by = static_cast<float>(TargetIndex - currIndex) * kSegmentDegrees + kExtraTurns;
  turn = DoRotate(roll, roll->localEulerAngles().z + by, kSpinSeconds);
  turn->SetEase(Ease::OutCubic).OnComplete([this] {
    currIndex = TargetIndex;
    CloseView(nullptr);
  });
}

void WheelPanel::GetReward() { CloseView(nullptr); }

// isRolling also blocks this during the wait and slide after a spin, when the hand-over is already
// on its way.
void WheelPanel::Decline() {
  Node* all = _all.Get();
  if (isRolling || !IsShown() || !all) return;
  UpgradePanelSupport::PlayEffect("click");
  if (Node* close = closeBtnNode.Get()) close->SetActive(false);
  KillTweens();
  slide = DoLocalMoveX(all, -2 * ResolutionX(), kDeclineSeconds);
  slide->SetEase(Ease::InBack).OnComplete([this] {
    if (Node* w = wheel.Get()) w->SetActive(false);
  });
}

void WheelPanel::CloseView(std::function<void()>) {
  Node* all = _all.Get();
  Node* roll = spinRoll.Get();
  if (!all || !roll) return;
  KillTweens();
  all->SetLocalPosition(0, all->localPosition().y);
  // The wheel stands still for kCloseDelay first, which leaves time to see the segment it landed
  // on.
  slide = DoLocalMoveX(all, -2 * ResolutionX(), kSlideSeconds);
  slide->SetEase(Ease::InBack).SetDelay(kCloseDelay);
  slide->OnComplete([this] {
    // TargetIndex is public and may lie outside 0 to 7; the double remainder folds it back: 13 and
    // -3 both give 5.
    if (GameManager::instance && GameManager::instance->WheelRewardView())
      GameManager::instance->WheelRewardView()->ShowView(
          _reward[static_cast<size_t>((TargetIndex % _maxReward + _maxReward) % _maxReward)]);
    if (Node* w = wheel.Get()) w->SetActive(false);
  });
  turn = DoRotate(roll, roll->localEulerAngles().z + 360, kSlideSeconds);
  turn->SetEase(Ease::InBack).SetDelay(kCloseDelay);
}

}  // namespace bs
