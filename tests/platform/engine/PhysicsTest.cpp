/*
 * Drives the Physics wrapper through its public calls and checks motion, fixed steps, contacts and
 * body lifetime. Bodies are handles tied to an owner: they are created for a Lifetime or a Node
 * and go when that owner goes. Most tests create bodies, let Run feed frame times to
 * Physics::Step, and then read positions and velocities by handle. The last two tests go through
 * World::Step, which also moves the node that owns a body.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  Physics physics;  // gravity -980 units/s^2, 100 units per metre, 60 steps a second
  // Declared after physics and so destroyed before it, which means its bodies are released while
  // physics still exists.
  Lifetime owner;

  Physics::Body Ball(Vec2 at, float radius = 20, BodyType type = BodyType::Dynamic) {
    BodyDef def;
    def.type = type;
    def.position = at;
    auto body = physics.CreateBody(owner.Ref(), def);
    physics.AddCircle(body, radius);
    return body;
  }
  void Run(double seconds, double frame = 1.0 / 60) {
    // The small slack absorbs rounding in the sum of frames. Without it, 60 frames of 1/60 s could
    // add up to just under 1 and a 61st would run.
    for (double t = 0; t < seconds - 1e-9; t += frame) physics.Step(frame);
  }
};

TEST_F(PhysicsTest, ADynamicBodyFallsUnderGravityInCanvasUnits) {
  auto ball = Ball({50, 0});
  // Stands 250 units to the side, well beyond the two radii of 20, so the bodies never touch.
  auto post = Ball({300, 0}, 20, BodyType::Static);
  Run(1.0);
  // Free fall for 1 s: about g/2 = 490 units (the step integrator adds a little).
  EXPECT_NEAR(physics.Position(ball).y, -490, 12);
  EXPECT_NEAR(physics.Position(ball).x, 50, 1e-3);
  EXPECT_NEAR(physics.Velocity(ball).y, -980, 1);
  EXPECT_EQ(physics.Position(post), (Vec2{300, 0}));
  EXPECT_EQ(physics.StepCount(), 60u);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreGravityAndKeepTheirVelocity) {
  auto body = Ball({0, 0}, 10, BodyType::Kinematic);
  physics.SetLinearVelocity(body, {120, 0});
  // 120 units/s for half a second gives 60 units.
  Run(0.5);
  EXPECT_NEAR(physics.Position(body).x, 60, 1e-2);
  EXPECT_NEAR(physics.Position(body).y, 0, 1e-4);
}

TEST_F(PhysicsTest, FixedStepsAccumulateFrameTime) {
  struct Frame {
    double dt;
    // Running total of steps after this frame, not the steps made by the frame alone.
    uint64_t steps;
  };
  // Steps of 1/60 s: 0.01 +0.01 covers one, the carried rest makes a second one at 0.04.
  for (Frame f : {Frame{0.01, 0}, Frame{0.01, 1}, Frame{0.01, 1}, Frame{0.01, 2}, Frame{0.1, 8},
                  Frame{0, 8}, Frame{-1, 8}}) {
    // Four frames of 0.01 s use up two steps and carry about 0.0067 s. Adding 0.1 makes 0.1067 s,
    // or 6.4 steps, so six more run and the total is 8. Zero and negative frames add nothing.
    physics.Step(f.dt);
    EXPECT_EQ(physics.StepCount(), f.steps) << "after " << f.dt;
  }
}

TEST_F(PhysicsTest, ImpulsesAndForcesChangeVelocityByMass) {
  // Without gravity, each velocity below comes from the impulse or the force alone.
  physics.SetGravity({0, 0});
  EXPECT_EQ(physics.gravity(), (Vec2{0, 0}));
  auto a = Ball({0, 0});
  auto b = Ball({1000, 0});
  // Scaling by the real mass keeps the expected speeds independent of the circle's size and
  // density: an impulse of mass * 100 gives 100 units/s.
  const float mass = physics.Mass(a);
  ASSERT_GT(mass, 0);
  physics.ApplyImpulse(a, {mass * 100, 0});
  EXPECT_NEAR(physics.Velocity(a).x, 100, 1e-3);  // at once
  physics.ApplyForce(b, {0, mass * 600});
  physics.Step(1.0 / 60);
  EXPECT_NEAR(physics.Velocity(b).y, 10, 1e-3);  // 600 units/s^2 for one step
  physics.Step(1.0 / 60);
  EXPECT_NEAR(physics.Velocity(b).y, 10, 1e-3);  // a force lasts one step
}

TEST_F(PhysicsTest, ContactBeginIsReportedOnceToBothBodies) {
  BodyDef groundDef;
  groundDef.type = BodyType::Static;
  groundDef.position = {0, -200};
  auto ground = physics.CreateBody(owner.Ref(), groundDef);
  // The sizes are full extents: a 40 high box centred at -200 has its top at -180, so a ball of
  // radius 20 rests at -160.
  physics.AddBox(ground, {1000, 40});
  auto ball = Ball({0, 0});
  std::vector<uint64_t> ballHits, groundHits;
  physics.OnContactBegin(ball, [&](Physics::Body other) { ballHits.push_back(other.id); });
  physics.OnContactBegin(ground, [&](Physics::Body other) { groundHits.push_back(other.id); });
  // The ball needs well under a second to land, so the remaining time shows that a lasting contact
  // is not reported again.
  Run(3.0);
  EXPECT_EQ(ballHits, (std::vector<uint64_t>{ground.id}));
  EXPECT_EQ(groundHits, (std::vector<uint64_t>{ball.id}));
  EXPECT_NEAR(physics.Position(ball).y, -200 + 20 + 20, 2);  // resting on the ground
}

TEST_F(PhysicsTest, AContactCallbackMayDestroyTheBodies) {
  BodyDef groundDef;
  groundDef.type = BodyType::Static;
  groundDef.position = {0, -100};
  auto ground = physics.CreateBody(owner.Ref(), groundDef);
  physics.AddBox(ground, {1000, 20});
  auto ball = Ball({0, 0});
  int groundHeard = 0, ballHeard = 0;
  physics.OnContactBegin(ball, [&](Physics::Body) {
    ++ballHeard;
    // Removes the body from inside its own contact callback, so the step in progress must cope
    // with a body that goes away. The handle stays usable for Exists afterwards.
    physics.DestroyBody(ball);
  });
  physics.OnContactBegin(ground, [&](Physics::Body) { ++groundHeard; });
  Run(2.0);
  EXPECT_FALSE(physics.Exists(ball));
  EXPECT_EQ(ballHeard, 1);
  // The ground hears the contact only if it is told before the ball goes.
  EXPECT_LE(groundHeard, 1);
  EXPECT_EQ(physics.BodyCount(), 1u);
}

TEST_F(PhysicsTest, BodiesGoWithTheirOwnerAndUnknownBodiesAreHarmless) {
  // Held by pointer so that the owner can end in the middle of the test.
  auto other = std::make_unique<Lifetime>();
  BodyDef def;
  auto mine = physics.CreateBody(other->Ref(), def);
  physics.AddCircle(mine, 5);
  auto kept = Ball({0, 0});
  other.reset();
  // The body is gone as soon as its owner is, without waiting for a step.
  EXPECT_FALSE(physics.Exists(mine));
  physics.Step(1.0 / 60);
  EXPECT_EQ(physics.BodyCount(), 1u);
  EXPECT_TRUE(physics.Exists(kept));
  // A gone body reads as zero and ignores changes.
  physics.SetLinearVelocity(mine, {1, 1});
  physics.ApplyImpulse(mine, {1, 1});
  EXPECT_EQ(physics.Position(mine), (Vec2{}));
  Lifetime dead;
  dead.End();
  // An owner that has already ended cannot hold a body, so the handle comes back invalid.
  EXPECT_FALSE(physics.CreateBody(dead.Ref(), def).Valid());
}

TEST(PhysicsInWorld, ANodeFollowsItsBodyAndTakesItAlongWhenDestroyed) {
  World world;
  Node* parent = world.CreateNode("Burst");
  parent->SetLocalPosition({100, 0, 0});
  Node* coin = parent->CreateChild("Coin");
  coin->SetLocalPosition({0, 500, 3});
  world.physics().SetGravity({0, 0});
  // The definition sets no position; the body starts at the node's world position, (100, 0) + (0,
  // 500).
  auto body = world.physics().CreateBody(coin, BodyDef{});
  world.physics().AddCircle(body, 10);
  EXPECT_EQ(world.physics().Position(body), (Vec2{100, 500}));
  world.physics().SetLinearVelocity(body, {60, 0});
  // 30 steps at 60 units/s move the body 30 units. The node's world x becomes 130, which is 30
  // relative to its parent at 100, and its z is left alone.
  for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
  EXPECT_NEAR(coin->WorldPosition().x, 130, 1e-2);
  EXPECT_NEAR(coin->localPosition().x, 30, 1e-2);
  EXPECT_EQ(coin->localPosition().z, 3);
  coin->Destroy();
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  EXPECT_FALSE(world.physics().Exists(body));
  EXPECT_EQ(world.physics().BodyCount(), 0u);
}

TEST(PhysicsInWorld, TimeScaleZeroHoldsTheBodies) {
  World world;
  Lifetime owner;
  auto body = world.physics().CreateBody(owner.Ref(), BodyDef{});
  world.physics().AddCircle(body, 10);
  world.SetTimeScale(0);
  for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
  // World steps still happen, but with scaled time at zero none of them reaches a physics step.
  EXPECT_EQ(world.physics().StepCount(), 0u);
  EXPECT_EQ(world.physics().Position(body), (Vec2{}));
}

}  // namespace
}  // namespace bs
