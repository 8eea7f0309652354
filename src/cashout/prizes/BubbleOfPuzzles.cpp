/*
 * Keeps the prize screen's slots filled with bubbles of differing kinds inside static walls. Awake
 * settles the parent and then builds the walls from its rect; enabling refills the slots and
 * disabling destroys the bubbles. A popped bubble reports through ClickBubble, which refills its
 * slot. `bubbleItems` and `indexs` run in parallel by slot and must change together, because
 * `indexs` is what tells the manager which kinds are taken.
 */
#include "cashout/prizes/BubbleOfPuzzles.h"

#include <nlohmann/json.hpp>

#include "cashout/core/CashOutManager.h"
#include "cashout/prizes/PrizeBubble.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(BubbleOfPuzzles)

namespace {

// Thick enough that no drifting bubble can pass through in one step.
constexpr float kWallThickness = 200;

}  // namespace

void BubbleOfPuzzles::Configure(Properties& p) {
  p.Get("bubbleItemPrefab", bubbleItemPrefab);
  p.Get("bubbleItemParent", parentRef_);
  if (const nlohmann::json* list = p.Raw("bubbleItemPos")) {
    if (!list->is_array() || list->size() != kSlots)
      return p.Fail("bubbleItemPos", "must be a list of six positions");
    for (size_t i = 0; i < kSlots; ++i) {
      // Properties reads by field name, so each bare position is wrapped in a small object to be
      // parsed by the same reader as other positions.
      const nlohmann::json wrapped = {{"pos", (*list)[i]}};
      Properties one(wrapped, p.node(), "position");
      if (!one.Get("pos", bubbleItemPos[i]))
        return p.Fail("bubbleItemPos", "holds " + (*list)[i].dump() + ", not a position");
    }
  }
}

void BubbleOfPuzzles::Awake() {
  bubbleItemParent = parentRef_.Get() ? parentRef_.Get() : node();
  BuildWalls();
}

void BubbleOfPuzzles::BuildWalls() {
  // The bubbles' bodies live in the parent's frame, so the walls are its rect's edges.
  const Vec2 size = bubbleItemParent->size();
  const Vec2 pivot = bubbleItemParent->pivot();
  // The frame's origin is the pivot. For a width of 600 and pivot.x 0.5, left is -300 and right
  // 300; a pivot.y of 1 puts the top at 0 and the bottom at minus the height.
  const float left = -pivot.x * size.x;
  const float bottom = -pivot.y * size.y;
  const float right = left + size.x;
  const float top = bottom + size.y;
  const float t = kWallThickness;
  Physics& physics = world()->physics();
  BodyDef def;
  def.type = BodyType::Static;
  walls_ = physics.CreateBody(Life(), def);
  ShapeDef shape;
  shape.friction = 0;
  shape.category = PrizeBubble::kPhysicsCategory;
  shape.mask = PrizeBubble::kPhysicsCategory;
  const float midX = (left + right) / 2;
  const float midY = (bottom + top) / 2;
  // Each wall lies outside its edge with the inner face on it: for a top of 0 the centre is at 100
  // and the wall spans 0 to 200. The extra 2 * t of length closes the corners.
  physics.AddBox(walls_, {size.x + 2 * t, t}, shape, {midX, top + t / 2});
  physics.AddBox(walls_, {size.x + 2 * t, t}, shape, {midX, bottom - t / 2});
  physics.AddBox(walls_, {t, size.y + 2 * t}, shape, {left - t / 2, midY});
  physics.AddBox(walls_, {t, size.y + 2 * t}, shape, {right + t / 2, midY});
}

void BubbleOfPuzzles::OnEnable() { InitBubbles(); }

void BubbleOfPuzzles::OnDisable() { ClearBubbles(); }

void BubbleOfPuzzles::ClearBubbles() {
  for (PrizeBubble* bubble : bubbleItems)
    if (bubble) bubble->node()->Destroy();
  bubbleItems.clear();
  indexs.clear();
}

void BubbleOfPuzzles::InitBubbles() {
  ClearBubbles();
  for (int i = 0; i < kSlots; ++i) {
    // The slot is added before InitBubble, which rejects an index past the end. The kinds of the
    // slots filled so far are already in `indexs`, so the draw can avoid them.
    bubbleItems.push_back(nullptr);
    indexs.push_back(-1);
    InitBubble(i, bubbleItemPos[static_cast<size_t>(i)]);
  }
}

void BubbleOfPuzzles::InitBubble(int i, Vec3 pos) {
  if (i < 0 || i >= static_cast<int>(bubbleItems.size())) return;
  const size_t slot = static_cast<size_t>(i);
  CashOutManager* manager = CashOutManager::Instance();
  // The slot's old kind is still in the list while the new one is drawn, so it differs.
  const int kind = manager ? manager->RandomAwardOfPrizeBubble(indexs) : -1;
  // Cleared before the early returns below, so a refill that fails leaves an empty slot and not a
  // pointer to the popped bubble. The old bubble is not destroyed here.
  bubbleItems[slot] = nullptr;
  indexs[slot] = -1;
  if (kind < 0) return;
  Node* bubbleNode = Resources::Instantiate(bubbleItemPrefab, bubbleItemParent);
  PrizeBubble* bubble = bubbleNode ? bubbleNode->GetComponent<PrizeBubble>() : nullptr;
  if (!bubble) {
    Log::Error("BubbleOfPuzzles: \"" + bubbleItemPrefab + "\" is not a prize bubble");
    if (bubbleNode) bubbleNode->Destroy();
    return;
  }
  bubbleNode->SetName("PrizeBubble" + std::to_string(i));
  bubbleNode->SetLocalPosition(pos);
  bubble->Init(i, kind);
  bubbleItems[slot] = bubble;
  indexs[slot] = kind;
}

void BubbleOfPuzzles::ClickBubble(const PrizeBubble& prizeBubble) {
  // Uses the position the bubble has drifted to, not the slot's start position.
  InitBubble(prizeBubble.bubbleIndex, prizeBubble.node()->localPosition());
}

}  // namespace bs
