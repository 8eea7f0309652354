#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bs {

// Screen pixels (origin top-left, y down) <-> canvas units (origin at the centre, y up) for a
// canvas drawn into `viewport` (a rect of the screen in pixels; the app letterboxes by choosing
// it).
struct CanvasMapping {
  Rect viewport;    // x, y: top-left corner in screen pixels
  Vec2 canvasSize;  // in canvas units
  float scale = 1;  // screen pixels per canvas unit
  Vec2 CanvasToScreen(Vec2 canvas) const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
};

// Scale with screen size, matching height: the canvas is always referenceHeight (2340) units
// tall and its width follows the viewport's aspect. Sets its node's size to the canvas size.
class CanvasScaler : public Component {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 2340;

  // Canvas size and mapping for a viewport, without a component.
  static CanvasMapping MappingFor(Rect viewport);

  // The whole screen is the viewport.
  void SetScreenSize(float widthPx, float heightPx);
  void SetViewport(Rect viewportPx);
  const CanvasMapping& mapping() const { return mapping_; }
  Vec2 canvasSize() const { return mapping_.canvasSize; }
  Vec2 ScreenToCanvas(Vec2 screen) const { return mapping_.ScreenToCanvas(screen); }
  Vec2 CanvasToScreen(Vec2 canvas) const { return mapping_.CanvasToScreen(canvas); }

 protected:
  void Awake() override;

 private:
  CanvasMapping mapping_ = MappingFor({0, 0, kReferenceWidth, kReferenceHeight});
};

}  // namespace bs
