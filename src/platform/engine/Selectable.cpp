/*
 * Turns pointer events and outside state into one of three looks and shows it as a scale or a
 * tint. The handlers change pressed_ and call ApplyLook, which works out the state afresh from
 * pressed_, IsInteractable and whether the component is live, then touches the node only if that
 * state differs from lookState_.
 */
#include "platform/engine/Selectable.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Graphic.h"

namespace bs {
namespace {

enum LookState { kNormal = 0, kPressed = 1, kDisabled = 2 };

}  // namespace

bool Selectable::IsInteractable() const {
  return interactable && node() && CanvasGroup::InteractableAt(node());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyLook();
}

// Handled even when not interactable, so pressed_ cannot stay set if the widget was disabled
// during the press.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyLook();
}

void Selectable::OnPointerExit(PointerEventData&) { CancelPress(); }

void Selectable::CancelPress() {
  if (!pressed_) return;
  pressed_ = false;
  ApplyLook();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyLook();
}

// Interactable may change from outside (a flag, a canvas group): the look follows each frame.
void Selectable::Update() { ApplyLook(); }

void Selectable::ApplyLook() {
  const bool live = IsActiveAndEnabled();
  const int state = !IsInteractable() ? kDisabled : (pressed_ && live ? kPressed : kNormal);
  if (state == lookState_) return;
  lookState_ = state;

  // The pressed scale is undone from the scale it started from, so a press never drifts it.
  if (state == kPressed && transition == Transition::Scale && !scaled_) {
    // With pressedScale 0.95 a node at scale 2 shrinks to 1.9 and later gets exactly 2 back. The
    // undo depends on scaled_, not on transition, so it still happens if transition changes during
    // the press.
    baseScale_ = node()->localScale();
    node()->SetLocalScale(baseScale_ * pressedScale);
    scaled_ = true;
  } else if (state != kPressed && scaled_) {
    node()->SetLocalScale(baseScale_);
    scaled_ = false;
  }

  // Runs only on a change of state, so a colour edited in between shows at the next change.
  if (transition == Transition::ColorTint) {
    Node* target = targetGraphic.Get() ? targetGraphic.Get() : node();
    if (auto* graphic = target->GetComponent<Graphic>())
      graphic->tint = state == kPressed    ? pressedColor
                      : state == kDisabled ? disabledColor
                                           : normalColor;
  }
}

void Selectable::Configure(Properties& p) {
  p.Get("interactable", interactable);
  p.GetEnum("transition", transition,
            {{"None", Transition::None},
             {"Scale", Transition::Scale},
             {"ColorTint", Transition::ColorTint}});
  p.Get("pressedScale", pressedScale);
  p.Get("normalColor", normalColor);
  p.Get("pressedColor", pressedColor);
  p.Get("disabledColor", disabledColor);
  p.Get("targetGraphic", targetGraphic);
}

}  // namespace bs
