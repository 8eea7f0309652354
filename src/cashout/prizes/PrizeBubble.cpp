#include "cashout/prizes/PrizeBubble.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/prizes/BubbleOfPuzzles.h"
#include "game/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Random.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(PrizeBubble)

namespace {

// The push a new bubble gets: a force of up to 5 N for one physics step on a body of 1 kg. The
// body has no collider yet, hence no mass of its own, so the push is handed over as the speed it
// gives.
constexpr float kPushForce = 5;
constexpr float kPushMass = 1;
// Rebound speed per unit of distance from the contact point to the centre.
constexpr float kReboundMin = 0.2f;
constexpr float kReboundMax = 0.3f;

constexpr double kShakeTime = 0.2;
constexpr float kShakeStrength = 0.1f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

// Offsets of a shake: `vibrato` a second (at least two), each in a direction up to `randomness`
// degrees off the opposite of the one before, at full strength; the last one back at rest.
std::vector<Vec2> ShakeOffsets(Random& random) {
  const int count = std::max(2, static_cast<int>(kShakeVibrato * kShakeTime));
  std::vector<Vec2> offsets;
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < count - 1; ++i) {
    if (i > 0) angle = angle - 180 + random.Range(-kShakeRandomness, kShakeRandomness);
    const float radians = angle * std::numbers::pi_v<float> / 180;
    offsets.push_back(Vec2{std::cos(radians), std::sin(radians)} * kShakeStrength);
  }
  offsets.push_back({});
  return offsets;
}

BubbleOfPuzzles* EnclosingArea(const Node* node) {
  for (Node* up = node ? node->parent() : nullptr; up; up = up->parent())
    if (BubbleOfPuzzles* area = up->GetComponent<BubbleOfPuzzles>()) return area;
  return nullptr;
}

}  // namespace

void PrizeBubble::Configure(Properties& p) {
  p.Get("getButton", getButtonRef_);
  p.Get("logo", logoRef_);
}

void PrizeBubble::Awake() {
  if (Node* n = getButtonRef_.Get()) getButton = n->GetComponent<Button>();
  if (Node* n = logoRef_.Get()) logo = n->GetComponent<Image>();
  if (getButton) getButton->onClick.AddListener([this] { Pop(); }, Life());

  BodyDef def;
  def.position = node()->localPosition().xy();
  def.gravityScale = 0;
  def.fixedRotation = true;
  Physics& physics = world()->physics();
  rig = physics.CreateBody(Life(), def);
  physics.OnContactBeginAt(rig, [this](Physics::Body, Vec2 point) { OnCollision(point); });
  circleCollider2D.radius = std::min(node()->size().x, node()->size().y) / 2;

  node()->SetLocalScale(0.0f);
  scaleTween_ = DoScale(node(), 1.0f, kGrowTime);
  scaleTween_->OnComplete([this] {
    if (circleCollider2D.enabled) return;
    ShapeDef shape;
    shape.friction = 0;
    shape.category = kPhysicsCategory;
    shape.mask = kPhysicsCategory;
    world()->physics().AddCircle(rig, circleCollider2D.radius, shape);
    circleCollider2D.enabled = true;
  });
}

void PrizeBubble::Init(int bIndex, int pIndex) {
  bubbleIndex = bIndex;
  prizeIndex = pIndex;
  const auto* data = cashout::DataManager::Instance();
  if (logo && data && pIndex >= 0 && pIndex < static_cast<int>(data->PrizesBubbleImgs().size())) {
    logo->sprite = data->PrizesBubbleImgs()[static_cast<size_t>(pIndex)];
    logo->SetNativeSize();
  }
  Physics& physics = world()->physics();
  physics.SetTransform(rig, node()->localPosition().xy(), 0);
  const float push =
      kPushForce / kPushMass * static_cast<float>(physics.fixedStep()) * physics.pixelsPerMeter();
  physics.SetLinearVelocity(rig, GameManager::Rng().InsideUnitCircle() * push);
}

Vec2 PrizeBubble::BodyPosition() const { return world()->physics().Position(rig); }

void PrizeBubble::Update() {
  // Update runs before the physics step, so the picture trails its body by one frame.
  const Vec2 p = world()->physics().Position(rig);
  const Vec3 local = node()->localPosition();
  node()->SetLocalPosition({p.x, p.y, local.z});
}

void PrizeBubble::OnCollision(Vec2 point) {
  // A bubble on its way out keeps shrinking: a shake would stop the pop and lose its reward.
  if (popping_) return;
  Physics& physics = world()->physics();
  const float factor = GameManager::Rng().Range(kReboundMin, kReboundMax);
  physics.SetLinearVelocity(rig, (physics.Position(rig) - point) * factor);
  Shake();
}

void PrizeBubble::KillScaleTweens() {
  if (scaleTween_) scaleTween_->Kill();
  scaleTween_.reset();
}

void PrizeBubble::Shake() {
  KillScaleTweens();
  node()->SetLocalScale(1.0f);
  const std::vector<Vec2> offsets = ShakeOffsets(GameManager::Rng());
  auto progress = std::make_shared<float>(0.0f);
  Node* n = node();
  auto tween = world()->tweens().To<float>(
      Life(), [progress] { return *progress; },
      [progress, offsets, n](float t) {
        *progress = t;
        const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(offsets.size());
        const size_t step = std::min(offsets.size() - 1, static_cast<size_t>(along));
        const Vec2 from = step == 0 ? Vec2{} : offsets[step - 1];
        const Vec2 to = offsets[step];
        const float u = std::min(1.0f, along - static_cast<float>(step));
        const Vec2 offset = from + (to - from) * u;
        n->SetLocalScale(Vec3{1 + offset.x, 1 + offset.y, 1});
      },
      1.0f, kShakeTime);
  scaleTween_ = tween;
}

void PrizeBubble::Pop() {
  if (popping_) return;
  popping_ = true;
  if (getButton) getButton->interactable = false;
  KillScaleTweens();
  scaleTween_ = DoScale(node(), 0.0f, kPopTime);
  scaleTween_->OnComplete([this] {
    if (CashOutManager* manager = CashOutManager::Instance())
      manager->GetAwardOfPrizeBubble(prizeIndex);
    if (BubbleOfPuzzles* area = EnclosingArea(node())) area->ClickBubble(*this);
    node()->Destroy();
  });
}

}  // namespace bs
