/*
 * Checks the triangles Image::BuildMesh makes for filled, aspect-preserving and sliced pictures,
 * and the reading of a PNG's size. Meshes are judged by total area, outer bounds and texture
 * coordinates rather than by vertex order, so a different but equal triangulation still passes.
 * Most tests share a fixture with one image on a 200 x 100 node centred on the origin. Sprites are
 * made in memory; only the PNG test reads from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/engine/Image.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

struct Bounds {
  float minX, maxX, minY, maxY;
};

// Takes each three vertices as one triangle and adds half the absolute cross product of two of its
// sides. The absolute value makes winding irrelevant, but overlapping triangles are counted twice,
// so a mesh that covers a spot twice shows up as too large.
float MeshArea(const std::vector<Image::Vertex>& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    Vec2 a = mesh[i].pos, b = mesh[i + 1].pos, c = mesh[i + 2].pos;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

Bounds MeshBounds(const std::vector<Image::Vertex>& mesh) {
  // Starts inside out so that the first vertex sets all four limits; an empty mesh would leave the
  // infinities in place.
  Bounds b{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (auto& v : mesh) {
    b.minX = std::min(b.minX, v.pos.x);
    b.maxX = std::max(b.maxX, v.pos.x);
    b.minY = std::min(b.minY, v.pos.y);
    b.maxY = std::max(b.maxY, v.pos.y);
  }
  return b;
}

SpritePtr MakeSprite(int w, int h) {
  // The image path is only a label here, as width and height are given directly.
  return std::make_shared<Sprite>(Sprite{"Sprites/t", "t.png", w, h});
}

class ImageTest : public ::testing::Test {
 protected:
  ImageTest() {
    node = world.CreateNode("Image");
    node->SetSize({200, 100});
    image = node->AddComponent<Image>();
  }
  World world;
  Node* node;
  Image* image;
};

// The area share is kept apart from the amount because a radial fill is measured by angle, and in
// a rect that is not square equal angles can cut unequal areas.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  Image::FillOrigin origin;
  bool clockwise;
  float amount;
  float areaFraction;
  Bounds bounds;
};

TEST_F(ImageTest, FillCutsTheRectFromItsOriginAndKeepsTheTextureInPlace) {
  using M = Image::FillMethod;
  using O = Image::FillOrigin;
  // The radial eighth shows the difference: 45 degrees from the top meets the edge at {50, 50},
  // leaving a triangle of 50 x 50 / 2 = 1250, which is 0.0625 of 20000 and not 0.125. A quarter
  // turn covers one 100 x 50 quadrant, exactly 0.25.
  const FillCase cases[] = {
      {"full", M::Horizontal, O::Left, true, 1, 1, {-100, 100, -50, 50}},
      {"left quarter", M::Horizontal, O::Left, true, 0.25f, 0.25f, {-100, -50, -50, 50}},
      {"right quarter", M::Horizontal, O::Right, true, 0.25f, 0.25f, {50, 100, -50, 50}},
      {"bottom half", M::Vertical, O::Bottom, true, 0.5f, 0.5f, {-100, 100, -50, 0}},
      {"top 30%", M::Vertical, O::Top, true, 0.3f, 0.3f, {-100, 100, 20, 50}},
      {"radial from top, anticlockwise",
       M::Radial360,
       O::Top,
       false,
       0.25f,
       0.25f,
       {-100, 0, 0, 50}},
      {"radial from top, clockwise", M::Radial360, O::Top, true, 0.25f, 0.25f, {0, 100, 0, 50}},
      {"radial eighth ends on the top edge",
       M::Radial360,
       O::Top,
       true,
       0.125f,
       0.0625f,
       {0, 50, 0, 50}},
      {"radial from bottom, clockwise half",
       M::Radial360,
       O::Bottom,
       true,
       0.5f,
       0.5f,
       {-100, 0, -50, 50}},
      {"radial three quarters from the right",
       M::Radial360,
       O::Right,
       true,
       0.75f,
       0.75f,
       {-100, 100, -50, 50}},
      {"radial from the left, anticlockwise half",
       M::Radial360,
       O::Left,
       false,
       0.5f,
       0.5f,
       {-100, 100, -50, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    auto mesh = image->BuildMesh();
    // Must stop here on an empty mesh, since the bounds below would be infinite.
    ASSERT_FALSE(mesh.empty());
    EXPECT_EQ(mesh.size() % 3, 0u);
    EXPECT_NEAR(MeshArea(mesh), c.areaFraction * 200 * 100, 0.5f);
    Bounds b = MeshBounds(mesh);
    EXPECT_NEAR(b.minX, c.bounds.minX, 1e-3f);
    EXPECT_NEAR(b.maxX, c.bounds.maxX, 1e-3f);
    EXPECT_NEAR(b.minY, c.bounds.minY, 1e-3f);
    EXPECT_NEAR(b.maxY, c.bounds.maxY, 1e-3f);
    // A filled part shows the same texels as the whole picture would there (v runs downwards).
    for (auto& v : mesh) {
      // Texture coordinates follow from position alone: x = -50 gives u = 0.25 whatever the fill
      // amount, so the picture is cut and not squeezed. At the top edge, y = 50, v is 0.
      EXPECT_NEAR(v.uv.x, (v.pos.x + 100) / 200, 1e-4f);
      EXPECT_NEAR(v.uv.y, 1 - (v.pos.y + 50) / 100, 1e-4f);
    }
  }
}

TEST_F(ImageTest, FillAmountIsClampedAndEmptyFillDrawsNothing) {
  // Pairs of the amount given and the amount kept after clamping to 0 to 1.
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.5f, 1}};
  for (auto [given, kept] : cases) {
    image->SetFillAmount(given);
    EXPECT_FLOAT_EQ(image->fillAmount(), kept) << given;
  }
  image->SetFillAmount(0);
  EXPECT_TRUE(image->BuildMesh().empty());
}

TEST_F(ImageTest, NativeSizeIsTheSpritePixelSize) {
  image->SetNativeSize();  // no sprite: nothing to copy
  EXPECT_EQ(node->size(), (Vec2{200, 100}));
  image->sprite = MakeSprite(64, 16);
  image->SetNativeSize();
  EXPECT_EQ(node->size(), (Vec2{64, 16}));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
  image->sprite = MakeSprite(64, 16);  // 4:1 in a 2:1 rect: full width, a quarter of it high
  image->preserveAspect = true;
  // A width of 200 at 4:1 gives a height of 50, centred at y -25 to 25. The node's own rect is
  // left as it is; only the mesh shrinks.
  Bounds b = MeshBounds(image->BuildMesh());
  EXPECT_FLOAT_EQ(b.minX, -100);
  EXPECT_FLOAT_EQ(b.maxX, 100);
  EXPECT_FLOAT_EQ(b.minY, -25);
  EXPECT_FLOAT_EQ(b.maxY, 25);
}

TEST_F(ImageTest, SlicedKeepsBordersAtTheirSizeAndShrinksThemInATightRect) {
  image->sprite = MakeSprite(64, 16);
  image->type = Image::Type::Sliced;
  image->borderLeft = image->borderRight = 8;
  image->borderBottom = image->borderTop = 4;
  auto mesh = image->BuildMesh();
  // Nine pieces of two triangles with three vertices each.
  ASSERT_EQ(mesh.size(), 9u * 6);
  EXPECT_NEAR(MeshArea(mesh), 200 * 100, 0.01f);
  // First piece: the bottom-left corner, 8 x 4 units showing the sprite's bottom-left 8 x 4 pixels.
  Bounds corner = MeshBounds({mesh.begin(), mesh.begin() + 6});
  EXPECT_FLOAT_EQ(corner.minX, -100);
  EXPECT_FLOAT_EQ(corner.maxX, -92);
  EXPECT_FLOAT_EQ(corner.minY, -50);
  EXPECT_FLOAT_EQ(corner.maxY, -46);
  for (int i = 0; i < 6; ++i) {
    // The borders are 8 of 64 and 4 of 16 pixels, so u is 0 or 0.125 and v is 1 or 0.75. These are
    // exact in binary, which is why plain == works here.
    EXPECT_TRUE(mesh[i].uv.x == 0 || mesh[i].uv.x == 8.0f / 64);
    EXPECT_TRUE(mesh[i].uv.y == 1 || mesh[i].uv.y == 1 - 4.0f / 16);
  }
  // Narrower than both side borders: they share the width half and half.
  node->SetSize({8, 100});
  mesh = image->BuildMesh();
  Bounds left = MeshBounds({mesh.begin(), mesh.begin() + 6});
  // Borders of 8 + 8 need 16 units and only 8 are there, so each shrinks to 4 and the middle
  // column has no width. The area check then shows that the pieces do not overlap.
  EXPECT_FLOAT_EQ(left.maxX - left.minX, 4);
  EXPECT_NEAR(MeshArea(mesh), 8 * 100, 0.01f);
}

TEST(PngSizeTest, ReadsTheHeaderAndRejectsWhatIsNotAPng) {
  const std::string data =
      std::string(BILLSTACK_SOURCE_DIR) + "/tests/platform/engine/data/sprites/";
  auto wide = ReadPngSize(data + "wide.png");
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ(wide->width, 64);
  EXPECT_EQ(wide->height, 16);
  // Having the .png ending is not enough: the content decides, and a file that cannot be opened
  // gives the same empty result.
  EXPECT_FALSE(ReadPngSize(data + "fake.png").has_value());
  EXPECT_FALSE(ReadPngSize(data + "missing.png").has_value());

  // Only the signature, the header cut off.
  auto cut = std::filesystem::path(::testing::TempDir()) / "cut.png";
  // The length is passed because the data contains zero bytes, at which a plain string would end.
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // read.
  std::ofstream(cut, std::ios::binary).write("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  EXPECT_FALSE(ReadPngSize(cut.string()).has_value());
  std::filesystem::remove(cut);
}

}  // namespace
}  // namespace bs
