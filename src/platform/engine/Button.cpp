/*
 * Sends pointer clicks and direct presses through one active-and-interactable check before onClick
 * fires.
 */
#include "platform/engine/Button.h"

namespace bs {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace bs
