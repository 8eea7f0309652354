#pragma once

#include <type_traits>

#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace bs {

// A scene component with one shared instance:
//   class TipsView : public Singleton<TipsView> { ... };
//   TipsView::Instance()->OpenTipsView("...");
// The first access looks for an active T in the bound world; if there is none it creates a
// top-level object named after T's full type name ("bs::TipsView") and adds T to it. The
// instance is held weakly: once it is destroyed (with its scene, say) the next access looks again.
// Without a bound world there is nothing to find or create in, and Instance() is nullptr.
template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (Known()) return instance_;
    World* world = GameContext::world();
    if (!world) return nullptr;
    T* found = world->root()->GetComponentInChildren<T>();
    bool created = false;
    if (!found) {
      Node* node = world->CreateNode(SingletonRegistry::FullTypeName(typeid(T)));
      found = node->AddComponent<T>();
      created = true;
    }
    Remember(found, created);
    return found;
  }

  // Whether an instance is known (and still exists).
  static bool exists() { return Known(); }

  // Destroys the instance (its component; the object too if Instance() created it) and forgets it.
  static void RemoveInstance() {
    if (id_) SingletonRegistry::Remove(id_);
    TearDown();
  }

 protected:
  Singleton() { static_assert(std::is_base_of_v<Singleton<T>, T>); }

 private:
  static bool Known() { return instance_ && life_.Alive(); }

  static void Remember(T* instance, bool created) {
    instance_ = instance;
    life_ = instance->Life();
    created_ = created;
    id_ = SingletonRegistry::Add(SingletonRegistry::FullTypeName(typeid(T)), life_, &TearDown);
  }

  static void TearDown() {
    if (Known()) {
      World* world = instance_->world();
      if (created_) {
        instance_->node()->Destroy();
      } else {
        instance_->Destroy();
      }
      if (world) world->FlushDestroys();
    }
    instance_ = nullptr;
    life_ = {};
    id_ = 0;
  }

  static inline T* instance_ = nullptr;
  static inline LifetimeRef life_;
  static inline bool created_ = false;
  static inline SingletonRegistry::Id id_ = 0;
};

}  // namespace bs
