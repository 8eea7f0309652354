#include "cashout/screens/SmallRewards.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "cashout/screens/ScreenSupport.h"
#include "framework/GameContext.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(SmallRewards)

namespace {

// The coins' feel: the push of 200 gives a coin thrown straight up this speed, a little damping
// and a lighter gravity keep the burst on screen until the coins fly off.
constexpr float kFullThrowSpeed = 1800;  // canvas units per second
constexpr float kCoinRadius = 35;
constexpr float kGravityScale = 0.6f;
constexpr float kLinearDamping = 1.5f;

}  // namespace

void SmallRewards::Configure(Properties& p) { ScreenSupport::NodeList(p, "rigs", rigs); }

Vec2 SmallRewards::ShootDirection() {
  Random& random = GameContext::RandomOrFresh();
  for (;;) {
    const Vec2 d = random.InsideUnitCircle();
    if (d.y > 0.3f && std::fabs(d.x) < 0.5f) return d;
  }
}

void SmallRewards::ShootSmallRewards(Vec3 sPos, Vec3 ePos, SpritePtr s, std::function<void()> cb) {
  sprite = std::move(s);
  startPos = sPos;
  targetPos = ePos;
  callback = std::move(cb);
  Shoot();
}

void SmallRewards::Shoot() {
  Physics& physics = world()->physics();
  // Mass such that one step of the push gives kFullThrowSpeed for a unit direction.
  const float radiusMetres = kCoinRadius / physics.pixelsPerMeter();
  const float area = std::numbers::pi_v<float> * radiusMetres * radiusMetres;
  const float mass = kForce * static_cast<float>(physics.fixedStep()) / kFullThrowSpeed;
  ShapeDef shape;
  shape.density = mass / area;
  shape.mask = 0;  // the coins of a burst pass through each other and everything else

  bodies_.clear();
  for (const NodeRef& ref : rigs) {
    Node* coin = ref.Get();
    if (!coin) continue;
    if (Image* image = coin->GetComponent<Image>()) image->sprite = sprite;
    coin->SetLocalPosition(startPos);
    coin->SetActive(true);
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.gravityScale = kGravityScale;
    def.linearDamping = kLinearDamping;
    const Physics::Body body = physics.CreateBody(coin, def);
    physics.AddCircle(body, kCoinRadius, shape);
    const Vec2 direction = ShootDirection();
    physics.ApplyForce(body, {direction.x * kForce, direction.y * kForce});
    bodies_.push_back(body);
  }
  world()->scheduler().Invoke(Life(), kShootSeconds, [this] { Fly(); });
}

void SmallRewards::Fly() {
  Physics& physics = world()->physics();
  // The coins stop where they are and are moved by their tweens from here on.
  for (const Physics::Body body : bodies_) physics.DestroyBody(body);
  bodies_.clear();

  size_t last = rigs.size();
  for (size_t i = 0; i < rigs.size(); ++i)
    if (rigs[i].Get()) last = i;
  if (last == rigs.size()) {
    Arrived();
    return;
  }
  for (size_t i = 0; i <= last; ++i) {
    Node* coin = rigs[i].Get();
    if (!coin) continue;
    auto tween = DoLocalMove(coin, targetPos, kFlySeconds);
    tween->SetEase(Ease::InBack).SetDelay(kFirstFlyDelay + kFlyDelayStep * static_cast<double>(i));
    if (i == last) tween->OnComplete([this] { Arrived(); });
  }
}

void SmallRewards::Arrived() {
  Log::Info("End");
  if (callback) std::exchange(callback, nullptr)();
  node()->Destroy();
}

void SmallRewards::OnDestroy() {
  if (World* w = world())
    for (const Physics::Body body : bodies_) w->physics().DestroyBody(body);
  bodies_.clear();
}

}  // namespace bs
