/*
 * Asks each Input listed by UIObjectMask to raycast at its own pointer position, stopping at the
 * first hit.
 */
#include "framework/CheckClickUIObj.h"

#include "framework/UIObjectMask.h"
#include "platform/engine/Input.h"

namespace bs {

bool CheckClickUIObj::CheckGuiRaycastObjects() {
  UIObjectMask* mask = UIObjectMask::Instance();
  if (!mask) return false;
  for (Input* raycaster : mask->GraphicRaycaster()) {
    if (raycaster->Raycast(raycaster->pointerPosition())) return true;
  }
  return false;
}

}  // namespace bs
