/*
 * Positions the active children of a node, optionally resizing them, and can grow or shrink the
 * node to fit. Rebuild's order matters because later steps read sizes written by earlier ones:
 * nested fitting groups, then stretched child sizes, the content size, the node's own size and
 * last the positions. Local y points up, so layouts start at the top edge and subtract as they go
 * down. Configure only fills in the settings; they take effect at the next Rebuild.
 */
#include "platform/engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {
namespace {

// 0 = start (left / top), 0.5 = middle, 1 = end (right / bottom).
float HorizontalPart(Anchor a) {
  switch (a) {
    case Anchor::UpperLeft:
    case Anchor::MiddleLeft:
    case Anchor::LowerLeft:
      return 0;
    case Anchor::UpperCenter:
    case Anchor::MiddleCenter:
    case Anchor::LowerCenter:
      return 0.5f;
    default:
      return 1;
  }
}

// The fraction counts downward from the top although y points up, so callers subtract it from the
// top edge.
float VerticalPart(Anchor a) {
  switch (a) {
    case Anchor::UpperLeft:
    case Anchor::UpperCenter:
    case Anchor::UpperRight:
      return 0;
    case Anchor::MiddleLeft:
    case Anchor::MiddleCenter:
    case Anchor::MiddleRight:
      return 0.5f;
    default:
      return 1;
  }
}

// Places a child so that its rect's left and top edges land on (left, top).
void PlaceTopLeft(Node* child, float left, float top) {
  // A node's local position is where its pivot sits, so the edges are converted through pivot and
  // size. With size (100, 40), pivot (0.5, 0.5), left 10 and top 0, the position becomes (60,
  // -20). Scale and rotation are not taken into account.
  Vec2 size = child->size();
  Vec2 pivot = child->pivot();
  Vec3 p = child->localPosition();
  child->SetLocalPosition({left + pivot.x * size.x, top - (1 - pivot.y) * size.y, p.z});
}

}  // namespace

void LayoutGroup::Rebuild() {
  Node* self = node();
  if (!self) return;
  std::vector<Node*> items;
  // Inactive children and those being destroyed take no slot, so the others close the gap.
  for (auto& child : self->children())
    if (child->activeSelf() && !child->IsDestroying()) items.push_back(child.get());
  // A nested group with fitContent changes its own size, which the measurements below depend on,
  // so it must be rebuilt first.
  for (Node* child : items)
    if (auto* nested = child->GetComponent<LayoutGroup>(); nested && nested->enabled())
      if (nested->fitContent) nested->Rebuild();

  const float n = static_cast<float>(items.size());
  Rect r = self->LocalRect();
  float innerW = r.w - paddingLeft - paddingRight;
  float innerH = r.h - paddingTop - paddingBottom;
  const float hx = HorizontalPart(childAlignment), vy = VerticalPart(childAlignment);

  if (type == Type::Grid) {
    // The last column has no gap after it, so one spacing is added to the width before dividing:
    // width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. At least one column is
    // kept even when no cell fits.
    int cols = columns > 0 ? columns
                           : std::max(1, static_cast<int>(std::floor((innerW + spacing.x) /
                                                                     (cellSize.x + spacing.x))));
    int count = static_cast<int>(items.size());
    // A single unfilled row is aligned by the cells it really has: 2 children in 5 columns make a
    // block 2 cells wide.
    int usedCols = std::min(count, cols);
    // Rounds up so that a partly filled last row counts: 7 children in 3 columns need 3 rows.
    int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    Vec2 block{usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
               rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    contentSize_ = {block.x + paddingLeft + paddingRight, block.y + paddingTop + paddingBottom};
    if (fitContent) {
      Vec2 size = self->size();
      if (columns > 0) size.x = contentSize_.x;  // free columns follow the width instead
      size.y = contentSize_.y;
      self->SetSize(size);
      // The rect's origin depends on size and pivot, so it has to be read again after resizing.
      r = self->LocalRect();
      innerW = r.w - paddingLeft - paddingRight;
      innerH = r.h - paddingTop - paddingBottom;
    }
    // The alignment fraction shares out the free room: 320 of width around a 210 block leaves 110,
    // so centring shifts it by 55. When the block is larger than the room, the shift is negative
    // and centred content overflows on both sides.
    float left = r.x + paddingLeft + (innerW - block.x) * hx;
    float top = r.y + r.h - paddingTop - (innerH - block.y) * vy;
    for (int i = 0; i < count; ++i) {
      Node* child = items[i];
      child->SetSize(cellSize);
      PlaceTopLeft(child, left + static_cast<float>(i % cols) * (cellSize.x + spacing.x),
                   top - static_cast<float>(i / cols) * (cellSize.y + spacing.y));
    }
    return;
  }

  const bool vertical = type == Type::Vertical;
  const float gap = vertical ? spacing.y : spacing.x;
  // There is one gap fewer than there are children; the clamp keeps an empty group at zero.
  const float gaps = std::max(0.0f, n - 1) * gap;
  // Stretching along the main axis shares the room equally; across, each child fills it.
  if (vertical ? controlChildHeight : controlChildWidth) {
    // With 320 of room, three children and a gap of 10, each gets (320 - 20) / 3 = 100. Gaps
    // larger than the room give zero, not a negative size.
    float share = n > 0 ? std::max(0.0f, ((vertical ? innerH : innerW) - gaps) / n) : 0;
    for (Node* child : items) {
      Vec2 s = child->size();
      (vertical ? s.y : s.x) = share;
      child->SetSize(s);
    }
  }
  if (vertical ? controlChildWidth : controlChildHeight) {
    for (Node* child : items) {
      Vec2 s = child->size();
      (vertical ? s.x : s.y) = vertical ? innerW : innerH;
      child->SetSize(s);
    }
  }
  // Sizes are measured only now so that any stretching above is included; the total along the main
  // axis starts with the gaps.
  float main = gaps, cross = 0;
  for (Node* child : items) {
    Vec2 s = child->size();
    main += vertical ? s.y : s.x;
    cross = std::max(cross, vertical ? s.x : s.y);
  }
  contentSize_ = vertical
                     ? Vec2{cross + paddingLeft + paddingRight, main + paddingTop + paddingBottom}
                     : Vec2{main + paddingLeft + paddingRight, cross + paddingTop + paddingBottom};
  // Only the main axis is fitted; the size across stays as it was. Afterwards the main-axis room
  // matches the content, so alignment has an effect only across.
  if (fitContent) {
    Vec2 size = self->size();
    (vertical ? size.y : size.x) = vertical ? contentSize_.y : contentSize_.x;
    self->SetSize(size);
    r = self->LocalRect();
    innerW = r.w - paddingLeft - paddingRight;
    innerH = r.h - paddingTop - paddingBottom;
  }
  const float left = r.x + paddingLeft;
  const float top = r.y + r.h - paddingTop;
  if (vertical) {
    // The column is aligned as one block along y, while each child is aligned across by its own
    // width.
    float y = top - (innerH - main) * vy;
    for (Node* child : items) {
      Vec2 s = child->size();
      PlaceTopLeft(child, left + (innerW - s.x) * hx, y);
      y -= s.y + gap;
    }
  } else {
    float x = left + (innerW - main) * hx;
    for (Node* child : items) {
      Vec2 s = child->size();
      PlaceTopLeft(child, x, top - (innerH - s.y) * vy);
      x += s.x + gap;
    }
  }
}

void LayoutGroup::Configure(Properties& p) {
  p.GetEnum("layout", type,
            {{"Vertical", Type::Vertical}, {"Horizontal", Type::Horizontal}, {"Grid", Type::Grid}});
  // One number sets all four sides. Element types are checked before reading because get<float>()
  // throws on a non-number; any other shape is reported and leaves the padding fields untouched.
  if (const auto* pad = p.Raw("padding")) {
    if (pad->is_number()) {
      paddingLeft = paddingRight = paddingTop = paddingBottom = pad->get<float>();
    } else if (pad->is_array() && pad->size() == 4 &&
               std::all_of(pad->begin(), pad->end(), [](auto& v) { return v.is_number(); })) {
      paddingLeft = (*pad)[0].get<float>();
      paddingRight = (*pad)[1].get<float>();
      paddingTop = (*pad)[2].get<float>();
      paddingBottom = (*pad)[3].get<float>();
    } else {
      p.Fail("padding", "must be a number or [left, right, top, bottom]");
    }
  }
  p.Get("spacing", spacing);
  p.Get("cellSize", cellSize);
  p.Get("columns", columns);
  p.GetEnum("childAlignment", childAlignment,
            {{"UpperLeft", Anchor::UpperLeft},
             {"UpperCenter", Anchor::UpperCenter},
             {"UpperRight", Anchor::UpperRight},
             {"MiddleLeft", Anchor::MiddleLeft},
             {"MiddleCenter", Anchor::MiddleCenter},
             {"MiddleRight", Anchor::MiddleRight},
             {"LowerLeft", Anchor::LowerLeft},
             {"LowerCenter", Anchor::LowerCenter},
             {"LowerRight", Anchor::LowerRight}});
  p.Get("controlChildWidth", controlChildWidth);
  p.Get("controlChildHeight", controlChildHeight);
  p.Get("fitContent", fitContent);
}

}  // namespace bs
