#pragma once

namespace bs {

// The countdown chest's button as the flow controller drives it. The button lives with the
// screens, above this layer, so the controller reaches it through this face only.
class CountdownChestTarget {
 public:
  // Shows the chest and starts its wobble.
  virtual void Open() = 0;
  // Hides the chest.
  virtual void Close() = 0;
  // The chest is on the screen (its own object is active).
  virtual bool IsShowing() const = 0;

 protected:
  ~CountdownChestTarget() = default;
};

}  // namespace bs
