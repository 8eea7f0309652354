#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Text.h"
#include "platform/render/Bidi.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextRenderer.h"

namespace bs {
namespace {

struct Shown {
  std::string utf8;
  bool rtl = false;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << (s.rtl ? "RTL[" : "LTR[") << s.utf8 << "]";
}

// The line's runs as they stand on screen, left to right.
std::vector<Shown> OnScreen(const std::string& utf8) {
  const std::u32string line = DecodeUtf8(utf8);
  std::vector<Shown> shown;
  for (const BidiRun& run : VisualRuns(line, IsRtlParagraph(line))) {
    Shown s{"", run.rtl()};
    for (size_t i = run.begin; i < run.end; ++i) AppendUtf8(s.utf8, line[i]);
    shown.push_back(std::move(s));
  }
  return shown;
}

TEST(BidiTest, RunsStandInDisplayOrderWithTheirDirections) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Shown> shown;
  };
  const Case cases[] = {
      {"plain Latin", "Sound effects", {{"Sound effects", false}}},
      {"two Arabic words stay one run, read from the right",
       "المؤثرات الصوتية",
       {{"المؤثرات الصوتية", true}}},
      {"an amount inside Arabic keeps its own order",
       "اربح $1.23K الآن",
       {{" الآن", true}, {"$1.23K", false}, {"اربح ", true}}},
      {"a level number at the end of an Arabic label",
       "المستوى 12",
       {{"12", false}, {"المستوى ", true}}},
      {"an English word inside Arabic",
       "مرحبا Billstack عالم",
       {{" عالم", true}, {"Billstack", false}, {"مرحبا ", true}}},
      {"Arabic words inside English",
       "Play مرحبا عالم now",
       {{"Play ", false}, {"مرحبا عالم", true}, {" now", false}}},
      {"an amount alone reads left to right", "$1.23K", {{"$1.23K", false}}},
      {"Arabic-Indic digits read left to right too",
       "المستوى ١٢",
       {{"١٢", false}, {"المستوى ", true}}},
      {"a gain per second: read from the right, the plus comes first",
       "+$1.5/ثانية",
       {{"/ثانية", true}, {"$1.5", false}, {"+", true}}},
      {"the first strong letter decides: English first",
       "Hi مرحبا",
       {{"Hi ", false}, {"مرحبا", true}}},
      {"the first strong letter decides: Arabic first",
       "مرحبا Hi",
       {{"Hi", false}, {"مرحبا ", true}}},
  };
  for (const Case& c : cases) EXPECT_EQ(OnScreen(c.text), c.shown) << c.what;
  EXPECT_TRUE(OnScreen("").empty());
}

TEST(BidiTest, AParagraphReadsInTheDirectionOfItsFirstStrongLetter) {
  EXPECT_TRUE(IsRtlParagraph(U"12 مرحبا Hi"));
  EXPECT_FALSE(IsRtlParagraph(U"12 Hi مرحبا"));
  EXPECT_FALSE(IsRtlParagraph(U"$1.23K"));
  EXPECT_TRUE(IsRtlParagraph(U"שלום"));
}

// Texts drawn by the software renderer and read back as pixels.
class BidiDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts = new FontLibrary(); }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }

  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    texts = std::make_unique<TextRenderer>(renderer, *fonts);
  }
  void TearDown() override {
    texts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  struct Drawn {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;
    // Columns [x, x + w) of the first `rows` rows (all of them by default).
    std::vector<Uint32> Columns(int x, int w, int rows = -1) const {
      std::vector<Uint32> out;
      for (int y = 0; y < (rows < 0 ? height : rows); ++y)
        out.insert(out.end(), pixels.begin() + y * width + x, pixels.begin() + y * width + x + w);
      return out;
    }
  };

  // The text at 40 pixels, on one line or wrapped at `wrapWidth` pixels.
  Drawn Draw(const std::string& utf8, int wrapWidth = 0,
             Text::HAlign align = Text::HAlign::Center) {
    Text text;
    text.text = utf8;
    text.fontSize = 40;
    text.wrap = wrapWidth > 0;
    text.horizontalAlignment = align;
    Drawn d;
    const TextRenderer::Block* block =
        texts->Get(text, {wrapWidth > 0 ? static_cast<float>(wrapWidth) : 1000.0f, 100}, 1);
    if (!block) return d;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect to{0, 0, block->width, block->height};
    SDL_RenderCopy(renderer, block->texture, nullptr, &to);
    d.width = block->width;
    d.height = block->height;
    d.pixels.resize(static_cast<size_t>(d.width * d.height));
    SDL_RenderReadPixels(renderer, &to, SDL_PIXELFORMAT_ARGB8888, d.pixels.data(), d.width * 4);
    return d;
  }

  static FontLibrary* fonts;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextRenderer> texts;
};
FontLibrary* BidiDrawTest::fonts = nullptr;

TEST_F(BidiDrawTest, TheFirstWordOfALineStandsWhereItsDirectionStarts) {
  ASSERT_FALSE(fonts->Empty());
  struct Case {
    std::string first, second;
    bool firstOnTheRight;
  };
  const Case cases[] = {
      {"المؤثرات", "الصوتية", true},
      {"Sound", "effects", false},
  };
  for (const Case& c : cases) {
    const Drawn first = Draw(c.first), second = Draw(c.second);
    const Drawn both = Draw(c.first + " " + c.second);
    ASSERT_GT(first.width, 0) << c.first;
    ASSERT_GT(second.width, 0) << c.second;
    ASSERT_GT(both.width, first.width + second.width) << c.first;
    ASSERT_EQ(both.height, first.height) << c.first;
    const Drawn& left = c.firstOnTheRight ? second : first;
    const Drawn& right = c.firstOnTheRight ? first : second;
    EXPECT_EQ(both.Columns(0, left.width), left.Columns(0, left.width)) << c.first;
    EXPECT_EQ(both.Columns(both.width - right.width, right.width), right.Columns(0, right.width))
        << c.first;
  }
}

// A wrapped Arabic label breaks in reading order: its first word is the first line, and the
// alignment places that line.
TEST_F(BidiDrawTest, WrappedRightToLeftTextKeepsItsFirstWordOnTheFirstLine) {
  ASSERT_FALSE(fonts->Empty());
  const std::string first = "الصوتية", second = "المؤثرات";  // the shorter word first
  const Drawn alone = Draw(first), other = Draw(second);
  ASSERT_GT(alone.width, 0);
  ASSERT_LT(alone.width, other.width);
  const int wrapWidth = std::max(alone.width, other.width) + 10;
  struct Case {
    Text::HAlign align;
    const char* what;
  };
  const Case cases[] = {{Text::HAlign::Left, "left"},
                        {Text::HAlign::Center, "centre"},
                        {Text::HAlign::Right, "right"}};
  for (const Case& c : cases) {
    const Drawn wrapped = Draw(first + " " + second, wrapWidth, c.align);
    ASSERT_GE(wrapped.height, 2 * alone.height) << c.what;
    ASSERT_EQ(wrapped.width, std::max(alone.width, other.width)) << c.what;
    const int spare = wrapped.width - alone.width;
    const int x = c.align == Text::HAlign::Left    ? 0
                  : c.align == Text::HAlign::Right ? spare
                                                   : spare / 2;
    EXPECT_EQ(wrapped.Columns(x, alone.width, alone.height),
              alone.Columns(0, alone.width, alone.height))
        << c.what;
  }
}

}  // namespace
}  // namespace bs
