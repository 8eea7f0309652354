#pragma once

#include <type_traits>

#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace bs {

// A scene component with one shared instance that lives across scene changes:
//   class WaitToDoSomething : public SingletonMono<WaitToDoSomething> { ... };
// The first access creates a top-level object named after T's short type name
// ("WaitToDoSomething"), marks it persistent and adds T; it never searches the scene. If that
// object is destroyed anyway (the world is cleared), the next access creates a new one.
// Without a bound world, Instance() is nullptr.
template <class T>
class SingletonMono : public Component {
 public:
  static T* Instance() {
    if (instance_ && life_.Alive()) return instance_;
    World* world = GameContext::world();
    if (!world) return nullptr;
    Node* node = world->CreateNode(SingletonRegistry::ShortTypeName(typeid(T)));
    GameContext::DontDestroyOnLoad(node);
    instance_ = node->AddComponent<T>();
    life_ = instance_->Life();
    SingletonRegistry::Add(SingletonRegistry::ShortTypeName(typeid(T)), life_, &TearDown);
    return instance_;
  }

 protected:
  SingletonMono() { static_assert(std::is_base_of_v<SingletonMono<T>, T>); }

 private:
  static void TearDown() {
    if (instance_ && life_.Alive()) {
      World* world = instance_->world();
      instance_->node()->Destroy();
      if (world) world->FlushDestroys();
    }
    instance_ = nullptr;
    life_ = {};
  }

  static inline T* instance_ = nullptr;
  static inline LifetimeRef life_;
};

}  // namespace bs
