#pragma once

#include "platform/engine/Component.h"

namespace bs {

// The game screen's small entrance to the developer test panel. Outside developer mode it
// removes its own node as the scene starts, so a player's run has no control that reaches the
// panel; in developer mode its button calls ShowPulgPanel of the game root.
class TestPanelEntrance : public Component {
 protected:
  void Awake() override;
};

}  // namespace bs
