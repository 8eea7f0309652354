/*
 * Exercises the node tree of a World: lookup by path, sibling order, active state, transforms, hit
 * tests and reparenting. Each test gets a fresh World from the fixture, builds a small tree by
 * hand and reads back the result through the nodes. Nodes are held as plain pointers and are never
 * deleted by the tests.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace bs {
namespace {

class NodeTest : public ::testing::Test {
 protected:
  World world;
};

// A plain path is followed from the root, while a leading "//" lets the first name match at a
// deeper level. Names may contain spaces, and a missing step gives nullptr.
TEST_F(NodeTest, FindResolvesPathsAndDeepNames) {
  Node* canvas = world.CreateNode("Canvas");
  Node* frame = canvas->CreateChild("Frame");
  Node* image = frame->CreateChild("Image");
  Node* spaced = image->CreateChild("Cashout Icon");
  struct Case {
    const char* path;
    Node* expected;
  } cases[] = {
      {"Canvas/Frame/Image", image},  {"Canvas/Frame/Missing", nullptr},
      {"//Frame/Image", image},       {"//Image/Cashout Icon", spaced},
      {"//Cashout Icon", spaced},     {"//Nope", nullptr},
      {"Canvas", canvas},
  };
  for (auto& c : cases) EXPECT_EQ(world.Find(c.path), c.expected) << c.path;
  EXPECT_EQ(spaced->Path(), "Canvas/Frame/Image/Cashout Icon");
}

TEST_F(NodeTest, DeepFindIsDepthFirstInSiblingOrder) {
  Node* a = world.CreateNode("A");
  Node* deep = a->CreateChild("X")->CreateChild("Target");
  world.CreateNode("Target");
  // The match under A/X lies deeper but A comes first among the siblings; a level by level search
  // would return the other node.
  EXPECT_EQ(world.Find("//Target"), deep);
}

TEST_F(NodeTest, SiblingIndexMovesKeepOrder) {
  Node* p = world.CreateNode("P");
  Node* a = p->CreateChild("a");
  Node* b = p->CreateChild("b");
  Node* c = p->CreateChild("c");
  // The order goes from a, b, c to b, c, a, then c, b, a. Index 99 is past the end and is clamped
  // to the last place, giving b, a, c.
  a->SetAsLastSibling();
  EXPECT_EQ(p->child(0), b);
  EXPECT_EQ(p->child(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(p->child(0), c);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  c->SetSiblingIndex(99);
  EXPECT_EQ(p->child(2), c);
}

TEST_F(NodeTest, ActiveInHierarchyFollowsAncestors) {
  Node* p = world.CreateNode("P");
  Node* c = p->CreateChild("C");
  p->SetActive(false);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  // A child created under an inactive parent must pick up that state at once.
  Node* late = p->CreateChild("Late");
  EXPECT_FALSE(late->activeInHierarchy());
  p->SetActive(true);
  EXPECT_TRUE(late->activeInHierarchy());
}

TEST_F(NodeTest, WorldTransformComposesPositionRotationAndScale) {
  Node* p = world.CreateNode("P");
  p->SetLocalPosition(100, 50);
  p->SetLocalEulerAngles({0, 0, 90});
  p->SetLocalScale(2);
  Node* c = p->CreateChild("C");
  c->SetLocalPosition(10, 0);
  // Scale comes first, then rotation, then position: (10, 0) becomes (20, 0), turns to (0, 20) and
  // ends at (100, 70).
  Vec3 w = c->WorldPosition();
  EXPECT_NEAR(w.x, 100, 1e-4);
  EXPECT_NEAR(w.y, 70, 1e-4);
  c->SetWorldPosition({0, 0, 0});
  EXPECT_NEAR(c->WorldPosition().x, 0, 1e-4);
  EXPECT_NEAR(c->WorldPosition().y, 0, 1e-4);
  Vec2 back = c->WorldToLocal(c->LocalToWorld({3, 4}));
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST_F(NodeTest, RectHitTestHonoursPivotAndSize) {
  Node* n = world.CreateNode("N");
  n->SetSize({200, 100});
  n->SetPivot({0, 0});
  n->SetLocalPosition(-100, -50);
  // With the pivot in the lower left corner at (-100, -50), the rect covers x from -100 to 100 and
  // y from -50 to 50.
  EXPECT_TRUE(n->ContainsWorldPoint({0, 0}));
  EXPECT_TRUE(n->ContainsWorldPoint({99, 49}));
  EXPECT_FALSE(n->ContainsWorldPoint({101, 0}));
  EXPECT_FALSE(n->ContainsWorldPoint({0, -51}));
}

TEST_F(NodeTest, ReparentingKeepsWorldPositionWhenAsked) {
  Node* a = world.CreateNode("A");
  a->SetLocalPosition(100, 0);
  Node* b = world.CreateNode("B");
  b->SetLocalPosition(-50, 20);
  Node* c = a->CreateChild("C");
  // With true the local position is recomputed: world x 100 under a parent at -50 gives 150.
  c->SetParent(b, true);
  EXPECT_EQ(c->parent(), b);
  EXPECT_NEAR(c->WorldPosition().x, 100, 1e-4);
  EXPECT_NEAR(c->localPosition().x, 150, 1e-4);
  b->SetParent(c);  // a cycle is refused
  EXPECT_EQ(b->parent(), world.root());
}

}  // namespace
}  // namespace bs
