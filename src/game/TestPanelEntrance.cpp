/*
 * Destroys its node on waking unless developer mode is on; otherwise it hooks the node's button,
 * if there is one, to the game root, which is looked up at each click.
 */
#include "game/TestPanelEntrance.h"

#include "framework/DeveloperMode.h"
#include "game/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {

BS_REGISTER_COMPONENT(TestPanelEntrance)

void TestPanelEntrance::Awake() {
  if (!DeveloperMode::On()) {
    node()->Destroy();
    return;
  }
  if (auto* button = node()->GetComponent<Button>())
    button->onClick.AddListener(
        [] {
          if (GameManager::instance) GameManager::instance->ShowPulgPanel();
        },
        Life());
}

}  // namespace bs
