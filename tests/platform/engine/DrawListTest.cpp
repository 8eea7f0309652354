/*
 * Builds small node trees and checks which node a point hits and what the draw list holds for each
 * graphic. CollectDrawList walks the world and returns items from back to front; RaycastDrawList
 * then picks the topmost target from them. The world also keeps a list of its own for input
 * raycasts, so results are compared between that list and a fresh one. Further tests change the
 * tree after the kept list was built, and count builds to see that it is remade when a hit could
 * change and reused otherwise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// A root canvas and helpers to put boxes on it.
struct Scene {
  World world;
  // Nodes are created by the world and held here as plain pointers; the tests never delete them
  // directly.
  Node* canvas;
  Scene() {
    canvas = world.CreateNode("Canvas");
    canvas->SetSize({1080, 2340});
    canvas->AddComponent<Canvas>();
  }
  // With the defaults a box covers -100 to 100 on both axes around its parent's centre, so boxes
  // without a position overlap at {0, 0} and only the order decides between them. The Image is
  // what makes the node a raycast target.
  Node* Box(Node* parent, const char* name, Vec2 pos = {0, 0}, Vec2 size = {200, 200}) {
    Node* n = world.CreateNode(name, parent);
    n->SetLocalPosition(pos.x, pos.y);
    n->SetSize(size);
    n->AddComponent<Image>();
    return n;
  }
  // Has no parent argument, so the canvas is the top of its own layer and its sortingOrder counts
  // without overrideSorting.
  Node* Layer(const char* name, int order) {
    Node* n = world.CreateNode(name);
    n->SetSize({1080, 2340});
    n->AddComponent<Canvas>()->sortingOrder = order;
    return n;
  }
  std::string HitAt(Vec2 p) {
    // Collects a new list on every call, which makes it the reference for the kept one. A miss
    // gives an empty string, so tests can compare names without a null check.
    Node* hit = RaycastDrawList(CollectDrawList(world), p);
    return hit ? hit->name() : "";
  }
  // Through the world's kept list, as input raycasts go.
  std::string CachedHitAt(Vec2 p) {
    Node* hit = RaycastDrawList(world.drawList().Get(), p);
    return hit ? hit->name() : "";
  }
};

// One tree and one press: build fills a fresh Scene, and the node found at the given point must
// have the expected name.
struct RaycastCase {
  const char* name;
  std::function<void(Scene&)> build;
  Vec2 at;
  const char* expected;  // "" = nothing
};

TEST(RaycastTest, TheTopMostTargetInLayerAndSiblingOrderIsHit) {
  const RaycastCase cases[] = {
      {"later sibling is on top",
       [](Scene& s) {
         s.Box(s.canvas, "First");
         s.Box(s.canvas, "Second");
       },
       {0, 0},
       "Second"},
      {"child is above its parent",
       [](Scene& s) {
         s.Box(s.Box(s.canvas, "Parent", {0, 0}, {400, 400}), "Child");
       },
       {0, 0},
       "Child"},
      {"outside the child the parent is hit",
       [](Scene& s) {
         // The child ends at 100 on both axes and the parent at 200, so {150, 150} lies on the
         // parent alone.
         s.Box(s.Box(s.canvas, "Parent", {0, 0}, {400, 400}), "Child");
       },
       {150, 150},
       "Parent"},
      {"a later sibling covers an earlier sibling's children",
       [](Scene& s) {
         // Drawing goes depth first: A, AChild, B. A whole subtree is finished before the next
         // sibling starts, so B ends up above AChild.
         s.Box(s.Box(s.canvas, "A"), "AChild");
         s.Box(s.canvas, "B");
       },
       {0, 0},
       "B"},
      {"raycastTarget off lets the press through",
       [](Scene& s) {
         s.Box(s.canvas, "Below");
         // The image is still drawn on top, but the raycast skips it and goes on to the next item
         // below.
         s.Box(s.canvas, "Label")->GetComponent<Image>()->raycastTarget = false;
       },
       {0, 0},
       "Below"},
      {"a text is not a target by default",
       [](Scene& s) {
         s.Box(s.canvas, "Below");
         s.world.CreateNode("Caption", s.canvas)->AddComponent<Text>();
       },
       {0, 0},
       "Below"},
      {"a transparent image still blocks",
       [](Scene& s) {
         s.Box(s.canvas, "Below");
         // Alpha plays no part in hit testing, which lets a fully transparent image act as a press
         // blocker.
         s.Box(s.canvas, "Blocker")->GetComponent<Image>()->color.a = 0;
       },
       {0, 0},
       "Blocker"},
      {"higher sorting order wins over tree order",
       [](Scene& s) {
         // The popup is created first, so by tree order alone the Hud box would be on top.
         s.Box(s.Layer("Popup", 10), "OnPopup");
         s.Box(s.Layer("Hud", 0), "OnHud");
       },
       {0, 0},
       "OnPopup"},
      {"equal sorting order falls back to tree order",
       [](Scene& s) {
         s.Box(s.Layer("L1", 3), "First");
         s.Box(s.Layer("L2", 3), "Second");
       },
       {0, 0},
       "Second"},
      {"nested canvas without override stays in its parent's layer",
       [](Scene& s) {
         Node* inner = s.world.CreateNode("Inner", s.canvas);
         // The 99 has no effect as long as overrideSorting is off: the inner canvas is drawn at
         // its place in the tree, before After.
         inner->AddComponent<Canvas>()->sortingOrder = 99;
         s.Box(inner, "InInner");
         s.Box(s.canvas, "After");
       },
       {0, 0},
       "After"},
      {"nested canvas with override sorting rises above",
       [](Scene& s) {
         Node* inner = s.world.CreateNode("Inner", s.canvas);
         auto* c = inner->AddComponent<Canvas>();
         // The same tree as the case before, but now order 1 puts the inner canvas in a layer
         // above its parent's, so it beats the later sibling.
         c->overrideSorting = true;
         c->sortingOrder = 1;
         s.Box(inner, "InInner");
         s.Box(s.canvas, "After");
       },
       {0, 0},
       "InInner"},
      {"canvas group that does not block lets the press through its subtree",
       [](Scene& s) {
         s.Box(s.canvas, "Below");
         Node* top = s.Box(s.canvas, "Top");
         s.Box(top, "TopChild");
         // The group works on its own node and on the nodes under it: both Top and TopChild must
         // let the press through.
         top->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       {0, 0},
       "Below"},
      {"a disabled canvas group blocks as usual",
       [](Scene& s) {
         s.Box(s.canvas, "Below");
         auto* g = s.Box(s.canvas, "Top")->AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         // Switching the component off cancels its blocksRaycasts = false, so the node is hit as
         // if it had no group.
         g->SetEnabled(false);
       },
       {0, 0},
       "Top"},
      {"a mask clips what lies outside it",
       [](Scene& s) {
         // Row spans y 200 to 400 and the mask y -100 to 100. The press at y 300 is within Row's
         // own rect but outside the mask, so it falls to Back, which reaches to 500.
         s.Box(s.canvas, "Back", {0, 0}, {1000, 1000});
         Node* view = s.Box(s.canvas, "View", {0, 0}, {200, 200});
         view->AddComponent<RectMask>();
         s.Box(view, "Row", {0, 300}, {200, 200});
       },
       {0, 300},
       "Back"},
      {"inside the mask its content is hit",
       [](Scene& s) {
         Node* view = s.Box(s.canvas, "View", {0, 0}, {200, 200});
         view->AddComponent<RectMask>();
         // Row spans y -50 to 150, so y 80 lies both in it and in the mask, which ends at 100.
         s.Box(view, "Row", {0, 50}, {200, 200});
       },
       {0, 80},
       "Row"},
      {"inactive nodes and disabled images are skipped",
       [](Scene& s) {
         s.Box(s.canvas, "Below");
         s.Box(s.canvas, "Hidden")->SetActive(false);
         s.Box(s.canvas, "Off")->GetComponent<Image>()->SetEnabled(false);
       },
       {0, 0},
       "Below"},
      {"graphics outside any canvas are not targets",
       [](Scene& s) { s.Box(s.world.root(), "Loose"); },
       {0, 0},
       ""},
      {"scale and rotation are honoured",
       [](Scene& s) {
         // The press at y 90 needs both changes: rotated but unscaled, the bar would reach only to
         // y 50.
         Node* n = s.Box(s.canvas, "Bar", {0, 0}, {100, 20});
         n->SetLocalScale({2, 1, 1});
         n->SetLocalEulerAngles({0, 0, 90});  // now 20 wide and 200 tall
       },
       {0, 90},
       "Bar"},
      {"outside a rotated rect nothing is hit",
       [](Scene& s) {
         // Unrotated, the bar spans x -50 to 50 and would be hit at 40. Turned by 90 degrees it
         // spans only -10 to 10, so a test against the unrotated rect would fail here.
         Node* n = s.Box(s.canvas, "Bar", {0, 0}, {100, 20});
         n->SetLocalEulerAngles({0, 0, 90});
       },
       {40, 0},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so no node or kept list carries over from the case before.
    Scene scene;
    c.build(scene);
    EXPECT_EQ(scene.HitAt(c.at), c.expected);
    EXPECT_EQ(scene.CachedHitAt(c.at), c.expected);
  }
}

// The kept draw list must never answer for a tree that has changed since it was built: each
// change below happens after a raycast warmed the list, and the next raycast must see it.
TEST(RaycastTest, AKeptListSeesEveryChangeMadeAfterIt) {
  // Three boxes lie over {0, 0}: Top, then Behind in the same layer, then Under in the layer
  // below. A change that takes Top away therefore shows Behind, and one that lowers the whole
  // front layer to order 0, below the back layer's 1, shows Under.
  struct Fixture : Scene {
    Node* front;
    Node* back;
    Node* top;
    Node* under;
    Fixture() {
      back = Layer("BackLayer", 1);
      front = Layer("FrontLayer", 2);
      under = Box(back, "Under", {0, 0}, {600, 600});
      Box(front, "Behind");
      top = Box(front, "Top");
      top->AddComponent<CanvasGroup>();
    }
  };
  struct Change {
    const char* name;
    std::function<void(Fixture&)> change;
    const char* expected;
  };
  const Change changes[] = {
      {"hidden", [](Fixture& f) { f.top->SetActive(false); }, "Behind"},
      {"moved away", [](Fixture& f) { f.top->SetLocalPosition(500, 900); }, "Behind"},
      {"resized aside",
       [](Fixture& f) {
         f.top->SetSize({50, 50});
         // A pivot of 2 puts the rect's lower-left corner 2 x 50 = 100 units before the node's
         // position. It then spans -100 to -50 on both axes and no longer covers {0, 0}.
         f.top->SetPivot({2, 2});
       },
       "Behind"},
      {"image turned off", [](Fixture& f) { f.top->GetComponent<Image>()->SetEnabled(false); },
       "Behind"},
      {"no longer a target",
       [](Fixture& f) { f.top->GetComponent<Image>()->raycastTarget = false; }, "Behind"},
      {"its group lets presses through",
       [](Fixture& f) { f.top->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, "Behind"},
      {"its layer sorted below",
       [](Fixture& f) { f.front->GetComponent<Canvas>()->sortingOrder = 0; }, "Under"},
      {"destroyed", [](Fixture& f) { f.top->Destroy(); }, "Behind"},
      {"destroyed and swept",
       [](Fixture& f) {
         f.top->Destroy();
         // The case before stops at Destroy, so the node must drop out of hits before the sweep.
         // Here it is swept as well, and a stale list would still point at it.
         f.world.FlushDestroys();
       },
       "Behind"},
      {"moved under a hidden parent",
       [](Fixture& f) {
         Node* hidden = f.world.CreateNode("Hidden", f.front);
         // Top stays active itself; it drops out because its new parent is not.
         hidden->SetActive(false);
         f.top->SetParent(hidden);
       },
       "Behind"},
      {"a blocker put over it", [](Fixture& f) { f.Box(f.front, "Blocker"); }, "Blocker"},
      {"the back box brought to the front", [](Fixture& f) { f.under->SetParent(f.front); },
       "Under"},
      {"sent behind its sibling", [](Fixture& f) { f.top->SetAsFirstSibling(); }, "Behind"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Input input(f.world);
    // Builds the kept list while Top is still in front. Without this raycast the list would first
    // be built after the change and the test would prove nothing.
    ASSERT_EQ(input.Raycast({0, 0}), f.top);
    c.change(f);
    Node* hit = input.Raycast({0, 0});
    EXPECT_EQ(hit ? hit->name() : "", c.expected);
    EXPECT_EQ(f.HitAt({0, 0}), c.expected);  // and the same as a list built afresh
  }
}

TEST(RaycastTest, RaycastsReuseTheListWhileNothingChanges) {
  Scene s;
  Node* box = s.Box(s.canvas, "Box");
  Input input(s.world);
  EXPECT_EQ(input.Raycast({0, 0}), box);
  // The count is compared with this starting value, as the first raycast has already caused a
  // build.
  const uint64_t builds = s.world.drawList().builds();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(input.Raycast({static_cast<float>(i), 0}), box);
  box->GetComponent<Image>()->color = {1, 0, 0, 1};  // appearance alone: no hit changes
  EXPECT_EQ(input.Raycast({0, 0}), box);
  EXPECT_EQ(s.world.drawList().builds(), builds);
  // The box is still under the point, so the hit stays the same, but moving can alter hits and so
  // must cost exactly one rebuild.
  box->SetLocalPosition(1, 0);
  EXPECT_EQ(input.Raycast({0, 0}), box);
  EXPECT_EQ(s.world.drawList().builds(), builds + 1);
}

TEST(DrawListTest, ItemsCarryLayerColourAndClip) {
  Scene s;
  Node* popup = s.Layer("Popup", 5);
  // Dim is created before Back yet comes last in the list, because its layer's order 5 puts it
  // above the root canvas.
  Node* dim = s.Box(popup, "Dim");
  Node* back = s.Box(s.canvas, "Back", {0, 0}, {400, 400});
  back->AddComponent<RectMask>();
  auto* group = back->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Node* icon = s.Box(back, "Icon");
  auto* image = icon->GetComponent<Image>();
  image->color = {1, 0.5f, 1, 0.8f};
  image->tint = {0.5f, 1, 1, 0.5f};
  Node* gone = s.Box(back, "Gone");
  gone->AddComponent<RectMask>();
  s.Box(gone, "InsideEmpty");
  // The mask becomes empty after its child was added, so no point of InsideEmpty can show.
  gone->SetSize({0, 0});

  auto items = CollectDrawList(s.world);
  std::vector<std::string> order;
  for (auto& item : items) order.push_back(item.node->name());
  // The mask's own picture is drawn unclipped; the child of an empty mask is left out.
  EXPECT_EQ(order, (std::vector<std::string>{"Back", "Icon", "Gone", "Dim"}));

  const DrawItem& iconItem = items[1];
  EXPECT_EQ(iconItem.graphic, image);
  EXPECT_EQ(iconItem.canvas, s.canvas->GetComponent<Canvas>());
  EXPECT_TRUE(iconItem.clipped);
  // The clip is Back's 400-unit rect, not the 200-unit rect of the icon.
  EXPECT_FLOAT_EQ(iconItem.clip.w, 400);
  EXPECT_FLOAT_EQ(iconItem.groupAlpha, 0.5f);
  EXPECT_FLOAT_EQ(iconItem.color.r, 0.5f);
  EXPECT_FLOAT_EQ(iconItem.color.g, 0.5f);
  // Colour, tint and group alpha multiply: 0.8 x 0.5 x 0.5 = 0.2. Red is 1 x 0.5 and green 0.5 x
  // 1, as the group acts on alpha alone.
  EXPECT_FLOAT_EQ(iconItem.color.a, 0.8f * 0.5f * 0.5f);
  EXPECT_FALSE(items[0].clipped);
  EXPECT_EQ(items[3].sortingOrder, 5);
  EXPECT_EQ(items[3].node, dim);
}

}  // namespace
}  // namespace bs
