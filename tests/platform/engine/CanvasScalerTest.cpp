/*
 * Checks the mapping between window pixels, which count down from the top left, and canvas units,
 * which count up from the centre. The canvas is 2340 units high whatever the window, so height
 * alone sets the scale and the width follows from it. MappingFor does the arithmetic for a
 * viewport, and the CanvasScaler component applies the result to the size of its node.
 */
#include <gtest/gtest.h>

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

TEST(CanvasScalerTest, HeightIsAlwaysTheReferenceAndWidthFollowsTheWindow) {
  struct Case {
    float w, h;
    float scale;
    float canvasWidth;
  };
  // For 1080 by 1920 the scale is 1920 / 2340, about 0.82, and the canvas becomes 1080 / 0.82, or
  // 1316.25 units wide.
  const Case cases[] = {
      {1080, 2340, 1, 1080},
      {540, 1170, 0.5f, 1080},
      {1080, 1920, 1920 / 2340.0f, 1080 * 2340 / 1920.0f},
      {720, 2340, 1, 720},
      {1170, 540, 540 / 2340.0f, 1170 * 2340 / 540.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    CanvasMapping m = CanvasScaler::MappingFor({0, 0, c.w, c.h});
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_FLOAT_EQ(m.canvasSize.y, 2340);
    EXPECT_NEAR(m.canvasSize.x, c.canvasWidth, 1e-2f);
    // Centre of the window is the canvas origin; the top-left pixel is the top-left corner.
    Vec2 centre = m.ScreenToCanvas({c.w / 2, c.h / 2});
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    Vec2 corner = m.ScreenToCanvas({0, 0});
    EXPECT_NEAR(corner.x, -m.canvasSize.x / 2, 1e-2f);
    EXPECT_NEAR(corner.y, 1170, 1e-2f);
    Vec2 back = m.CanvasToScreen({-350, 700});
    Vec2 again = m.ScreenToCanvas(back);
    EXPECT_NEAR(again.x, -350, 1e-2f);
    EXPECT_NEAR(again.y, 700, 1e-2f);
  }
}

TEST(CanvasScalerTest, LetterboxedViewportMapsFromItsOwnCorner) {
  // The scale is 0.5 and the viewport's centre lies at 100 + 270 and 20 + 585, which is the pixel
  // 370, 605. The canvas corner 540, 1170 lies 270 pixels right of it and 585 above, at 640, 20.
  CanvasMapping m = CanvasScaler::MappingFor({100, 20, 540, 1170});
  Vec2 c = m.ScreenToCanvas({370, 605});
  EXPECT_NEAR(c.x, 0, 1e-3f);
  EXPECT_NEAR(c.y, 0, 1e-3f);
  Vec2 topRight = m.CanvasToScreen({540, 1170});
  EXPECT_NEAR(topRight.x, 640, 1e-3f);
  EXPECT_NEAR(topRight.y, 20, 1e-3f);
}

TEST(CanvasScalerTest, AnEmptyWindowMapsEverythingToTheOrigin) {
  // A window without height gives no scale to divide by, so the mapping has to answer with the
  // origin and the reference size instead of infinities.
  CanvasMapping m = CanvasScaler::MappingFor({0, 0, 0, 0});
  Vec2 c = m.ScreenToCanvas({10, 10});
  EXPECT_EQ(c, (Vec2{0, 0}));
  EXPECT_EQ(m.canvasSize, (Vec2{1080, 2340}));
}

TEST(CanvasScalerTest, TheScalerSizesItsNodeToTheCanvas) {
  World world;
  Node* root = world.CreateNode("Canvas");
  auto* scaler = root->AddComponent<CanvasScaler>();
  // The node has the reference size as soon as the component is added, before any screen size is
  // known.
  EXPECT_EQ(root->size(), (Vec2{1080, 2340}));
  scaler->SetScreenSize(1080, 1920);
  EXPECT_NEAR(root->size().x, 1316.25f, 1e-2f);
  EXPECT_FLOAT_EQ(root->size().y, 2340);
  EXPECT_NEAR(scaler->ScreenToCanvas({0, 1920}).y, -1170, 1e-2f);
}

}  // namespace
}  // namespace bs
