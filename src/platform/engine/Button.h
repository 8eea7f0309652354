#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Selectable.h"

namespace bs {

// Fires onClick on release inside its rect. Leaving the rect while pressed cancels the press
// (coming back does not revive it). A listener may destroy the button.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Runs the click as if pressed and released (automation, keyboard).
  void Press();

  void Configure(Properties& p) { Selectable::Configure(p); }
};

}  // namespace bs
