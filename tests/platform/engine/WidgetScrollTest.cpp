/*
 * Drags, taps and flings a masked list and checks where its top edge ends up. The content's pivot
 * is on its top edge, so its local y is that edge: 200 at the top of the list and 800 at the
 * bottom, as 1000 units of content in a view of 400 leave 600 to scroll. Inertia is off unless a
 * test turns it on, so a position holds after release.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/ScrollRect.h"

namespace bs {
namespace {

// A 400 x 400 masked viewport at the origin holding a 400 x 1000 list, top edges together.
struct ScrollScene : UiTestScene {
  ScrollRect* scroll;
  Node* content;
  int clicks = 0;
  explicit ScrollScene(float contentHeight = 1000) {
    Node* view = Box(nullptr, "View", {0, 0}, {400, 400});
    view->AddComponent<RectMask>();
    content = world.CreateNode("Content", view);
    content->SetSize({400, contentHeight});
    content->SetPivot({0.5f, 1});
    content->SetLocalPosition(0, 200);
    // With the list at its top the row covers y 100 to 200: a tap at 150 hits it, a press at -100
    // does not.
    Node* row = Box(content, "Row", {0, -50}, {400, 100});
    row->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = NodeRef(content);
    scroll->inertia = false;
  }
  float top() const { return content->localPosition().y; }
};

TEST(ScrollRectTest, DragMovesTheContentWithTheFingerWithinItsLimits) {
  struct Case {
    const char* name;
    float contentHeight;
    float dragBy;
    float top;
    float normalized;
  };
  // The normalized position runs from 1 at the top to 0 at the bottom: a top of 500 gives 1 - 300
  // / 600 = 0.5. Content shorter than the view stays at 1.
  const Case cases[] = {
      {"up a little", 1000, 300, 500, 0.5f},
      {"up past the end stops at the bottom", 1000, 2000, 800, 0},
      {"down at the top stays", 1000, -300, 200, 1},
      {"short content cannot move", 300, 150, 200, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollScene s(c.contentHeight);
    s.Down({0, -100});
    s.Drag({0, -100 + c.dragBy / 2});
    s.Drag({0, -100 + c.dragBy});
    s.Up({0, -100 + c.dragBy});
    EXPECT_NEAR(s.top(), c.top, 1e-3f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), c.normalized, 1e-4f);
    EXPECT_EQ(s.content->localPosition().x, 0);  // vertical only
  }
}

TEST(ScrollRectTest, ATapOnARowClicksAndADragOverItDoesNot) {
  ScrollScene s;
  s.Tap({0, 150});
  EXPECT_EQ(s.clicks, 1);
  s.Down({0, 150});
  s.Drag({0, 100});
  s.Drag({0, 150});  // back where it started: still a scroll, not a click
  s.Up({0, 150});
  EXPECT_EQ(s.clicks, 1);
}

TEST(ScrollRectTest, InertiaGlidesAfterReleaseAndStopsAtTheEdge) {
  ScrollScene s;
  s.scroll->inertia = true;
  s.Down({0, -100});
  s.Drag({0, -80});
  s.Drag({0, -60});
  s.Up({0, -60});
  float released = s.top();
  s.Frame();
  EXPECT_GT(s.top(), released);
  // Ten seconds of frames let the glide run out; the velocity must then be exactly zero.
  for (int i = 0; i < 600; ++i) s.Frame();
  EXPECT_EQ(s.scroll->velocity(), (Vec2{0, 0}));
  EXPECT_LE(s.top(), 800);

  // A fling far past the end is held at the bottom.
  s.Down({0, -150});
  // The first drag repeats the press point, the other six move 50 units a frame.
  for (int y = -150; y <= 150; y += 50) s.Drag({0, static_cast<float>(y)});
  s.Up({0, 150});
  for (int i = 0; i < 600; ++i) s.Frame();
  EXPECT_NEAR(s.top(), 800, 1e-3f);
}

TEST(ScrollRectTest, NormalizedPositionMovesTheContent) {
  ScrollScene s;
  s.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(s.top(), 800, 1e-3f);
  // A quarter of the 600 units up from the bottom: 800 - 150 = 650.
  s.scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(s.top(), 650, 1e-3f);
  s.content->SetLocalPosition(0, -1000);  // moved out of range from code
  s.Frame();
  EXPECT_NEAR(s.top(), 200, 1e-3f);
}

}  // namespace
}  // namespace bs
