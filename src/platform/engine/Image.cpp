/*
 * Turns an image's settings into triangles in node coordinates. BuildMesh picks the area to draw,
 * lays it out as one quad or as up to nine for a sliced sprite, then emits the quads whole, cut
 * along one axis, or as a pie. Every cut interpolates texture coordinates afresh, so a partial
 * fill uncovers the sprite instead of squeezing it. Positions grow upwards while v grows
 * downwards, which is why v starts at 1 on the bottom edge.
 */
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {
namespace {

using Vertex = Image::Vertex;

// An axis-aligned piece of the image: where it goes and which part of the sprite it shows.
// Texture coordinates vary linearly over the piece.
struct Quad {
  Rect pos;
  float u0, v0, u1, v1;  // at pos's left/bottom and right/top edges
  // A piece of zero width or height returns its left or bottom coordinate instead of dividing by
  // zero.
  Vec2 UvAt(Vec2 p) const {
    float tx = pos.w != 0 ? (p.x - pos.x) / pos.w : 0;
    float ty = pos.h != 0 ? (p.y - pos.y) / pos.h : 0;
    return {Lerp(u0, u1, tx), Lerp(v0, v1, ty)};
  }
};

void EmitQuad(const Quad& q, std::vector<Vertex>& out) {
  Vec2 bl{q.pos.x, q.pos.y}, br{q.pos.x + q.pos.w, q.pos.y};
  Vec2 tr{q.pos.x + q.pos.w, q.pos.y + q.pos.h}, tl{q.pos.x, q.pos.y + q.pos.h};
  for (Vec2 p : {bl, br, tr, bl, tr, tl}) out.push_back({p, q.UvAt(p)});
}

// Keeps the part of a quad inside [lo, hi] along one axis.
bool ClipQuad(Quad& q, bool horizontal, float lo, float hi) {
  float start = horizontal ? q.pos.x : q.pos.y;
  float end = start + (horizontal ? q.pos.w : q.pos.h);
  float a = std::max(start, lo), b = std::min(end, hi);
  // Ranges that merely touch count as outside, so no zero-width piece gets through; q is then left
  // unchanged.
  if (b <= a) return false;
  // Both ends are sampled before q.pos changes, because UvAt interpolates over the current
  // position. A quad 100 wide with u from 0 to 1, clipped to its first 30 units, ends with w = 30
  // and u1 = 0.3.
  Vec2 uvA = q.UvAt(horizontal ? Vec2{a, q.pos.y} : Vec2{q.pos.x, a});
  Vec2 uvB = q.UvAt(horizontal ? Vec2{b, q.pos.y} : Vec2{q.pos.x, b});
  if (horizontal) {
    q.pos.x = a;
    q.pos.w = b - a;
    q.u0 = uvA.x;
    q.u1 = uvB.x;
  } else {
    q.pos.y = a;
    q.pos.h = b - a;
    q.v0 = uvA.y;
    q.v1 = uvB.y;
  }
  return true;
}

// Where the rect's edge is hit by a ray from its centre at `angle` (radians).
Vec2 EdgePoint(const Rect& r, float angle) {
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  float dx = std::cos(angle), dy = std::sin(angle);
  // A ray almost parallel to an edge never reaches it, so infinity lets the other axis win the
  // min. For a 200 by 100 rect at 45 degrees, tx is about 141 and ty about 71, so the ray leaves
  // through the top edge.
  float tx = std::abs(dx) > 1e-6f ? (r.w / 2) / std::abs(dx) : INFINITY;
  float ty = std::abs(dy) > 1e-6f ? (r.h / 2) / std::abs(dy) : INFINITY;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

// A pie of the quad around its centre: a fan from the start edge point through every corner the
// sweep passes to the end edge point. Exact, since the rect's edges are straight between corners.
void EmitRadial(const Quad& q, float startAngle, bool clockwise, float amount,
                std::vector<Vertex>& out) {
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  const Rect& r = q.pos;
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  float sweep = amount * kTau;
  float dir = clockwise ? -1.0f : 1.0f;
  std::vector<std::pair<float, Vec2>> points;  // (angle travelled, point)
  points.push_back({0, EdgePoint(r, startAngle)});
  for (Vec2 corner :
       {Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}, Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}}) {
    float a = std::atan2(corner.y - c.y, corner.x - c.x);
    // fmod keeps the sign of its input, so negative results are wrapped into one turn. Starting at
    // the top and going clockwise on a square, the top right corner comes after 45 degrees and the
    // top left after 315.
    float travelled = std::fmod(dir * (a - startAngle), kTau);
    if (travelled < 0) travelled += kTau;
    if (travelled > 0 && travelled < sweep) points.push_back({travelled, corner});
  }
  std::sort(points.begin(), points.end(), [](auto& x, auto& y) { return x.first < y.first; });
  points.push_back({sweep, EdgePoint(r, startAngle + dir * sweep)});
  for (size_t i = 0; i + 1 < points.size(); ++i)
    for (Vec2 p : {c, points[i].second, points[i + 1].second}) out.push_back({p, q.UvAt(p)});
}

float RadialStart(Image::FillOrigin origin) {
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (origin) {
    case Image::FillOrigin::Right:
      return 0;
    case Image::FillOrigin::Top:
      return kPi / 2;
    case Image::FillOrigin::Left:
      return kPi;
    case Image::FillOrigin::Bottom:
      break;
  }
  return -kPi / 2;
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (!sprite || !node()) return;
  node()->SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

std::vector<Image::Vertex> Image::BuildMesh() const {
  std::vector<Vertex> out;
  if (!node() || fillAmount_ <= 0) return out;
  Rect r = node()->LocalRect();
  if (r.w <= 0 || r.h <= 0) return out;
  const bool hasSprite = sprite && sprite->width > 0 && sprite->height > 0;

  if (hasSprite && type == Type::Simple && preserveAspect) {
    float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    // A 300 by 100 rect with a 200 by 100 sprite compares 3 with 2, so the width drops to 200 and
    // x moves in by 50. Overwriting r makes a partial fill run over the fitted area, not the
    // node's full rect.
    if (r.w / r.h > spriteAspect) {
      float w = r.h * spriteAspect;
      r = {r.x + (r.w - w) / 2, r.y, w, r.h};
    } else {
      float h = r.w / spriteAspect;
      r = {r.x, r.y + (r.h - h) / 2, r.w, h};
    }
  }

  std::vector<Quad> quads;
  const bool sliced = hasSprite && type == Type::Sliced &&
                      (borderLeft > 0 || borderRight > 0 || borderBottom > 0 || borderTop > 0);
  // A radial fill sweeps the whole rect; it is drawn with the simple mapping.
  if (sliced && fillMethod != FillMethod::Radial360) {
    // Borders shrink together when the rect is smaller than they are.
    float k = 1;
    // Both axes share one factor, so corners keep their proportions. Left and right borders of 30
    // in a width of 40 give k = 2/3, hence 20 each and no middle column.
    if (borderLeft + borderRight > r.w) k = std::min(k, r.w / (borderLeft + borderRight));
    if (borderBottom + borderTop > r.h) k = std::min(k, r.h / (borderBottom + borderTop));
    float sw = static_cast<float>(sprite->width), sh = static_cast<float>(sprite->height);
    float xs[4] = {r.x, r.x + borderLeft * k, r.x + r.w - borderRight * k, r.x + r.w};
    float ys[4] = {r.y, r.y + borderBottom * k, r.y + r.h - borderTop * k, r.y + r.h};
    // Texture cuts use the unscaled borders: a shrunken border still shows its whole strip of the
    // sprite.
    float us[4] = {0, borderLeft / sw, 1 - borderRight / sw, 1};
    float vs[4] = {1, 1 - borderBottom / sh, borderTop / sh, 0};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        Rect p{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
        if (p.w > 0 && p.h > 0) quads.push_back({p, us[col], vs[row], us[col + 1], vs[row + 1]});
      }
  } else {
    quads.push_back({r, 0, 1, 1, 0});
  }

  if (fillAmount_ >= 1) {
    for (const Quad& q : quads) EmitQuad(q, out);
    return out;
  }
  if (fillMethod == FillMethod::Radial360) {
    // Slicing was ruled out for this method above, so the list holds exactly one quad.
    EmitRadial(quads.front(), RadialStart(fillOrigin), fillClockwise, fillAmount_, out);
    return out;
  }
  const bool horizontal = fillMethod == FillMethod::Horizontal;
  const float start = horizontal ? r.x : r.y;
  const float length = horizontal ? r.w : r.h;
  // An origin that doesn't belong to the axis counts as the left or bottom one.
  const bool fromEnd = horizontal ? fillOrigin == FillOrigin::Right : fillOrigin == FillOrigin::Top;
  const float lo = fromEnd ? start + length * (1 - fillAmount_) : start;
  const float hi = fromEnd ? start + length : start + length * fillAmount_;
  for (Quad q : quads)
    if (ClipQuad(q, horizontal, lo, hi)) EmitQuad(q, out);
  return out;
}

void Image::Configure(Properties& p) {
  Graphic::Configure(p);
  p.Get("sprite", sprite);
  p.GetEnum("imageType", type, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}});
  if (const auto* border = p.Raw("border")) {
    // All four entries are checked before one is stored, so a bad border leaves the old values
    // whole.
    bool good = border->is_array() && border->size() == 4;
    for (size_t i = 0; good && i < 4; ++i) good = (*border)[i].is_number();
    if (good) {
      borderLeft = (*border)[0].get<float>();
      borderBottom = (*border)[1].get<float>();
      borderRight = (*border)[2].get<float>();
      borderTop = (*border)[3].get<float>();
    } else {
      p.Fail("border", "must be [left, bottom, right, top]");
    }
  }
  float amount = fillAmount_;
  if (p.Get("fillAmount", amount)) SetFillAmount(amount);
  p.GetEnum("fillMethod", fillMethod,
            {{"Horizontal", FillMethod::Horizontal},
             {"Vertical", FillMethod::Vertical},
             {"Radial360", FillMethod::Radial360}});
  p.GetEnum("fillOrigin", fillOrigin,
            {{"Left", FillOrigin::Left},
             {"Right", FillOrigin::Right},
             {"Bottom", FillOrigin::Bottom},
             {"Top", FillOrigin::Top}});
  p.Get("fillClockwise", fillClockwise);
  p.Get("preserveAspect", preserveAspect);
  bool native = false;
  // Runs after the sprite has been read, as the size comes from it.
  if (p.Get("nativeSize", native) && native) SetNativeSize();
}

}  // namespace bs
