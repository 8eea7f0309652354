/*
 * Feeds marked-up strings to the rich text parser and compares the coloured runs it returns, then
 * checks that Text uses the parser only while its richText switch is on. A tag takes effect only
 * when it is well formed and has a matching partner; otherwise its characters stay in the output.
 */
#include <gtest/gtest.h>

#include "platform/engine/RichText.h"
#include "platform/engine/Text.h"

namespace bs {
namespace {

const Color kBase{1, 1, 1, 1};
const Color kRed = Color::FromHex(0xFF0000);
const Color kGreen = Color::FromHex(0x00FF00);
const Color kGold = Color::FromHex(0xFFD700);

// The expected runs are in their final form: neighbours of equal colour are joined, as in "ab",
// and empty text gives no run.
struct RichCase {
  const char* text;
  std::vector<TextRun> runs;
};

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
  const RichCase cases[] = {
      {"plain", {{"plain", kBase}}},
      {"", {}},
      {"Earn <color=#FFD700>$5</color> now", {{"Earn ", kBase}, {"$5", kGold}, {" now", kBase}}},
      {"<color=#ffd700>lower</color>", {{"lower", kGold}}},
      {"<color=#FF0000>r<color=#00FF00>g</color>r</color>",
       {{"r", kRed}, {"g", kGreen}, {"r", kRed}}},
      {"<color=#FF0000>a</color><color=#FF0000>b</color>", {{"ab", kRed}}},
      {"<color=#FF0000></color>", {}},
      {"<color=#FF000080>half</color>", {{"half", Color{1, 0, 0, 128 / 255.0f}}}},
      // Anything malformed or unmatched is shown as written.
      {"<color=#FF0000>open", {{"<color=#FF0000>open", kBase}}},
      {"close</color>", {{"close</color>", kBase}}},
      {"<color=red>x</color>", {{"<color=red>x</color>", kBase}}},
      {"<color=#12345>x</color>", {{"<color=#12345>x</color>", kBase}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
      {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
      {"a < b > c", {{"a < b > c", kBase}}},
      {"<color=#FF0000>x</color></color>", {{"x", kRed}, {"</color>", kBase}}},
      {"<color=#FF0000><color=#00FF00>g</color>", {{"<color=#FF0000>", kBase}, {"g", kGreen}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = ParseRichText(c.text, kBase);
    // Stops this test on a wrong count, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_FLOAT_EQ(runs[i].color.r, c.runs[i].color.r);
      EXPECT_FLOAT_EQ(runs[i].color.g, c.runs[i].color.g);
      EXPECT_FLOAT_EQ(runs[i].color.b, c.runs[i].color.b);
      EXPECT_FLOAT_EQ(runs[i].color.a, c.runs[i].color.a);
    }
  }
}

TEST(RichTextTest, BaseAlphaFadesTaggedRunsToo) {
  auto runs = ParseRichText("a<color=#FF0000>b</color>", Color{0, 0, 1, 0.5f});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color, (Color{0, 0, 1, 0.5f}));
  // The tag names an opaque red, but the run gets the base alpha of 0.5, so faded text fades as a
  // whole.
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 0.5f}));
}

TEST(TextTest, RunsFollowTheRichTextSwitch) {
  Text text;
  text.color = kGreen;
  text.text = "<color=#FF0000>x</color>";
  // Parsing is on without being set here, so this also fixes the default. Each later change to the
  // fields shows in the next Runs() call.
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{{"x", kRed}}));
  text.richText = false;
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{{"<color=#FF0000>x</color>", kGreen}}));
  text.text.clear();
  EXPECT_TRUE(text.Runs().empty());
}

}  // namespace
}  // namespace bs
