/*
 * Times a pooled object's stay: showing it starts a routine that waits, then hands the node to
 * GameObjectPoolMgr under poolName; hiding or destroying it stops the routine.
 */
#include "framework/GameObjectPoolInfo.h"

#include "framework/GameObjectPoolMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace bs {

namespace {
Routine ReturnAfter(double seconds, std::string poolName, NodeRef obj) {
  co_await Wait(seconds);
  if (Node* node = obj.Get()) GameObjectPoolMgr::Instance()->RemoveGameObject(poolName, node);
}
}  // namespace

void GameObjectPoolInfo::Configure(Properties& p) {
  p.Get("lifetime", lifetime);
  p.Get("poolName", poolName);
}

void GameObjectPoolInfo::OnEnable() {
  if (lifetime <= 0) return;
  // First shown with lifetime 3, the object waits 3 s on every later show, even if lifetime
  // becomes 5.
  if (!m_waitTime) m_waitTime = lifetime;
  world()->scheduler().StartRoutine(Life(), ReturnAfter(*m_waitTime, poolName, node()));
}

void GameObjectPoolInfo::OnDisable() { world()->scheduler().StopRoutines(Life()); }

void GameObjectPoolInfo::OnDestroy() { world()->scheduler().StopRoutines(Life()); }

BS_REGISTER_COMPONENT(GameObjectPoolInfo)

}  // namespace bs
