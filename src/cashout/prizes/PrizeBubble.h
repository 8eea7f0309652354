#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Tween.h"

namespace bs {

class Button;
class Image;
class Properties;

// One prize bubble of the bubble area: a round body of the physics world that drifts, bounces
// off the area's walls and the other bubbles with a little shake, and pops when tapped, opening
// the reward of its kind and leaving its place to a new bubble.
//
// The bodies live in the local frame of the bubbles' parent and only meet each other and the
// area's walls, so the screen may slide or scale while they drift and coin bursts pass through.
class PrizeBubble : public Component {
 public:
  // Collision category of the bubbles and their walls.
  static constexpr uint16_t kPhysicsCategory = 0x0100;
  static constexpr double kGrowTime = 0.4;
  static constexpr double kPopTime = 0.4;

  struct CircleCollider {
    float radius = 0;
    bool enabled = false;
  };

  // Its slot, 0 to 5.
  int bubbleIndex = 0;
  // Its kind: 0 PayPal, 1 Amazon, 2 and above prize points.
  int prizeIndex = 0;
  // Off until the bubble has grown, so a bubble appearing in a crowd does not kick the others.
  CircleCollider circleCollider2D;
  Physics::Body rig;
  Button* getButton = nullptr;
  Image* logo = nullptr;

  void Configure(Properties& p);

  void Init(int bIndex, int pIndex);
  void Shake();
  // The body's centre in the parent's frame.
  Vec2 BodyPosition() const;
  bool IsPopping() const { return popping_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnCollision(Vec2 point);
  void Pop();
  void KillScaleTweens();

  NodeRef getButtonRef_;
  NodeRef logoRef_;
  std::shared_ptr<Tween> scaleTween_;
  bool popping_ = false;
};

}  // namespace bs
