#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace bs {

class Input;

// Gives CheckClickUIObj the raycasters of its scene. The raycasters are the input of the world
// the component lives in, looked up on each read so that nothing outlives the input.
class UIObjectMask : public Component {
 public:
  // The last mask created and still alive; nullptr otherwise.
  static UIObjectMask* Instance();

  std::vector<Input*> GraphicRaycaster() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace bs
