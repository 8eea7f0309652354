#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "framework/BaseGameObjectPool.h"
#include "framework/SingletonNormal.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

// The named object pools of the game. Their roots live under one persistent top-level object,
// "GameObjectPoolMgr", made in the bound world when the manager is created.
class GameObjectPoolMgr : public SingletonNormal<GameObjectPoolMgr> {
 public:
  GameObjectPoolMgr();
  ~GameObjectPoolMgr();

  // The pool of that name, made with type T if it does not exist yet; then set its pre (and
  // maxCount if wanted). nullptr when there is no world to put the pool in.
  template <class T = BaseGameObjectPool>
  requires std::is_base_of_v<BaseGameObjectPool, T> T* CreatGameObjectPool(
      const std::string& poolName) {
    if (auto it = _poolDic.find(poolName); it != _poolDic.end())
      return dynamic_cast<T*>(it->second.get());
    Node* poolRoot = CreatePoolRoot(poolName);
    if (!poolRoot) return nullptr;
    auto pool = std::make_unique<T>();
    T* raw = pool.get();
    raw->Init(poolName, poolRoot);
    _poolDic.emplace(poolName, std::move(pool));
    return raw;
  }

  // nullptr for an unknown pool name.
  Node* GetGameObject(const std::string& poolName, Vec3 position, float lifeTime);
  // Does nothing for an unknown pool name.
  void RemoveGameObject(const std::string& poolName, Node* obj);
  // Forgets every pool and destroys every object under the manager's root.
  void Destroy();

  BaseGameObjectPool* FindPool(const std::string& poolName) const;
  Node* root() const { return _parentTrans.Get(); }

 private:
  Node* CreatePoolRoot(const std::string& poolName);

  std::map<std::string, std::unique_ptr<BaseGameObjectPool>, std::less<>> _poolDic;
  NodeRef _parentTrans;
};

}  // namespace bs
