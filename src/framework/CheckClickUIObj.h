#pragma once

namespace bs {

// Pointer-over-UI test, for world-space input that must ignore presses meant for the interface.
class CheckClickUIObj {
 public:
  CheckClickUIObj() = delete;

  // Whether a raycast target of the interface is under the current pointer position; false when
  // no UIObjectMask exists.
  static bool CheckGuiRaycastObjects();
};

}  // namespace bs
