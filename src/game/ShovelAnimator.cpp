/*
 * Plays an endless dig, lift and return cycle on its node as a tween sequence, switched on and off
 * through SetBool. Awake stores the rest pose, and both Play and Rest work from it, so Awake has
 * to run before the first switch. The sequence lives in loop, which is killed before a new cycle,
 * on rest and on destruction.
 */
#include "game/ShovelAnimator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(ShovelAnimator)

namespace {

constexpr double kDigSeconds = 0.35;
constexpr double kLiftSeconds = 0.45;
constexpr double kBackSeconds = 0.3;
constexpr float kDigAngle = 28;
constexpr float kTossAngle = -32;
constexpr Vec3 kLiftOffset{30, 60, 0};

}  // namespace

void ShovelAnimator::Configure(Properties& p) { p.Get("digOffset", digOffset); }

void ShovelAnimator::Awake() {
  restPosition = node()->localPosition();
  restAngle = node()->localEulerAngles().z;
  if (Node* scoop = node()->Find("Scoop")) scoop->SetActive(false);
}

void ShovelAnimator::OnDestroy() {
  if (loop) loop->Kill();
}

void ShovelAnimator::SetBool(std::string_view name, bool value) {
  // A repeated value stops here, so setting true again does not restart a running cycle from the
  // dig.
  if (name != kIsPlay || value == isPlay) return;
  isPlay = value;
  if (isPlay) {
    Play();
  } else {
    Rest();
  }
}

bool ShovelAnimator::GetBool(std::string_view name) const { return name == kIsPlay && isPlay; }

void ShovelAnimator::Play() {
  Node* shovel = node();
  if (loop) loop->Kill();
  // The callbacks hold a NodeRef and look the scoop up on each run, so a scoop destroyed mid-cycle
  // is skipped.
  NodeRef scoopRef(shovel->Find("Scoop"));
  auto showScoop = [scoopRef](bool on) {
    return [scoopRef, on] {
      if (Node* scoop = scoopRef.Get()) scoop->SetActive(on);
    };
  };
  // Append starts the move after the previous step and Join runs the turn beside it. The lambda
  // reads loop when called, so the sequence must be created before the first step.
  auto step = [&](Vec3 to, float angle, double seconds, Ease ease) {
    auto move = DoLocalMove(shovel, to, seconds);
    move->SetEase(ease);
    auto turn = DoRotate(shovel, angle, seconds);
    turn->SetEase(ease);
    loop->Append(move).Join(turn);
  };
  loop = world()->tweens().CreateSequence(Life());
  step(restPosition + digOffset, restAngle + kDigAngle, kDigSeconds, Ease::InQuad);
  loop->AppendCallback(showScoop(true));
  step(restPosition + kLiftOffset, restAngle + kTossAngle, kLiftSeconds, Ease::OutQuad);
  loop->AppendCallback(showScoop(false));
  step(restPosition, restAngle, kBackSeconds, Ease::InOutQuad);
  // One round takes 0.35 + 0.45 + 0.3 = 1.1 s and ends at the rest pose, so the next begins
  // without a jump.
  loop->SetLoops(-1);
}

void ShovelAnimator::Rest() {
  if (loop) loop->Kill();
  loop.reset();
  Node* shovel = node();
  shovel->SetLocalPosition(restPosition);
  Vec3 angles = shovel->localEulerAngles();
  angles.z = restAngle;
  shovel->SetLocalEulerAngles(angles);
  if (Node* scoop = shovel->Find("Scoop")) scoop->SetActive(false);
}

}  // namespace bs
