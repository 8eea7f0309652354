#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Lifetime.h"

namespace bs {

// Every singleton of the game, in the order it was created, so that a test, a scene reload or a
// clean shutdown can tear the whole game down newest first and start a fresh one.
//
// The singleton bases record themselves here; nothing else needs to. A recorded instance whose
// owner has already gone (its node was destroyed with the scene) is dropped without a tear-down.
class SingletonRegistry {
 public:
  using Id = uint64_t;

  SingletonRegistry() = delete;

  // `life` tells whether the instance still exists (an unbound ref: until torn down).
  // `tearDown` destroys it and makes its base forget it.
  static Id Add(std::string name, LifetimeRef life, std::function<void()> tearDown);
  // The instance was forgotten by its own base; no tear-down runs.
  static void Remove(Id id);

  // Tears down every recorded instance, newest first. Instances created while this runs (a
  // destroy hook that reaches for another singleton) are torn down too, before it returns.
  static void TearDownAll();

  // Names of the live instances, oldest first.
  static std::vector<std::string> Names();

  // "bs::TipsView" and "TipsView": the names the bases give the objects they create.
  static std::string FullTypeName(const std::type_info& type);
  static std::string ShortTypeName(const std::type_info& type);
};

}  // namespace bs
