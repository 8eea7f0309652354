/*
 * Walks the node tree depth first and turns active graphics under an enabled canvas into draw
 * items that already carry their matrix, clip, colour and raycast flags. Collect does the walk,
 * handing inherited state down by value, and SortByLayer then orders the result by layer.
 * RaycastDrawList reads such a list backwards, so the item drawn last is tested first.
 * DrawListCache keeps a list together with copies of the canvas and group settings it was built
 * from, and rebuilds once the tree version or one of those copies no longer matches.
 */
#include "platform/engine/DrawList.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// State inherited from the ancestors. Collect takes it by value, so what one node changes reaches
// its descendants but never its siblings.
struct Context {
  Affine parentWorld;
  const Canvas* layer = nullptr;
  bool clipped = false;
  Rect clip;
  float alpha = 1;
  bool blocks = true;
};

// Rectangles that do not meet give a size of 0, not a negative one: x ranges 0..10 and 15..20 give
// x0 = 15, x1 = 10 and a width of max(0, -5) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Where Collect notes the canvases and groups it passed; null lists, as in CollectDrawList, record
// nothing.
struct Recorder {
  std::vector<const Canvas*>* canvases = nullptr;
  std::vector<const CanvasGroup*>* groups = nullptr;
};

void Collect(const Node& node, Context ctx, std::vector<DrawItem>& out, const Recorder& rec) {
  if (!node.activeInHierarchy() || node.IsDestroying()) return;
  const Affine world = ctx.parentWorld * node.LocalMatrix();
  ctx.parentWorld = world;
  if (node.HasComponentKind(kCanvasKind))
    if (auto* canvas = node.GetComponent<Canvas>(); canvas && canvas->enabled()) {
      // The canvas itself is recorded, not the layer it resolves to, so Fresh also watches the
      // settings of nested canvases.
      ctx.layer = canvas->LayerCanvas();
      if (rec.canvases) rec.canvases->push_back(canvas);
    }
  if (node.HasComponentKind(kCanvasGroupKind))
    for (auto& c : node.components())
      if (c->IsKind(kCanvasGroupKind) && c->IsActiveAndEnabled()) {
        auto* g = static_cast<const CanvasGroup*>(c.get());
        // Alpha multiplies on the way down (0.5 inside 0.5 gives 0.25), while blocks is an AND:
        // once a group turns it off, no group below can turn it on again.
        ctx.alpha *= g->alpha;
        ctx.blocks = ctx.blocks && g->blocksRaycasts;
        if (rec.groups) rec.groups->push_back(g);
      }
  // An empty clip drops only this node's graphics. The walk goes on, so canvases and groups
  // further down are still recorded for the cache.
  if (ctx.layer && node.HasComponentKind(kGraphicKind) &&
      !(ctx.clipped && (ctx.clip.w <= 0 || ctx.clip.h <= 0))) {
    for (auto& c : node.components()) {
      if (!c->IsKind(kGraphicKind) || !c->IsActiveAndEnabled()) continue;
      auto* graphic = static_cast<Graphic*>(c.get());
      DrawItem item;
      item.graphic = graphic;
      item.node = const_cast<Node*>(&node);
      item.canvas = ctx.layer;
      item.sortingOrder = ctx.layer->sortingOrder;
      item.world = world;
      item.clipped = ctx.clipped;
      item.clip = ctx.clip;
      item.groupAlpha = ctx.alpha;
      item.color = {graphic->color.r * graphic->tint.r, graphic->color.g * graphic->tint.g,
                    graphic->color.b * graphic->tint.b,
                    graphic->color.a * graphic->tint.a * ctx.alpha};
      item.raycastable = graphic->raycastTarget && ctx.blocks;
      item.groupsBlock = ctx.blocks;
      out.push_back(item);
    }
  }
  // A mask clips what lies below it, not its own graphic.
  if (node.HasComponentKind(kRectMaskKind))
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->enabled()) {
      Rect r = mask->CanvasRect();
      // Nested masks can only shrink the clip.
      ctx.clip = ctx.clipped ? Intersect(ctx.clip, r) : r;
      ctx.clipped = true;
    }
  for (auto& child : node.children()) Collect(*child, ctx, out, rec);
}

void SortByLayer(std::vector<DrawItem>& items) {
  // The sort must be stable: items of equal order keep the walk's order, which puts parents
  // beneath their children and earlier siblings beneath later ones.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.sortingOrder < b.sortingOrder;
  });
}

}  // namespace

std::vector<DrawItem> CollectDrawList(const World& world) {
  std::vector<DrawItem> items;
  Collect(*world.root(), Context{}, items, Recorder{});
  SortByLayer(items);
  return items;
}

Node* RaycastDrawList(const std::vector<DrawItem>& items, Vec2 canvasPos) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->groupsBlock || !it->graphic->raycastTarget) continue;
    if (it->clipped && !it->clip.Contains(canvasPos)) continue;
    // The point is taken into the node's own space, so a rotated or scaled node is still tested
    // against its plain local rectangle.
    Vec2 local = it->world.Inverse().Apply(canvasPos);
    if (it->node->LocalRect().Contains(local)) return it->node;
  }
  return nullptr;
}

const std::vector<DrawItem>& DrawListCache::Get() {
  if (!Fresh()) Rebuild();
  return items_;
}

bool DrawListCache::Fresh() const {
  // The tree version is compared before the stored canvas and group pointers are followed below.
  if (!built_ || version_ != world_.root()->treeVersion()) return false;
  for (const CanvasState& c : canvases_)
    if (c.canvas->sortingOrder != c.sortingOrder || c.canvas->overrideSorting != c.overrideSorting)
      return false;
  for (const GroupState& g : groups_)
    if (g.group->alpha != g.alpha || g.group->blocksRaycasts != g.blocksRaycasts) return false;
  return true;
}

const std::vector<DrawItem>& DrawListCache::Rebuild() {
  items_.clear();
  std::vector<const Canvas*> canvases;
  std::vector<const CanvasGroup*> groups;
  Collect(*world_.root(), Context{}, items_, Recorder{&canvases, &groups});
  SortByLayer(items_);
  canvases_.clear();
  // The values are copied beside the pointer because Fresh needs the settings as they were at this
  // build.
  for (const Canvas* c : canvases) canvases_.push_back({c, c->sortingOrder, c->overrideSorting});
  groups_.clear();
  for (const CanvasGroup* g : groups) groups_.push_back({g, g->alpha, g->blocksRaycasts});
  version_ = world_.root()->treeVersion();
  built_ = true;
  ++builds_;
  return items_;
}

}  // namespace bs
