/*
 * Fits a canvas of fixed height to a viewport and converts points between the two spaces.
 * SetViewport recomputes the mapping and pushes the size to the node; before the component has a
 * node only the mapping is stored, and Awake applies it.
 */
#include "platform/engine/CanvasScaler.h"

#include "platform/engine/Node.h"

namespace bs {

Vec2 CanvasMapping::CanvasToScreen(Vec2 canvas) const {
  return {viewport.x + viewport.w / 2 + canvas.x * scale,
          viewport.y + viewport.h / 2 - canvas.y * scale};
}

Vec2 CanvasMapping::ScreenToCanvas(Vec2 screen) const {
  // Scale is 0 for an empty viewport, so this avoids a division by zero.
  if (scale <= 0) return {};
  return {(screen.x - viewport.x - viewport.w / 2) / scale,
          (viewport.y + viewport.h / 2 - screen.y) / scale};
}

CanvasMapping CanvasScaler::MappingFor(Rect viewport) {
  CanvasMapping m;
  m.viewport = viewport;
  if (viewport.w <= 0 || viewport.h <= 0) {
    // A minimised window: keep the reference canvas and map nothing onto it.
    m.canvasSize = {kReferenceWidth, kReferenceHeight};
    m.scale = 0;
    return m;
  }
  // A 540x1170 viewport gives scale 0.5 and a canvas 1080 units wide.
  m.scale = viewport.h / kReferenceHeight;
  m.canvasSize = {viewport.w / m.scale, kReferenceHeight};
  return m;
}

void CanvasScaler::SetScreenSize(float widthPx, float heightPx) {
  SetViewport({0, 0, widthPx, heightPx});
}

void CanvasScaler::SetViewport(Rect viewportPx) {
  mapping_ = MappingFor(viewportPx);
  if (node()) node()->SetSize(mapping_.canvasSize);
}

void CanvasScaler::Awake() { node()->SetSize(mapping_.canvasSize); }

}  // namespace bs
