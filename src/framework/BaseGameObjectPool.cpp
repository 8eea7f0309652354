/*
 * Recycles cloned nodes through a queue of references. Get takes the front one or clones the
 * template, writes the pool's settings into its GameObjectPoolInfo and only then shows it; Remove
 * hides a node and appends it. Idle nodes may be destroyed elsewhere, so both purge dead
 * references first. Init must supply a living root before Get can hand out anything.
 */
#include "framework/BaseGameObjectPool.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "framework/GameObjectPoolInfo.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace bs {

void BaseGameObjectPool::Init(std::string poolName, Node* trans) {
  _poolName = std::move(poolName);
  _trans = trans;
}

Node* BaseGameObjectPool::Get(Vec3 position, float lifetime) {
  if (lifetime < 0) return nullptr;
  Node* root = _trans.Get();
  if (!root) {
    Log::Error("Pool \"" + _poolName + "\" has no root object");
    return nullptr;
  }
  DropGone();
  Node* obj = nullptr;
  if (!_queue.empty()) {
    obj = _queue.front().Get();
    _queue.pop_front();
  } else {
    // Built in the inactive staging area so its first Awake sees the pool's settings below.
    obj = Resources::Instantiate(_pre, root->world()->staging());
    if (!obj) return nullptr;
    // Stays hidden through the SetParent below, so the clone is first shown with its settings and
    // position in place.
    obj->SetActive(false);
  }
  auto* info = obj->GetComponent<GameObjectPoolInfo>();
  if (!info) info = obj->AddComponent<GameObjectPoolInfo>();
  info->poolName = _poolName;
  if (lifetime > 0) info->lifetime = lifetime;
  obj->SetParent(root);
  obj->SetWorldPosition(position);
  obj->SetActive(true);
  MessageCenter::DispatchMessage("ReductionPool", MessageEntity::Of(std::hash<const Node*>{}(obj)));
  return obj;
}

void BaseGameObjectPool::Remove(Node* obj) {
  if (!obj) return;
  DropGone();
  if (std::any_of(_queue.begin(), _queue.end(), [obj](const NodeRef& r) { return r.Get() == obj; }))
    return;
  // With a limit of 30, a 31st idle object costs the front one its place. The clamp keeps a
  // negative limit from becoming a huge size_t.
  if (!_queue.empty() && _queue.size() >= static_cast<size_t>(std::max(_maxCount, 0))) {
    if (Node* oldest = _queue.front().Get()) oldest->Destroy();
    _queue.pop_front();
  }
  _queue.push_back(obj);
  obj->SetActive(false);
}

void BaseGameObjectPool::Destroy() { _queue.clear(); }

size_t BaseGameObjectPool::IdleCount() const {
  return static_cast<size_t>(
      std::count_if(_queue.begin(), _queue.end(), [](const NodeRef& r) { return r.Get(); }));
}

void BaseGameObjectPool::DropGone() {
  std::erase_if(_queue, [](const NodeRef& r) { return !r.Get(); });
}

}  // namespace bs
