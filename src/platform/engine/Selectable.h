#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/EventHandlers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// Base of pressable widgets: interactable flag (also off when a CanvasGroup above says so) and
// the pressed look, a scale or a tint of the target graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, Scale, ColorTint };

  bool interactable = true;
  Transition transition = Transition::Scale;
  float pressedScale = 0.95f;  // of the node's scale while held (Scale)
  // Tint multiplies the target graphic's colour (ColorTint).
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Graphic to tint; empty = the Graphic on this node.
  NodeRef targetGraphic;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  // Template properties: "interactable", "transition" (None|Scale|ColorTint), "pressedScale",
  // "normalColor", "pressedColor", "disabledColor", "targetGraphic" (node path).
  void Configure(Properties& p);

 protected:
  void OnDisable() override;
  void Update() override;
  // Called when a press ends without a click (pointer left, or disabled).
  void CancelPress();
  void ApplyLook();

  bool pressed_ = false;

 private:
  Vec3 baseScale_{1, 1, 1};
  bool scaled_ = false;
  int lookState_ = -1;  // none applied yet
};

}  // namespace bs
