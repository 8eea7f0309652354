/*
 * Keeps one node alive across scene changes and registers how to tear it down.
 */
#include "cashout/core/CashOutSDK.h"

#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutSDK)

CashOutSDK* CashOutSDK::instance = nullptr;

CashOutSDK::~CashOutSDK() {
  // Only the current instance clears the pointer, so a duplicate that goes away leaves the first
  // one registered.
  if (instance == this) instance = nullptr;
}

void CashOutSDK::Awake() {
  if (instance && instance != this) {
    node()->Destroy();
    return;
  }
  instance = this;
  GameContext::DontDestroyOnLoad(node());
  SingletonRegistry::Add("CashOutSDK", Life(), [this] {
    // The world is fetched before the node is destroyed, because it is still needed to flush that
    // destroy at once.
    World* w = world();
    node()->Destroy();
    if (w) w->FlushDestroys();
  });
}

void CashOutSDK::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace bs
