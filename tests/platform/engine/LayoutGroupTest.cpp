/*
 * Places children with LayoutGroup and compares their positions and sizes with figures worked out
 * by hand. LayoutScene builds a panel with its children, a test sets the layout's public fields,
 * and a Rebuild() call then applies them, so fields must be set before it. The nested test calls
 * World::Step instead and leaves the order of the two layouts to the world. Positions are relative
 * to the panel's middle with y pointing up, so a 400 x 300 panel runs from -200 to 200 and from
 * 150 at the top down to -150.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/LayoutGroup.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// A 400 x 300 panel (pivot in the middle) with children of 100x50, 80x40 and 120x60.
struct LayoutScene {
  World world;
  Node* panel;
  LayoutGroup* layout;
  std::vector<Node*> kids;
  explicit LayoutScene(int count = 3) {
    panel = world.CreateNode("Panel");
    panel->SetSize({400, 300});
    // There are five sizes, so count must not exceed 5.
    const Vec2 sizes[] = {{100, 50}, {80, 40}, {120, 60}, {90, 30}, {70, 70}};
    for (int i = 0; i < count; ++i) {
      Node* k = world.CreateNode("Kid", panel);
      k->SetSize(sizes[i]);
      kids.push_back(k);
    }
    layout = panel->AddComponent<LayoutGroup>();
  }
};

struct LayoutCase {
  const char* name;
  int children;
  std::function<void(LayoutScene&)> setUp;
  // Expected localPosition of the active children only, in sibling order. It is the child's centre
  // only while its pivot is in the middle.
  std::vector<Vec2> centres;
};

TEST(LayoutGroupTest, ChildrenArePlacedInSiblingOrderInsideThePadding) {
  using T = LayoutGroup::Type;
  const LayoutCase cases[] = {
      {"column from the upper left",
       3,
       [](LayoutScene& s) {
         // Left edge -200 + 10 = -190, so the 100 wide child sits at x = -140. Going down, 150 -
         // 10 - 25 = 115, and the next child's top is 115 - 25 - 5 = 85, which puts its centre at
         // 65.
         s.layout->paddingLeft = s.layout->paddingRight = 10;
         s.layout->paddingTop = s.layout->paddingBottom = 10;
         s.layout->spacing = {0, 5};
       },
       {{-140, 115}, {-150, 65}, {-130, 10}}},
      {"column in the middle",
       3,
       [](LayoutScene& s) {
         // The content is 50 + 40 + 60 + 2 * 5 = 160 high, so it starts at y = 80 and the first
         // centre is 80 - 25 = 55.
         s.layout->paddingLeft = s.layout->paddingRight = 10;
         s.layout->paddingTop = s.layout->paddingBottom = 10;
         s.layout->spacing = {0, 5};
         s.layout->childAlignment = Anchor::MiddleCenter;
       },
       {{0, 55}, {0, 5}, {0, -50}}},
      {"row to the lower right",
       3,
       [](LayoutScene& s) {
         // The row is 100 + 80 + 120 + 2 * 5 = 310 wide and ends at 190, so it starts at -120.
         // Each child stands on the bottom edge at -140, hence the different y values.
         s.layout->type = T::Horizontal;
         s.layout->paddingLeft = s.layout->paddingRight = 10;
         s.layout->paddingTop = s.layout->paddingBottom = 10;
         s.layout->spacing = {5, 0};
         s.layout->childAlignment = Anchor::LowerRight;
       },
       {{-70, -115}, {25, -120}, {130, -110}}},
      {"inactive children take no room",
       3,
       [](LayoutScene& s) { s.kids[1]->SetActive(false); },
       {{-150, 125}, {-140, 70}}},
      {"a pivot off the centre is respected",
       1,
       [](LayoutScene& s) {
         // The child still covers x from -200 to -100 and y from 100 to 150; its position is now
         // that of its lower left corner.
         s.kids[0]->SetPivot({0, 0});
       },
       {{-200, 100}}},
      {"grid fills rows of as many cells as fit",
       5,
       [](LayoutScene& s) {
         // Three cells need 3 * 100 + 2 * 10 = 320 of the 400 units and a fourth would need 430,
         // so the fourth child starts a new row 110 lower.
         s.layout->type = T::Grid;
         s.layout->cellSize = {100, 100};
         s.layout->spacing = {10, 10};
       },
       {{-150, 100}, {-40, 100}, {70, 100}, {-150, -10}, {-40, -10}}},
      {"grid with fixed columns, centred",
       3,
       [](LayoutScene& s) {
         // The 2 x 2 block is centred as a whole; the lone third cell keeps to the left column.
         s.layout->type = T::Grid;
         s.layout->cellSize = {100, 100};
         s.layout->columns = 2;
         s.layout->childAlignment = Anchor::MiddleCenter;
       },
       {{-50, 50}, {50, 50}, {-50, -50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutScene s(c.children);
    c.setUp(s);
    s.layout->Rebuild();
    // Counts active children only, because the expected list has no entry for an inactive one.
    size_t k = 0;
    for (Node* kid : s.kids) {
      if (!kid->activeSelf()) continue;
      // Must stop the test here, or the next lines would read past the end of the expected list.
      ASSERT_LT(k, c.centres.size());
      EXPECT_NEAR(kid->localPosition().x, c.centres[k].x, 1e-3f) << "child " << k;
      EXPECT_NEAR(kid->localPosition().y, c.centres[k].y, 1e-3f) << "child " << k;
      ++k;
    }
    EXPECT_EQ(k, c.centres.size());
  }
}

TEST(LayoutGroupTest, ControlledSizesStretchAcrossAndShareAlong) {
  LayoutScene s;
  s.layout->paddingLeft = s.layout->paddingRight = 10;
  s.layout->controlChildWidth = true;
  s.layout->Rebuild();
  for (Node* kid : s.kids) EXPECT_FLOAT_EQ(kid->size().x, 380);

  // The width left after the gaps is shared equally: (400 - 2 * 20) / 3 = 120. The third child's
  // centre is then -200 + 2 * 140 + 60 = 140.
  LayoutScene row;
  row.layout->type = LayoutGroup::Type::Horizontal;
  row.layout->spacing = {20, 0};
  row.layout->controlChildWidth = true;
  row.layout->controlChildHeight = true;
  row.layout->Rebuild();
  for (Node* kid : row.kids) EXPECT_EQ(kid->size(), (Vec2{120, 300}));
  EXPECT_FLOAT_EQ(row.kids[2]->localPosition().x, 140);
}

TEST(LayoutGroupTest, FitContentSizesTheNodeToItsChildren) {
  LayoutScene s;
  s.layout->paddingTop = s.layout->paddingBottom = 10;
  s.layout->spacing = {0, 5};
  s.layout->fitContent = true;
  s.layout->Rebuild();
  EXPECT_FLOAT_EQ(s.panel->size().y, 50 + 40 + 60 + 2 * 5 + 20);
  // A column fits only its height. The width stays at 400 although the content is just 120 wide,
  // the width of the widest child.
  EXPECT_FLOAT_EQ(s.panel->size().x, 400);
  EXPECT_EQ(s.layout->contentSize(), (Vec2{120, 180}));
  // The first child sits at the top of the new rect.
  EXPECT_FLOAT_EQ(s.kids[0]->localPosition().y, 90 - 10 - 25);
}

TEST(LayoutGroupTest, ANestedFittingGroupIsSizedBeforeItsParentPlacesIt) {
  World world;
  Node* outer = world.CreateNode("Outer");
  outer->SetSize({400, 1000});
  Node* inner = world.CreateNode("Inner", outer);
  inner->SetSize({400, 0});
  for (int i = 0; i < 4; ++i) world.CreateNode("Row", inner)->SetSize({400, 50});
  Node* footer = world.CreateNode("Footer", outer);
  footer->SetSize({400, 100});
  auto* innerLayout = inner->AddComponent<LayoutGroup>();
  innerLayout->fitContent = true;
  outer->AddComponent<LayoutGroup>();
  // If the outer group were placed first, the inner one would still be 0 high and the footer would
  // land at 450 instead of 250.
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(inner->size().y, 200);
  EXPECT_FLOAT_EQ(inner->localPosition().y, 500 - 100);
  EXPECT_FLOAT_EQ(footer->localPosition().y, 500 - 200 - 50);
}

}  // namespace
}  // namespace bs
