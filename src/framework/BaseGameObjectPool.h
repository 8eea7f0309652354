#pragma once

#include <deque>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

// A pool of objects cloned from one template, under one root node. Idle objects wait hidden in a
// first-in first-out queue; at most `maxCount` are kept, the oldest idle one is destroyed to make
// room. Derive to change how objects are made, handed out or taken back.
class BaseGameObjectPool {
 public:
  static constexpr int _defaultMaxCount = 30;

  BaseGameObjectPool() = default;
  BaseGameObjectPool(const BaseGameObjectPool&) = delete;
  BaseGameObjectPool& operator=(const BaseGameObjectPool&) = delete;
  virtual ~BaseGameObjectPool() = default;

  virtual void Init(std::string poolName, Node* trans);
  // An idle object (or a new clone) under the pool's root at the world position, shown. A
  // lifetime above 0 sends it back by itself after that many seconds; 0 keeps the lifetime it
  // had; a negative lifetime gets nothing. nullptr if the template cannot be built.
  virtual Node* Get(Vec3 position, float lifetime);
  // Takes an object back, hidden. An object that is already idle here is not queued twice.
  virtual void Remove(Node* obj);
  // Forgets the idle objects without destroying them.
  virtual void Destroy();

  // Resource path of the template to clone ("Prefabs/...").
  void pre(std::string templatePath) { _pre = std::move(templatePath); }
  void maxCount(int count) { _maxCount = count; }

  const std::string& poolName() const { return _poolName; }
  // Idle objects that still exist.
  size_t IdleCount() const;

 protected:
  std::deque<NodeRef> _queue;
  std::string _pre;
  NodeRef _trans;
  int _maxCount = _defaultMaxCount;
  std::string _poolName;

 private:
  void DropGone();
};

}  // namespace bs
