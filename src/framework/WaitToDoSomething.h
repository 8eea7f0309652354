#pragma once

#include <functional>

#include "framework/SingletonMono.h"
#include "platform/engine/Routine.h"

namespace bs {

// Delayed actions on scaled game time: they stop while the game's time scale is 0.
class WaitToDoSomething : public SingletonMono<WaitToDoSomething> {
 public:
  // Runs the action once after `seconds`, on the shared instance (it survives scene changes).
  void WaitForTimeToDo(double seconds, std::function<void()> action);

  // The waiting routine itself, for a caller to run on an object of its own so that it dies
  // with that object:  scheduler.StartRoutine(Life(), WaitToDoSomething::WaitForTime(1, fn));
  // An absent action is simply not called.
  static Routine WaitForTime(double seconds, std::function<void()> action);
};

}  // namespace bs
