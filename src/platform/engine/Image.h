#pragma once

#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/Sprite.h"

namespace bs {

// A sprite (or, without one, a plain rectangle) in the node's rect.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 all four (where the sweep starts).
  enum class FillOrigin { Left, Right, Bottom, Top };

  SpritePtr sprite;
  Type type = Type::Simple;
  // 9-slice borders in sprite pixels (left, bottom, right, top); drawn at canvas units 1:1.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  // Keep the sprite's proportions inside the rect (Simple only).
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  // Sets the node's size to the sprite's pixel size (nothing without a sprite).
  void SetNativeSize();

  // Triangles to draw, in the node's local coordinates, with texture coordinates (0,0 = top-left
  // of the sprite). Covers type, borders, preserveAspect and fill, so every renderer agrees.
  struct Vertex {
    Vec2 pos;
    Vec2 uv;
  };
  std::vector<Vertex> BuildMesh() const;

  // Template properties: Graphic's plus "sprite", "imageType" (Simple|Sliced; "type" is the
  // component's name in a template), "border" [l,b,r,t], "fillAmount", "fillMethod",
  // "fillOrigin", "fillClockwise", "preserveAspect", "nativeSize".
  void Configure(Properties& p);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace bs
