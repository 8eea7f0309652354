/*
 * Keeps the most recently awakened mask in a file-wide pointer, paired with its lifetime so that
 * Instance() does not return a destroyed one.
 */
#include "framework/UIObjectMask.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"

namespace bs {

namespace {
UIObjectMask* instance = nullptr;
LifetimeRef instanceLife;
}  // namespace

UIObjectMask* UIObjectMask::Instance() {
  return instance && instanceLife.Alive() ? instance : nullptr;
}

void UIObjectMask::Awake() {
  instance = this;
  instanceLife = Life();
}

void UIObjectMask::OnDestroy() {
  // An older mask destroyed after a newer one awoke must not clear the newer one's entry.
  if (instance == this) {
    instance = nullptr;
    instanceLife = {};
  }
}

std::vector<Input*> UIObjectMask::GraphicRaycaster() const {
  std::vector<Input*> raycasters;
  if (Input* input = Input::Of(world())) raycasters.push_back(input);
  return raycasters;
}

BS_REGISTER_COMPONENT(UIObjectMask)

}  // namespace bs
