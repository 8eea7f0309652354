#pragma once

#include <any>
#include <vector>

#include "platform/engine/Component.h"

namespace bs {

// The arguments a window is shown with, read by position (std::any_cast).
using WindowArgs = std::vector<std::any>;

// Base of every window of the reward layer. Window templates are stored active, so building one
// runs the view's Awake and OnEnable once before the window manager hides it; a view sets
// `isCreate` in its first OnEnable and skips its opening animation that time.
class UIBaseView : public Component {
 public:
  bool isCreate = false;

  // Takes the arguments before the window becomes visible; overrides call the base first.
  virtual void UI_OnEnable(const WindowArgs& obj);
  // UI_OnEnable(obj), then activates the window's object (its OnEnable sees the new arguments).
  void Open(const WindowArgs& obj);
};

}  // namespace bs
