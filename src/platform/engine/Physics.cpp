/*
 * Wraps a Box2D world, converting canvas units and degrees to metres and radians on the way in and
 * back on the way out. Callers hold ids, which lead to records that tie a Box2D body to its owner,
 * an optional node and a contact callback. Each Step first removes bodies whose owner is gone,
 * then runs the fixed steps while contacts are collected, then copies the results to the nodes and
 * finally calls the callbacks. Between steps a body with a dead owner may still be in the world,
 * but lookups already treat it as missing.
 */
#include "platform/engine/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"

namespace bs {
namespace {

// Degrees in one radian, about 57.3: multiply Box2D's angles by it to get degrees, divide degrees
// by it to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

// The world keeps a pointer to this object as its contact listener, so an Impl must stay at one
// address. Holding it through a unique_ptr ensures that.
struct Physics::Impl : b2ContactListener {
  struct Record {
    // Owned by the Box2D world: it has to be destroyed through the world before the record is
    // erased.
    b2Body* body = nullptr;
    LifetimeRef owner;
    // Empty for a body made with just an owner; such a body moves no node.
    NodeRef node;
    std::function<void(Body, Vec2)> onContact;
  };

  explicit Impl(b2Vec2 gravity) : world(gravity) { world.SetContactListener(this); }

  void BeginContact(b2Contact* contact) override {
    // Box2D is locked during a step: remember the pair and report it afterwards.
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Sensor contacts have no manifold points, and Box2D then leaves the world manifold unfilled.
    // The midpoint of the two bodies stands in: bodies at (0, 0) and (2, 0) give (1, 0).
    const b2Vec2 point = contact->GetManifold()->pointCount > 0
                             ? manifold.points[0]
                             : 0.5f * (contact->GetFixtureA()->GetBody()->GetPosition() +
                                       contact->GetFixtureB()->GetBody()->GetPosition());
    // Ids are stored rather than body pointers, so a body destroyed before its contact is reported
    // can be recognised as gone.
    contacts.push_back({contact->GetFixtureA()->GetBody()->GetUserData().pointer,
                        contact->GetFixtureB()->GetBody()->GetUserData().pointer, point});
  }

  // Gives null for an unknown id and also for a dead owner whose body has not been swept yet. The
  // pointer stays valid until that record is erased, since map entries do not move.
  Record* Find(Body body) {
    auto it = bodies.find(body.id);
    return it == bodies.end() || !it->second.owner.Alive() ? nullptr : &it->second;
  }

  b2World world;
  // Keyed by id, which grows: iteration is creation order.
  std::map<uint64_t, Record> bodies;
  struct Contact {
    uint64_t a = 0;
    uint64_t b = 0;
    b2Vec2 point;  // metres
  };
  // Filled over all the fixed steps of one Step call, in the order the contacts began.
  std::vector<Contact> contacts;
};

// A scale that is zero, negative or NaN becomes 100, as it is used as a divisor throughout.
Physics::Physics(Vec2 gravity, float pixelsPerMeter)
    : pixelsPerMeter_(pixelsPerMeter > 0 ? pixelsPerMeter : 100) {
  // Created in the body, not in the initialiser list: impl_ is declared before pixelsPerMeter_ and
  // would be initialised first, reading the scale before it is set.
  impl_ = std::make_unique<Impl>(b2Vec2(gravity.x / pixelsPerMeter_, gravity.y / pixelsPerMeter_));
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
Physics::~Physics() = default;

Vec2 Physics::gravity() const {
  b2Vec2 g = impl_->world.GetGravity();
  return {g.x * pixelsPerMeter_, g.y * pixelsPerMeter_};
}

void Physics::SetGravity(Vec2 gravity) {
  impl_->world.SetGravity(b2Vec2(gravity.x / pixelsPerMeter_, gravity.y / pixelsPerMeter_));
}

void Physics::SetFixedStep(double seconds) {
  if (seconds > 0) fixedStep_ = seconds;
}

Physics::Body Physics::CreateBody(LifetimeRef owner, const BodyDef& def) {
  if (!owner.Alive()) return {};
  const float s = 1 / pixelsPerMeter_;
  b2BodyDef bd;
  bd.type = ToBox2D(def.type);
  bd.position.Set(def.position.x * s, def.position.y * s);
  bd.angle = def.angle / kDegrees;
  bd.linearVelocity.Set(def.velocity.x * s, def.velocity.y * s);
  bd.angularVelocity = def.angularVelocity / kDegrees;
  bd.linearDamping = def.linearDamping;
  bd.angularDamping = def.angularDamping;
  bd.gravityScale = def.gravityScale;
  bd.fixedRotation = def.fixedRotation;
  bd.bullet = def.bullet;
  // Ids start at 1 and are not reused, so 0 can mean no body and an old handle cannot reach a
  // newer body.
  const Body body{nextId_++};
  // A contact only leads to Box2D bodies; this is the way back from one to its record.
  bd.userData.pointer = static_cast<uintptr_t>(body.id);
  Impl::Record& record = impl_->bodies[body.id];
  record.body = impl_->world.CreateBody(&bd);
  record.owner = std::move(owner);
  return body;
}

Physics::Body Physics::CreateBody(Node* node, BodyDef def) {
  if (!node) return {};
  // The position and angle in the caller's def are overwritten, while the velocity, damping and
  // other settings are kept.
  def.position = node->WorldPosition().xy();
  def.angle = node->localEulerAngles().z;
  Body body = CreateBody(node->Life(), def);
  if (body.Valid()) impl_->bodies[body.id].node = NodeRef(node);
  return body;
}

void Physics::AddCircle(Body body, float radius, const ShapeDef& shape, Vec2 offset) {
  Impl::Record* r = impl_->Find(body);
  if (!r || radius <= 0) return;
  const float s = 1 / pixelsPerMeter_;
  b2CircleShape circle;
  // At 100 units per metre a radius of 50 becomes 0.5 m, so with density 1 the circle weighs about
  // 0.785 kg.
  circle.m_radius = radius * s;
  circle.m_p.Set(offset.x * s, offset.y * s);
  b2FixtureDef fd;
  fd.shape = &circle;
  fd.density = shape.density;
  fd.friction = shape.friction;
  fd.restitution = shape.restitution;
  fd.isSensor = shape.sensor;
  fd.filter.categoryBits = shape.category;
  fd.filter.maskBits = shape.mask;
  // Box2D copies the shape into the fixture, so the local circle may go out of scope.
  r->body->CreateFixture(&fd);
}

void Physics::AddBox(Body body, Vec2 size, const ShapeDef& shape, Vec2 offset, float angle) {
  Impl::Record* r = impl_->Find(body);
  if (!r || size.x <= 0 || size.y <= 0) return;
  const float s = 1 / pixelsPerMeter_;
  b2PolygonShape box;
  // SetAsBox takes half extents: a 200 by 100 box at 100 units per metre is passed as 1 and 0.5.
  box.SetAsBox(size.x * s / 2, size.y * s / 2, b2Vec2(offset.x * s, offset.y * s),
               angle / kDegrees);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.density = shape.density;
  fd.friction = shape.friction;
  fd.restitution = shape.restitution;
  fd.isSensor = shape.sensor;
  fd.filter.categoryBits = shape.category;
  fd.filter.maskBits = shape.mask;
  r->body->CreateFixture(&fd);
}

void Physics::DestroyBody(Body body) {
  // Looks in the map directly instead of using Find, so a body whose owner has died can still be
  // removed before the next sweep.
  auto it = impl_->bodies.find(body.id);
  if (it == impl_->bodies.end()) return;
  impl_->world.DestroyBody(it->second.body);
  impl_->bodies.erase(it);
}

bool Physics::Exists(Body body) const { return impl_->Find(body) != nullptr; }

size_t Physics::BodyCount() const {
  // The map's size would be too high: records of dead owners remain until the next Step.
  return static_cast<size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                           [](auto& kv) { return kv.second.owner.Alive(); }));
}

Vec2 Physics::Position(Body body) const {
  Impl::Record* r = impl_->Find(body);
  if (!r) return {};
  b2Vec2 p = r->body->GetPosition();
  return {p.x * pixelsPerMeter_, p.y * pixelsPerMeter_};
}

float Physics::Angle(Body body) const {
  Impl::Record* r = impl_->Find(body);
  return r ? r->body->GetAngle() * kDegrees : 0;
}

Vec2 Physics::Velocity(Body body) const {
  Impl::Record* r = impl_->Find(body);
  if (!r) return {};
  b2Vec2 v = r->body->GetLinearVelocity();
  return {v.x * pixelsPerMeter_, v.y * pixelsPerMeter_};
}

float Physics::Mass(Body body) const {
  Impl::Record* r = impl_->Find(body);
  return r ? r->body->GetMass() : 0;
}

void Physics::SetTransform(Body body, Vec2 position, float angle) {
  // The body moves at once, but its node follows only when a later Step runs at least one fixed
  // step.
  if (Impl::Record* r = impl_->Find(body))
    r->body->SetTransform(b2Vec2(position.x / pixelsPerMeter_, position.y / pixelsPerMeter_),
                          angle / kDegrees);
}

void Physics::SetLinearVelocity(Body body, Vec2 velocity) {
  if (Impl::Record* r = impl_->Find(body))
    r->body->SetLinearVelocity(b2Vec2(velocity.x / pixelsPerMeter_, velocity.y / pixelsPerMeter_));
}

void Physics::SetAngularVelocity(Body body, float degreesPerSecond) {
  if (Impl::Record* r = impl_->Find(body)) r->body->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void Physics::ApplyForce(Body body, Vec2 force) {
  // The final true wakes a sleeping body, which would otherwise ignore the force.
  if (Impl::Record* r = impl_->Find(body))
    r->body->ApplyForceToCenter(b2Vec2(force.x / pixelsPerMeter_, force.y / pixelsPerMeter_), true);
}

void Physics::ApplyImpulse(Body body, Vec2 impulse) {
  // At 100 units per metre an impulse of 500 becomes 5 kg m/s, which changes a 1 kg body's
  // velocity by 5 m/s, or 500 units/s.
  if (Impl::Record* r = impl_->Find(body))
    r->body->ApplyLinearImpulseToCenter(
        b2Vec2(impulse.x / pixelsPerMeter_, impulse.y / pixelsPerMeter_), true);
}

void Physics::OnContactBegin(Body body, std::function<void(Body)> fn) {
  // An empty function must be stored as empty to clear the callback. Wrapped in the lambda it
  // would look set, and calling it would throw.
  if (!fn) return OnContactBeginAt(body, {});
  OnContactBeginAt(body, [fn = std::move(fn)](Body other, Vec2) { fn(other); });
}

void Physics::OnContactBeginAt(Body body, std::function<void(Body, Vec2)> fn) {
  // There is one callback per body, shared with OnContactBegin, so a later registration replaces
  // an earlier one.
  if (Impl::Record* r = impl_->Find(body)) r->onContact = std::move(fn);
}

void Physics::Sweep() {
  for (auto it = impl_->bodies.begin(); it != impl_->bodies.end();) {
    if (it->second.owner.Alive()) {
      ++it;
      continue;
    }
    impl_->world.DestroyBody(it->second.body);
    it = impl_->bodies.erase(it);
  }
}

void Physics::Step(double dt) {
  // Done before stepping, so bodies of dead owners take no part in new collisions.
  Sweep();
  // A negative or NaN dt counts as no time passed.
  accumulator_ += dt > 0 ? dt : 0;
  bool stepped = false;
  // An empty world has nothing to move: Box2D would still run its timers and solver set-up.
  const bool empty = impl_->world.GetBodyCount() == 0;
  // With a step of 1/60, a dt of 0.04 runs two steps and carries about 0.0067 over. The epsilon
  // lets a sum that rounding left just short of a whole step count as one; the clamp below then
  // keeps the remainder from going negative.
  while (accumulator_ + kTimeEpsilon >= fixedStep_) {
    if (!empty)
      impl_->world.Step(static_cast<float>(fixedStep_), kVelocityIterations, kPositionIterations);
    accumulator_ = std::max(0.0, accumulator_ - fixedStep_);
    // Steps are counted in an empty world too, so the count follows time and not the number of
    // bodies.
    ++steps_;
    stepped = true;
  }
  if (!stepped) return;
  // Nodes are moved before the callbacks run, so a callback sees them where the last step left the
  // bodies.
  SyncNodes();
  Dispatch();
}

void Physics::SyncNodes() {
  for (auto& [id, r] : impl_->bodies) {
    Node* node = r.node.Get();
    if (!node || !r.owner.Alive()) continue;
    b2Vec2 p = r.body->GetPosition();
    // The body decides x and y, so a node moved by hand is put back here after the next step. Z is
    // the node's own and is kept.
    node->SetWorldPosition({p.x * pixelsPerMeter_, p.y * pixelsPerMeter_, node->WorldPosition().z});
    Vec3 e = node->localEulerAngles();
    node->SetLocalEulerAngles({e.x, e.y, r.body->GetAngle() * kDegrees});
  }
}

void Physics::Dispatch() {
  // Moved out so that the list being walked cannot change while callbacks run. The clear is needed
  // because a moved-from vector's contents are unspecified.
  auto contacts = std::move(impl_->contacts);
  impl_->contacts.clear();
  auto report = [this](uint64_t self, uint64_t other, Vec2 point) {
    Impl::Record* r = impl_->Find(Body{self});
    // Both bodies are looked up again for each report, since an earlier callback may have
    // destroyed either one.
    if (!r || !r->onContact || !impl_->Find(Body{other})) return;
    auto fn = r->onContact;  // the callback may destroy this very body
    fn(Body{other}, point);
  };
  for (const Impl::Contact& c : contacts) {
    const Vec2 point{c.point.x * pixelsPerMeter_, c.point.y * pixelsPerMeter_};
    // Each side is told in turn: if the callback of a destroys b, the second report finds b gone
    // and is dropped.
    report(c.a, c.b, point);
    report(c.b, c.a, point);
  }
}

}  // namespace bs
