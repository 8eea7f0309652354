#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "framework/SingletonRegistry.h"

namespace bs {

// A plain object with one shared instance, built with its default constructor on first access:
//   class GameObjectPoolMgr : public SingletonNormal<GameObjectPoolMgr> { ... };
// Creation is double-checked under a process-wide lock, so a first access from two threads
// builds one instance. Des() forgets (deletes) it; the next access builds a new one.
template <class T>
class SingletonNormal {
 public:
  static T* Instance() {
    T* instance = instance_.load(std::memory_order_acquire);
    if (instance) return instance;
    std::lock_guard lock(mutex_);
    instance = instance_.load(std::memory_order_relaxed);
    if (!instance) {
      instance = new T();
      instance_.store(instance, std::memory_order_release);
      id_ = SingletonRegistry::Add(SingletonRegistry::FullTypeName(typeid(T)), {}, &TearDown);
    }
    return instance;
  }

  static void Des() {
    SingletonRegistry::Id id = 0;
    {
      std::lock_guard lock(mutex_);
      id = id_;
    }
    if (id) SingletonRegistry::Remove(id);
    TearDown();
  }

 protected:
  SingletonNormal() = default;
  ~SingletonNormal() = default;

 private:
  static void TearDown() {
    std::unique_ptr<T> doomed;
    {
      std::lock_guard lock(mutex_);
      doomed.reset(instance_.exchange(nullptr, std::memory_order_acq_rel));
      id_ = 0;
    }
    // Deleted outside the lock: its destructor may reach for this singleton's Instance() again.
  }

  static inline std::atomic<T*> instance_{nullptr};
  static inline std::mutex mutex_;
  static inline SingletonRegistry::Id id_ = 0;
};

}  // namespace bs
