#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bs {

class Properties;

// Something the renderer draws for a node. Plain appearance settings of widgets are public
// fields (the renderer and tweens read and write them directly); state with rules or events goes
// through methods.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};  // alpha is color.a
  // Whether the raycaster may hit this graphic (a transparent full-screen image with this set is
  // a blocker).
  bool raycastTarget = true;
  // Multiplier owned by a selectable's colour transition, so it never fights a colour tween.
  // The renderer draws color * tint (see DrawItem::color).
  Color tint{1, 1, 1, 1};

  void SetAlpha(float a) { color.a = a; }

  // Template properties: "color", "raycastTarget".
  void Configure(Properties& p);
};

}  // namespace bs
