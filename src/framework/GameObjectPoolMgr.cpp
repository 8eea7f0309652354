/*
 * Hands out pooled objects by pool name. The constructor makes one root node that outlives scene
 * loads, and CreatePoolRoot gives a pool its own child node under it. Get and remove calls look
 * the pool up in _poolDic and pass the work on to it.
 */
#include "framework/GameObjectPoolMgr.h"

#include "framework/GameContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace bs {

namespace {
constexpr const char* kRootName = "GameObjectPoolMgr";
}

GameObjectPoolMgr::GameObjectPoolMgr() {
  // Without a world the reference stays empty, and CreatePoolRoot then turns down every request.
  if (World* world = GameContext::world()) {
    Node* root = world->CreateNode(kRootName);
    GameContext::DontDestroyOnLoad(root);
    _parentTrans = root;
  }
}

GameObjectPoolMgr::~GameObjectPoolMgr() {
  if (Node* root = _parentTrans.Get()) root->Destroy();
}

Node* GameObjectPoolMgr::CreatePoolRoot(const std::string& poolName) {
  Node* root = _parentTrans.Get();
  if (!root) {
    Log::Error("GameObjectPoolMgr: no world to make the pool \"" + poolName + "\" in");
    return nullptr;
  }
  return root->CreateChild(poolName);
}

Node* GameObjectPoolMgr::GetGameObject(const std::string& poolName, Vec3 position, float lifeTime) {
  BaseGameObjectPool* pool = FindPool(poolName);
  return pool ? pool->Get(position, lifeTime) : nullptr;
}

void GameObjectPoolMgr::RemoveGameObject(const std::string& poolName, Node* obj) {
  if (BaseGameObjectPool* pool = FindPool(poolName)) pool->Remove(obj);
}

void GameObjectPoolMgr::Destroy() {
  // The pools go before their nodes. The root itself stays, so new pools can be made afterwards.
  _poolDic.clear();
  if (Node* root = _parentTrans.Get())
    for (const auto& child : root->children()) child->Destroy();
}

BaseGameObjectPool* GameObjectPoolMgr::FindPool(const std::string& poolName) const {
  auto it = _poolDic.find(poolName);
  return it == _poolDic.end() ? nullptr : it->second.get();
}

}  // namespace bs
