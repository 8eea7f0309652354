#pragma once

#include <memory>

#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace bs::testing {

// A small running game for the toolkit: a world, a manual clock and seeded random numbers, bound
// to the framework for one test, with the game's own assets. Every singleton made during the test
// is torn down at the end, so no test sees another's instances.
class ToolkitGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  ToolkitGame()
      : world(std::make_unique<World>()), scope_({world.get(), &clock, &random, nullptr}) {}
  ~ToolkitGame() {
    SingletonRegistry::TearDownAll();
    world.reset();
  }

  // Runs frames of kFrame until `seconds` of unscaled time have passed.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
  void Frame(double dt = kFrame) {
    clock.Advance(dt);
    world->Step(dt);
  }

  ManualClock clock{1'700'000'000.0, 3600};
  Random random{42};
  std::unique_ptr<World> world;

 private:
  GameContext::Scope scope_;
};

}  // namespace bs::testing
