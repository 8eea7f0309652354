/*
 * Loads colour and raycast settings from a template, leaving tint alone.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/ComponentRegistry.h"

namespace bs {

void Graphic::Configure(Properties& p) {
  p.Get("color", color);
  p.Get("raycastTarget", raycastTarget);
}

}  // namespace bs
