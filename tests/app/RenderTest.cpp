#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextRenderer.h"

namespace bs {
namespace {

TEST(RenderTest, TheCanvasIsLetterboxedInTheMiddleOfTheOutput) {
  struct Case {
    int w, h;
    Rect viewport;
  };
  const Case cases[] = {
      {540, 1170, {0, 0, 540, 1170}},
      {1080, 2340, {0, 0, 1080, 2340}},
      {1000, 1170, {230, 0, 540, 1170}},  // too wide: bars left and right
      {540, 1370, {0, 100, 540, 1170}},   // too tall: bars above and below
  };
  for (const Case& c : cases) {
    Rect v = SceneRenderer::FitViewport(c.w, c.h);
    EXPECT_EQ(v.x, c.viewport.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.viewport.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.viewport.w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.viewport.h) << c.w << "x" << c.h;
  }
}

// Fonts are found once for the whole suite: fontconfig start-up is slow.
class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts = new FontLibrary(); }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }
  static FontLibrary* fonts;
};
FontLibrary* FontTest::fonts = nullptr;

TEST_F(FontTest, RunsSplitByTheFirstFaceThatHasEveryGlyph) {
  ASSERT_FALSE(fonts->Empty());
  EXPECT_EQ(fonts->Faces(false)[0].family, "Noto Sans");
  struct Case {
    std::string text;
    std::string familyPart;  // a run of the text's own script comes from a face named so
    std::string scriptText;  // ... and holds this
  };
  const Case cases[] = {
      {"$1.23K", "Noto Sans", "$1.23K"},
      {"$1.23K สวัสดี", "Thai", "สวัสดี"},
      {"مرحبا $5", "Arabic", "مرحبا"},
      {"Win 你好!", "CJK", "你好"},
  };
  for (const Case& c : cases) {
    auto runs = fonts->SplitRuns(c.text, false);
    std::string joined;
    bool found = false;
    for (const auto& run : runs) {
      joined += run.utf8;
      TTF_Font* font = fonts->Get(false, run.face, 16);
      ASSERT_NE(font, nullptr);
      for (char32_t cp : DecodeUtf8(run.utf8))
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
            << c.text << ": U+" << std::hex << static_cast<unsigned>(cp) << " not in "
            << fonts->Faces(false)[run.face].family;
      if (run.utf8.find(c.scriptText) != std::string::npos &&
          fonts->Faces(false)[run.face].family.find(c.familyPart) != std::string::npos)
        found = true;
    }
    EXPECT_EQ(joined, c.text);
    EXPECT_TRUE(found) << c.text << " has no " << c.familyPart << " run holding " << c.scriptText;
  }
}

TEST(RenderTest, MalformedUtf8DecodesToReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xE0\xB8"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
  EXPECT_EQ(DecodeUtf8("\xC3\xA9\xFF"), (std::u32string{0xE9, 0xFFFD}));
  std::string back;
  for (char32_t c : DecodeUtf8("$ สวัสดี 你好 😀")) AppendUtf8(back, c);
  EXPECT_EQ(back, "$ สวัสดี 你好 😀");
}

// A small canvas drawn by the software renderer into memory, pixels read back.
class SceneDrawTest : public FontTest {
 protected:
  static constexpr int kW = 108, kH = 234;  // a tenth of the reference canvas

  void SetUp() override {
    target = std::make_unique<OffscreenTarget>(kW, kH, *fonts);
    ASSERT_TRUE(target->ok()) << target->error();
    canvas = world.CreateNode("Canvas");
    canvas->SetSize({1080, 2340});
    canvas->AddComponent<Canvas>();
  }

  Image* AddImage(Node* parent, Vec2 at, Vec2 size, Color color) {
    Node* n = world.CreateNode("Image", parent);
    n->SetLocalPosition(at.x, at.y);
    n->SetSize(size);
    Image* image = n->AddComponent<Image>();
    image->color = color;
    return image;
  }

  // Colour of a canvas point (canvas units, origin at the centre, y up) after drawing.
  SDL_Color At(Vec2 canvasPoint) {
    CanvasMapping m = target->scene().OutputMapping();
    target->scene().Draw(world, m);
    Vec2 px = m.CanvasToScreen(canvasPoint);
    SDL_Rect r{static_cast<int>(px.x), static_cast<int>(px.y), 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(target->scene().renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8),
            static_cast<Uint8>(pixel), 255};
  }

  World world;
  std::unique_ptr<OffscreenTarget> target;
  Node* canvas = nullptr;
};

void ExpectColor(SDL_Color got, int r, int g, int b, const char* where) {
  EXPECT_NEAR(got.r, r, 3) << where;
  EXPECT_NEAR(got.g, g, 3) << where;
  EXPECT_NEAR(got.b, b, 3) << where;
}

TEST_F(SceneDrawTest, ImagesDrawWhereTheirRectIsWithColourAlphaAndOrder) {
  AddImage(canvas, {0, 0}, {600, 600}, {1, 0, 0, 1});
  AddImage(canvas, {200, 200}, {200, 200}, {0, 0, 1, 0.5f});  // over the red, half seen
  ExpectColor(At({0, 0}), 255, 0, 0, "centre");
  ExpectColor(At({200, 200}), 128, 0, 128, "blend");
  ExpectColor(At({0, 800}), 0, 0, 0, "outside");
  ExpectColor(At({-250, -250}), 255, 0, 0, "bottom left, y up");
}

TEST_F(SceneDrawTest, RotationAndFillShapeTheImage) {
  Image* bar = AddImage(canvas, {0, 0}, {800, 100}, {0, 1, 0, 1});
  bar->node()->SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  ExpectColor(At({0, 350}), 0, 255, 0, "rotated, top");
  ExpectColor(At({350, 0}), 0, 0, 0, "rotated, right");
  bar->node()->SetLocalEulerAngles({0, 0, 0});
  bar->SetFillAmount(0.25f);  // horizontal from the left: only x in -400..-200
  ExpectColor(At({-300, 0}), 0, 255, 0, "filled part");
  ExpectColor(At({100, 0}), 0, 0, 0, "unfilled part");
}

TEST_F(SceneDrawTest, AMaskClipsItsDescendants) {
  Node* mask = world.CreateNode("Mask", canvas);
  mask->SetSize({400, 400});
  mask->AddComponent<RectMask>();
  AddImage(mask, {0, 0}, {1000, 1000}, {1, 1, 1, 1});
  ExpectColor(At({100, 100}), 255, 255, 255, "inside the mask");
  ExpectColor(At({300, 0}), 0, 0, 0, "outside the mask");
}

TEST_F(SceneDrawTest, TextIsDrawnInItsColourAndCachedWhileItStaysTheSame) {
  Node* label = world.CreateNode("Label", canvas);
  label->SetSize({1000, 400});
  Text* text = label->AddComponent<Text>();
  text->text = "<color=#FF0000>███</color>";
  text->fontSize = 300;
  ExpectColor(At({0, 0}), 255, 0, 0, "rich-text run");
  size_t cached = target->scene().cachedTextCount();
  EXPECT_EQ(cached, 1u);
  At({0, 0});
  EXPECT_EQ(target->scene().cachedTextCount(), cached);
  text->color.a = 0.5f;  // fading does not render the label again
  ExpectColor(At({0, 0}), 128, 0, 0, "faded");
  EXPECT_EQ(target->scene().cachedTextCount(), cached);
}

// Every pixel of the output, as it shows now (nothing drawn first).
std::vector<Uint32> Pixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  return pixels;
}

SpritePtr BackgroundSprite() {
  return std::make_shared<Sprite>(
      Sprite{"Sprites/game/bg", BILLSTACK_SOURCE_DIR "/assets/sprites/game/bg.png", 1080, 2340});
}

TEST_F(SceneDrawTest, AStillFrameIsNotDrawnAgainAndAPartialRedrawEqualsAWholeOne) {
  target = std::make_unique<OffscreenTarget>(540, 1170, *fonts);
  ASSERT_TRUE(target->ok()) << target->error();
  SceneRenderer& scene = target->scene();
  scene.SetOutputKeepsPixels(true);  // a memory surface keeps what was drawn
  scene.SetScreenDetailSprites(true);  // drawn as the window draws
  scene.SetCopyUprightRects(true);
  AddImage(canvas, {0, 0}, {1080, 2340}, {1, 1, 1, 1})->sprite = BackgroundSprite();
  Image* badge = AddImage(canvas, {-200, 300}, {120, 120}, {1, 1, 1, 1});
  badge->sprite = BackgroundSprite();  // a textured, sliced box drawn as nine copies
  badge->type = Image::Type::Sliced;
  badge->borderLeft = badge->borderRight = badge->borderTop = badge->borderBottom = 40;
  Image* glow = AddImage(canvas, {250, -400}, {200, 200}, {1, 0.8f, 0, 0.7f});
  glow->sprite = BackgroundSprite();
  const CanvasMapping m = scene.OutputMapping();

  EXPECT_TRUE(scene.DrawIfChanged(world, m));
  EXPECT_FALSE(scene.DrawIfChanged(world, m));  // nothing moved: nothing to draw or present
  glow->color.r = 1;                            // the same colour set again changes nothing
  EXPECT_FALSE(scene.DrawIfChanged(world, m));

  struct Change {
    const char* name;
    std::function<void()> apply;
    bool whole;  // a frame with other draws than the last one is drawn whole
    size_t parts = 1;  // rects redrawn when not whole
  };
  const Change changes[] = {
      {"moved", [&] { badge->node()->SetLocalPosition(-150, 320); }, false},
      {"turned",
       [&] {
         glow->node()->SetLocalEulerAngles({0, 0, 30});
       },
       false},
      {"faded", [&] { glow->color.a = 0.3f; }, false},
      {"grown",
       [&] {
         badge->node()->SetSize({200, 160});
       },
       false},
      {"two far apart",  // redrawn as two rects, not the whole screen between them
       [&] {
         badge->color.g = 0.5f;
         glow->color.a = 0.5f;
       },
       false, 2},
      {"hidden", [&] { glow->node()->SetActive(false); }, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    ASSERT_TRUE(scene.DrawIfChanged(world, m));
    int redrawn = 0;
    for (const SDL_Rect& part : scene.lastRedrawn()) redrawn += part.w * part.h;
    if (c.whole) {
      EXPECT_EQ(scene.lastRedrawn().size(), 1u);
      EXPECT_EQ(redrawn, 540 * 1170);
    } else {
      EXPECT_EQ(scene.lastRedrawn().size(), c.parts);
      EXPECT_LT(redrawn, 540 * 1170 / 4);  // only around what changed
    }
    const std::vector<Uint32> partial = Pixels(scene.renderer());
    scene.Draw(world, m);
    const std::vector<Uint32> whole = Pixels(scene.renderer());
    EXPECT_TRUE(partial == whole);
  }
  scene.Invalidate();  // the output lost its pixels: the whole frame comes again
  ASSERT_TRUE(scene.DrawIfChanged(world, m));
  ASSERT_EQ(scene.lastRedrawn().size(), 1u);
  EXPECT_EQ(scene.lastRedrawn()[0].w * scene.lastRedrawn()[0].h, 540 * 1170);
}

TEST_F(SceneDrawTest, PicturesAreLoadedAtTheDetailTheScreenShows) {
  target = std::make_unique<OffscreenTarget>(540, 1170, *fonts);  // half the reference canvas
  ASSERT_TRUE(target->ok()) << target->error();
  Image* bg = AddImage(canvas, {0, 0}, {1080, 2340}, {1, 1, 1, 1});
  bg->sprite = BackgroundSprite();
  Image* offScreen = AddImage(canvas, {0, 3000}, {1080, 2340}, {1, 1, 1, 1});
  offScreen->sprite = std::make_shared<Sprite>(
      Sprite{"Sprites/game/red_mask", BILLSTACK_SOURCE_DIR "/assets/sprites/game/red_mask.png",
             1080, 2340});
  SceneRenderer& scene = target->scene();
  scene.Draw(world, scene.OutputMapping());
  // Unless asked, at the file's own size (the headless pictures); never the one off screen.
  EXPECT_EQ(scene.spritePixels(), 1080u * 2340u);

  target = std::make_unique<OffscreenTarget>(540, 1170, *fonts);
  ASSERT_TRUE(target->ok()) << target->error();
  SceneRenderer& window = target->scene();
  window.SetScreenDetailSprites(true);
  window.Draw(world, window.OutputMapping());
  // Half the size each way; the picture off screen is not loaded at all.
  EXPECT_EQ(window.spritePixels(), 540u * 1170u);
  bg->node()->SetLocalScale(1.5f);  // drawn larger: loaded again with more detail
  window.Draw(world, window.OutputMapping());
  EXPECT_EQ(window.spritePixels(), 810u * 1755u);
  EXPECT_GT(At({-500, 0}).r, 150);  // and drawn: the background's orange, not the black output
}

SpritePtr AssetSprite(const std::string& name, int w, int h) {
  return std::make_shared<Sprite>(
      Sprite{"Sprites/" + name, BILLSTACK_SOURCE_DIR "/assets/sprites/" + name + ".png", w, h});
}

// Three pictures of a full screen each (three files), shown in turns under a budget of one and
// a half screens of pixels: after every frame the textures fit the budget unless the frame draws
// more, the ones drawn least recently go first, and every frame shows what a renderer without a
// budget shows.
TEST_F(SceneDrawTest, PicturesOverTheBudgetAreFreedAndLoadedAgainWhenDrawn) {
  OffscreenTarget budgeted(540, 1170, *fonts), unlimited(540, 1170, *fonts);
  ASSERT_TRUE(budgeted.ok() && unlimited.ok());
  constexpr uint64_t kScreen = 540u * 1170u * 4;  // a picture at the detail this output shows
  budgeted.scene().SetSpriteBudget(1.5f, 0);
  for (OffscreenTarget* t : {&budgeted, &unlimited}) t->scene().SetScreenDetailSprites(true);
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("billstack-budget-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  Image* pictures[3];
  for (int i = 0; i < 3; ++i) {
    const std::filesystem::path file = dir / (std::to_string(i) + ".png");
    std::filesystem::copy_file(BILLSTACK_SOURCE_DIR "/assets/sprites/game/bg.png", file);
    pictures[i] = AddImage(canvas, {0, 0}, {1080, 2340}, {1, 1, 1, 1});
    pictures[i]->sprite =
        std::make_shared<Sprite>(Sprite{"Sprites/budget" + std::to_string(i), file, 1080, 2340});
    pictures[i]->node()->SetLocalEulerAngles({0, 0, 90.0f * i});  // each shows differently
  }
  const struct Frame {
    std::vector<int> shown;  // drawn in this order
    uint64_t screens;        // held after the frame
    uint64_t evictions;      // so far
  } frames[] = {
      {{0}, 1, 0},  {{1}, 1, 1},       {{0, 1}, 2, 1}, {{2}, 1, 3},
      {{1}, 1, 4},  {{}, 1, 4},        {{0, 1, 2}, 3, 4},
      {{}, 1, 6},  // the two drawn before the last one go
  };
  for (size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    for (int i = 0; i < 3; ++i)
      pictures[i]->node()->SetActive(
          std::count(frames[f].shown.begin(), frames[f].shown.end(), i) > 0);
    budgeted.scene().Draw(world, budgeted.scene().OutputMapping());
    unlimited.scene().Draw(world, unlimited.scene().OutputMapping());
    EXPECT_EQ(budgeted.scene().spriteBytes(), frames[f].screens * kScreen);
    EXPECT_EQ(budgeted.scene().spriteEvictions(), frames[f].evictions);
    EXPECT_TRUE(Pixels(budgeted.scene().renderer()) == Pixels(unlimited.scene().renderer()));
  }
  EXPECT_EQ(budgeted.scene().spriteBudgetBytes(), kScreen * 3 / 2);
  EXPECT_EQ(unlimited.scene().spriteBytes(), 3 * kScreen);
  std::filesystem::remove_all(dir);
}

// A label growing on screen, with an outline, asks for another font size in every frame: a few
// fonts stay open, and the label at its last size looks as a fresh library draws it.
TEST_F(SceneDrawTest, TextGrowingOnScreenKeepsAFewFontsOpenAndLooksAsDrawnFresh) {
  target = std::make_unique<OffscreenTarget>(540, 1170, *fonts);
  ASSERT_TRUE(target->ok()) << target->error();
  Node* label = world.CreateNode("Label", canvas);
  label->SetSize({1000, 300});
  Text* text = label->AddComponent<Text>();
  text->text = "Billstack $1.23K 日本語";
  text->fontSize = 60;
  text->bold = true;
  text->outlineWidth = 3;
  Node* small = world.CreateNode("Small", canvas);
  small->SetLocalPosition(0, -600);
  small->SetSize({1000, 200});
  small->AddComponent<Text>()->text = "Settings";
  for (int step = 0; step <= 40; ++step) {
    label->SetLocalScale(0.5f + step * 0.05f);
    target->scene().Draw(world, target->scene().OutputMapping());
    // Two faces and two weights, each plain and outlined, and the probes: far fewer than the
    // sizes drawn.
    EXPECT_LE(fonts->openCount(), 12u) << "step " << step;
  }
  FontLibrary fresh;
  OffscreenTarget again(540, 1170, fresh);
  ASSERT_TRUE(again.ok());
  again.scene().Draw(world, again.scene().OutputMapping());
  EXPECT_TRUE(Pixels(target->scene().renderer()) == Pixels(again.scene().renderer()));
}


// Outlet rows in small: on a white panel the shop mark drawn tiny beside a price and then large in
// a header, and a column of 9-sliced buttons whose slices fall at every fraction of a screen pixel.
// Drawn as the files are and the window's faster way, the tiny mark shows and no line of the
// panel shows through a button.
TEST_F(SceneDrawTest, ATinyPictureAlsoDrawnLargeShowsAndSlicedButtonsHaveNoSeams) {
  const struct Mode {
    const char* name;
    bool fast;
  } modes[] = {{"as the files are", false}, {"the window's faster way", true}};
  constexpr int kButtons = 17;
  constexpr float kStep = 130.37f;  // canvas units between buttons: a new fraction each time
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    World w;
    Node* root = w.CreateNode("Canvas");
    root->SetSize({1080, 2340});
    root->AddComponent<Canvas>();
    auto add = [&](Vec2 at, Vec2 size, SpritePtr sprite) {
      Node* n = w.CreateNode("Image", root);
      n->SetLocalPosition(at.x, at.y);
      n->SetSize(size);
      Image* image = n->AddComponent<Image>();
      image->sprite = std::move(sprite);
      return image;
    };
    add({0, 0}, {1080, 2340}, nullptr);  // the white panel
    const Vec2 tagAt{-186.3f, -22.4f};
    add(tagAt, {44, 44}, AssetSprite("outlet/mark", 160, 160))->preserveAspect = true;
    std::vector<Vec2> buttons;
    for (int i = 0; i < kButtons; ++i) {
      buttons.push_back({228.2f, 1050 - i * kStep});
      Image* button = add(buttons.back(), {200, 112}, AssetSprite("ui/button_green", 360, 140));
      button->type = Image::Type::Sliced;
      button->borderLeft = button->borderRight = button->borderTop = button->borderBottom = 50;
    }
    add({-250, 800}, {200, 200}, AssetSprite("outlet/mark", 160, 160))->preserveAspect = true;

    OffscreenTarget out(540, 1170, *fonts);
    ASSERT_TRUE(out.ok()) << out.error();
    SceneRenderer& scene = out.scene();
    scene.SetScreenDetailSprites(mode.fast);
    scene.SetCopyUprightRects(mode.fast);
    const CanvasMapping m = scene.OutputMapping();
    scene.Draw(w, m);  // the first frame: every picture is loaded in it
    const std::vector<Uint32> px = Pixels(scene.renderer());
    auto light = [&](int x, int y) {
      const Uint32 p = px[static_cast<size_t>(y) * 540 + x];
      return static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255));
    };

    // The tiny mark, 22 px square on the white: most of its middle is the parcel's colours.
    const Vec2 c = m.CanvasToScreen(tagAt);
    int coloured = 0, total = 0;
    for (int y = static_cast<int>(c.y) - 7; y <= static_cast<int>(c.y) + 7; ++y)
      for (int x = static_cast<int>(c.x) - 7; x <= static_cast<int>(c.x) + 7; ++x, ++total)
        if (light(x, y) < 3 * 230) ++coloured;
    EXPECT_GT(coloured, total / 2) << "the tiny mark is not drawn";

    // Each button, 100 x 56 px: down its middle columns no row is much lighter than the rows
    // above and below it (its own shading changes slowly).
    for (const Vec2& at : buttons) {
      const Vec2 b = m.CanvasToScreen(at);
      const int x0 = static_cast<int>(b.x) - 30, x1 = static_cast<int>(b.x) + 30;
      auto row = [&](int y) {
        int sum = 0;
        for (int x = x0; x < x1; ++x) sum += light(x, y);
        return sum / (x1 - x0);
      };
      const int top = static_cast<int>(b.y) - 24, bottom = static_cast<int>(b.y) + 24;
      EXPECT_LT(row(top), 3 * 230) << "no button drawn at y " << b.y;
      for (int y = top + 1; y < bottom; ++y)
        EXPECT_LT(row(y) - std::max(row(y - 1), row(y + 1)), 60)
            << "a light line at row " << y << " of the button at y " << b.y;
    }
  }
}

TEST(SpriteTexturesTest, DetailStepsAndAlphaWeightedDownscale) {
  const struct {
    float needed, step;
  } steps[] = {{0.5f, 0.5f}, {0.51f, 0.625f}, {0.0f, 0.125f}, {0.01f, 0.125f}, {3.0f, 1.0f}};
  for (const auto& s : steps) EXPECT_FLOAT_EQ(SpriteTextures::DetailStep(s.needed), s.step);

  // An opaque red pixel next to a transparent black one: the average stays red, half seen.
  SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(two, nullptr);
  const Uint8 pixels[8] = {255, 0, 0, 255, 0, 0, 0, 0};
  std::memcpy(two->pixels, pixels, sizeof pixels);
  SDL_Surface* one = SpriteTextures::Downscale(two, 1, 1);
  ASSERT_NE(one, nullptr);
  const Uint8* p = static_cast<const Uint8*>(one->pixels);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(p[3], 128);
  SDL_FreeSurface(one);
  SDL_FreeSurface(two);
}

// A field being edited, drawn at half the reference size (as the window is) with a red label
// and read back one pixel row through the middle of its line.
class CaretDrawTest : public SceneDrawTest {
 protected:
  void SetUp() override {
    SceneDrawTest::SetUp();
    target = std::make_unique<OffscreenTarget>(540, 1170, *fonts);
    ASSERT_TRUE(target->ok()) << target->error();
    world.SetPhase(World::Phase::Input, [this](double, double dt) { input.Process(dt); });
    Node* node = world.CreateNode("Field", canvas);
    node->SetSize({600, 100});
    label = world.CreateNode("Text", node)->AddComponent<Text>();
    label->node()->SetSize({600, 100});
    label->fontSize = 60;
    label->color = {1, 0, 0, 1};
    label->horizontalAlignment = Text::HAlign::Left;
    field = node->AddComponent<InputField>();
    field->textComponent = NodeRef(label->node());
    world.Step(1.0 / 60);
    field->ActivateInputField();
  }
  void Frame() { world.Step(1.0 / 60); }
  void Type(const std::string& text) {
    input.PushText(text);
    Frame();
  }
  // Canvas x of every red pixel on the row through the field's middle, over the whole screen.
  std::vector<float> RedAcross() {
    CanvasMapping m = target->scene().OutputMapping();
    target->scene().Draw(world, m);
    const int row = static_cast<int>(m.CanvasToScreen({0, 0}).y);
    std::vector<Uint32> pixels(540);
    SDL_Rect r{0, row, 540, 1};
    SDL_RenderReadPixels(target->scene().renderer(), &r, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         540 * 4);
    std::vector<float> red;
    for (int x = 0; x < 540; ++x) {
      const int rr = (pixels[x] >> 16) & 0xFF, g = (pixels[x] >> 8) & 0xFF;
      if (rr > 128 && g < 80) red.push_back(m.ScreenToCanvas({x + 0.5f, 0}).x);
    }
    return red;
  }

  Input input{world};
  InputField* field = nullptr;
  Text* label = nullptr;
};

TEST_F(CaretDrawTest, TheCaretBlinksAtTheEndOfTheTextAndFollowsIt) {
  // Empty: the caret stands at the field's left edge, and only the caret is drawn.
  std::vector<float> red = RedAcross();
  ASSERT_FALSE(red.empty());
  EXPECT_NEAR(red.front(), -300, 6);
  EXPECT_LT(red.back() - red.front(), 8) << "a thin bar";
  // The hidden half of the blink draws nothing.
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_FALSE(field->caretVisible());
  EXPECT_TRUE(RedAcross().empty());
  // Spaces draw no ink: all that shows is the caret, moved right by their width.
  Type("    ");
  red = RedAcross();
  ASSERT_FALSE(red.empty());
  EXPECT_GT(red.front(), -300 + 4 * 10);
  EXPECT_LT(red.back() - red.front(), 8);
  const float afterFour = red.front();
  input.PushKey(Key::Left);
  input.PushKey(Key::Left);
  Frame();
  red = RedAcross();
  ASSERT_FALSE(red.empty());
  EXPECT_NEAR(red.front(), -300 + (afterFour + 300) / 2, 4) << "two spaces back";
}

TEST_F(CaretDrawTest, ATextLongerThanTheFieldScrollsToKeepTheCaretInside) {
  Type("W" + std::string(60, ' '));
  std::vector<float> red = RedAcross();
  ASSERT_FALSE(red.empty());
  // The caret at the right edge, nothing drawn past it, the W scrolled out on the left.
  EXPECT_NEAR(red.back(), 300, 6);
  EXPECT_GT(red.front(), 290);
  input.PushKey(Key::Home);
  Frame();
  red = RedAcross();
  ASSERT_FALSE(red.empty());
  EXPECT_LT(red.front(), -280) << "back at the start, the W shows again";
}

TEST_F(FontTest, WrappedTextBreaksIntoLinesAtTheRectWidth) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TextRenderer texts(renderer, *fonts);
    Text text;
    text.text = "one two three four five six";
    text.fontSize = 40;
    const TextRenderer::Block* wide = texts.Get(text, {2000, 100}, 1);
    ASSERT_NE(wide, nullptr);
    const int wideHeight = wide->height, wideWidth = wide->width;
    const TextRenderer::Block* narrow = texts.Get(text, {250, 100}, 1);
    ASSERT_NE(narrow, nullptr);
    EXPECT_LE(narrow->width, 250);
    EXPECT_GE(narrow->height, 3 * wideHeight);
    text.wrap = false;
    const TextRenderer::Block* overflow = texts.Get(text, {250, 100}, 1);
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(overflow->width, wideWidth);
    text.text = "";
    EXPECT_EQ(texts.Get(text, {250, 100}, 1), nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(FontTest, BestFitSetsATextSmallerUntilItFitsItsBox) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TextRenderer texts(renderer, *fonts);
    // One line of the text at 40 px, no fitting, no wrapping.
    auto natural = [&](const std::string& s) {
      Text text;
      text.text = s;
      text.wrap = false;
      return texts.Measure(text, {10000, 100}, 1);
    };
    const int word = natural("Quebra-cabeças").width;
    const int phrase = natural("one two three four").width;
    const int lineHeight = natural("one").height;
    ASSERT_GT(word, 0);
    struct Case {
      const char* name;
      std::string text;
      bool wrap;
      Vec2 box;
      float minSize;   // 0: the default, 60 %
      int least, most;  // the pixel size it is set in
      int lines;
      bool fits;
    };
    const float h = static_cast<float>(lineHeight);
    const Case cases[] = {
        {"fits as it is", "Quebra-cabeças", false, {word + 10.0f, h}, 0, 40, 40, 1, true},
        {"a fifth too wide", "Quebra-cabeças", false, {word * 0.8f, h}, 0, 30, 32, 1, true},
        {"stops at 60 %", "Quebra-cabeças", false, {word * 0.3f, h}, 0, 24, 24, 1, false},
        {"stops at its minimum", "Quebra-cabeças", false, {word * 0.3f, h}, 36, 36, 36, 1, false},
        {"a word is set smaller, not broken", "Quebra-cabeças", true, {word * 0.8f, h * 3}, 0, 30,
         32, 1, true},
        {"wraps where two lines fit", "one two three four", true, {phrase * 0.7f, h * 2.5f}, 0,
         40, 40, 2, true},
        {"one line where only one fits", "one two three four", true, {phrase * 0.8f, h}, 0, 30, 32,
         1, true},
    };
    for (const Case& c : cases) {
      Text text;
      text.text = c.text;
      text.wrap = c.wrap;
      text.bestFit = true;
      text.bestFitMinSize = c.minSize;
      const TextRenderer::Extent e = texts.Measure(text, c.box, 1);
      EXPECT_GE(e.pixelSize, c.least) << c.name;
      EXPECT_LE(e.pixelSize, c.most) << c.name;
      EXPECT_EQ(e.lines, c.lines) << c.name;
      EXPECT_FALSE(e.cutWord) << c.name;
      EXPECT_EQ(e.width <= c.box.x, c.fits) << c.name << ": " << e.width << " in " << c.box.x;
      // What is drawn is set at that size.
      const TextRenderer::Block* block = texts.Get(text, c.box, 1);
      ASSERT_NE(block, nullptr) << c.name;
      EXPECT_NEAR(block->width, e.width, 2) << c.name;
      EXPECT_EQ(block->height, e.height) << c.name;
    }
    // Without best fit the word is broken across lines (wrapping) or runs past the box.
    Text plain;
    plain.text = "Quebra-cabeças";
    EXPECT_TRUE(texts.Measure(plain, {word * 0.8f, h * 3}, 1).cutWord);
    plain.wrap = false;
    EXPECT_EQ(texts.Measure(plain, {word * 0.8f, h}, 1).width, word);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace bs
