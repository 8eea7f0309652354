#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Math.h"

namespace bs {

class Node;

enum class BodyType { Static, Kinematic, Dynamic };

// Lengths, positions and velocities are canvas units (y up); angles are degrees. Mass comes from
// density per square metre, so forces are kg * units / s^2 and impulses kg * units / s.
struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position;
  float angle = 0;
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second
  float linearDamping = 0;
  float angularDamping = 0;
  float gravityScale = 1;
  bool fixedRotation = false;
  bool bullet = false;  // continuous collision for fast small bodies
};

struct ShapeDef {
  float density = 1;
  float friction = 0.2f;
  float restitution = 0;
  bool sensor = false;  // reports contacts, never collides
  uint16_t category = 1;
  uint16_t mask = 0xFFFF;
};

// A 2D physics world (Box2D) for coin bursts and bubbles. It runs in fixed steps: the frame time
// is accumulated and every whole step it covers is run, the rest carried to the next frame.
// Bodies belong to an owner and are removed with it; a body made for a node moves that node.
// Contacts found during a step are reported after it, so a contact callback may destroy bodies.
class Physics {
 public:
  struct Body {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(Body, Body) = default;
  };

  // Gravity in canvas units / s^2; the default is Earth's at 100 units per metre.
  explicit Physics(Vec2 gravity = {0, -980}, float pixelsPerMeter = 100);
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  ~Physics();

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  float pixelsPerMeter() const { return pixelsPerMeter_; }
  double fixedStep() const { return fixedStep_; }
  void SetFixedStep(double seconds);

  // Nothing is created for an owner that is already gone.
  Body CreateBody(LifetimeRef owner, const BodyDef& def);
  // Owned by the node, starting at its world position and angle, moving the node after each step
  // (world position, and the local z angle: bodies are meant for nodes under unrotated parents).
  Body CreateBody(Node* node, BodyDef def);
  // Shapes in canvas units, relative to the body's centre.
  void AddCircle(Body body, float radius, const ShapeDef& shape = {}, Vec2 offset = {});
  void AddBox(Body body, Vec2 size, const ShapeDef& shape = {}, Vec2 offset = {}, float angle = 0);
  void DestroyBody(Body body);
  bool Exists(Body body) const;
  size_t BodyCount() const;

  // An unknown body reads as zero and ignores changes.
  Vec2 Position(Body body) const;
  float Angle(Body body) const;
  Vec2 Velocity(Body body) const;
  float Mass(Body body) const;
  void SetTransform(Body body, Vec2 position, float angle);
  void SetLinearVelocity(Body body, Vec2 velocity);
  void SetAngularVelocity(Body body, float degreesPerSecond);
  // Acts during the next step only, at the centre of mass.
  void ApplyForce(Body body, Vec2 force);
  // Changes the velocity at once.
  void ApplyImpulse(Body body, Vec2 impulse);

  // Called with the other body when a contact of this body begins.
  void OnContactBegin(Body body, std::function<void(Body other)> fn);
  // The same, with the first point of the contact (world canvas units) for bodies that bounce
  // off where they touched.
  void OnContactBeginAt(Body body, std::function<void(Body other, Vec2 point)> fn);

  void Step(double dt);
  // Fixed steps run since creation.
  uint64_t StepCount() const { return steps_; }

 private:
  struct Impl;
  void Sweep();
  void Dispatch();
  void SyncNodes();

  std::unique_ptr<Impl> impl_;
  float pixelsPerMeter_;
  double fixedStep_ = 1.0 / 60;
  double accumulator_ = 0;
  uint64_t steps_ = 0;
  uint64_t nextId_ = 1;
};

}  // namespace bs
