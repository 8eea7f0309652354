#include "framework/BrimtelToolUtil.h"

#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace bs {

bool BrimtelToolUtil::IsBrimtelToolUtil = false;

namespace {
// The root that set the flag: when it is gone the flag means nothing any more.
NodeRef& Survivor() {
  static NodeRef survivor;
  return survivor;
}
}  // namespace

void BrimtelToolUtil::Awake() {
  if (IsBrimtelToolUtil && Survivor()) {
    node()->Destroy();
    return;
  }
  IsBrimtelToolUtil = true;
  Survivor() = node();
  GameContext::DontDestroyOnLoad(node());
  SingletonRegistry::Add("BrimtelToolUtil", node()->Life(), [] {
    if (Node* root = Survivor().Get()) {
      World* world = root->world();
      root->Destroy();
      if (world) world->FlushDestroys();
    }
    Survivor() = {};
    IsBrimtelToolUtil = false;
  });
}

BS_REGISTER_COMPONENT(BrimtelToolUtil)

}  // namespace bs
