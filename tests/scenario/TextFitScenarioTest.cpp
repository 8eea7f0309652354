// Every label fits its box in every language: the headless run with its real services and
// templates, walked through the game screen and the screens a player opens from it (the business
// and financial panels, the settings panel and its language list, the skin collection's three
// pages, the puzzle screen). On each screen every visible text is laid out as the renderer lays
// it out (its best fit included) at the window's scale and at the pictures' half scale, and a
// line wider than its box, or a word broken between characters, fails naming the node, the
// language and the text. The collection's redeem row keeps its field and button off the bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/LanguageManager.h"
#include "framework/LanguageType.h"
#include "platform/engine/Node.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextRenderer.h"
#include "support/CanvasGeometry.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

// Canvas units per local unit of the node (the scale its text is drawn at).
float WorldScale(const Node& node) {
  const Vec2 o = node.LocalToWorld({0, 0});
  const Vec2 x = node.LocalToWorld({1, 0});
  const Vec2 y = node.LocalToWorld({0, 1});
  const float det = (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x);
  return std::sqrt(std::fabs(det));
}


class TextFitScenarioTest : public HeadlessRunTest,
                            public ::testing::WithParamInterface<LanguageType> {
 protected:
  TextFitScenarioTest() : HeadlessRunTest("bs-textfit-") {}

  // Fonts are found once for the whole suite: fontconfig start-up is slow. Measuring needs no
  // renderer (nothing is rasterised).
  static void SetUpTestSuite() {
    fonts = new FontLibrary();
    texts = new TextRenderer(nullptr, *fonts);
  }
  static void TearDownTestSuite() {
    delete texts;
    delete fonts;
    texts = nullptr;
    fonts = nullptr;
  }

  // Fails for every visible text on screen that does not fit its box.
  void ExpectTextsFit(const char* screen) {
    int measured = 0;
    std::function<void(Node*)> walk = [&](Node* node) {
      if (!node->activeInHierarchy()) return;
      const Text* text = node->GetComponent<Text>();
      if (text && text->enabled() && !text->text.empty() && text->color.a > 0) {
        ++measured;
        const Rect r = node->LocalRect();
        // The window (1080 pixels across the canvas) and the README's pictures (540).
        for (float base : {1.0f, 0.5f}) {
          const float ppu = base * WorldScale(*node);
          if (ppu <= 0) continue;
          const TextRenderer::Extent e = texts->Measure(*text, {r.w, r.h}, ppu);
          const float boxPx = r.w * ppu;
          const bool overflows = e.cutWord || static_cast<float>(e.width) > boxPx + 1.0f;
          EXPECT_FALSE(overflows)
              << LanguageTypeName(GetParam()) << ", " << screen << ": " << node->Path() << " \""
              << text->text << "\" is " << e.width << " px wide in a box of "
              << std::lround(boxPx) << " px" << (e.cutWord ? ", a word broken" : "")
              << " (at " << base << " px per unit)";
          if (overflows) break;  // once per label
        }
      }
      for (const auto& child : node->children()) walk(child.get());
    };
    walk(host->world().root());
    EXPECT_GT(measured, 5) << screen;
  }

  static FontLibrary* fonts;
  static TextRenderer* texts;
};
FontLibrary* TextFitScenarioTest::fonts = nullptr;
TextRenderer* TextFitScenarioTest::texts = nullptr;

TEST_P(TextFitScenarioTest, EveryLabelFitsItsBoxOnEveryScreen) {
  ASSERT_FALSE(fonts->Empty());
  Prefs().SetInt(LanguageManager::LanguageStoreKey, static_cast<int>(GetParam()));
  // The puzzle and collection entrances on the game screen; a skin complete (its redeem row)
  // and one in progress in the collection.
  Prefs().SetString("LocalFreePP", "Get");
  Prefs().SetString("LocalFreeAM", "Get");
  Prefs().SetInt("SmartWatchData_CollectingDebrisPuzzleCount", 4);
  Prefs().SetInt("Pip", 20);
  Prefs().SetInt("Cobalt", 4);
  Prefs().SetString("LocalScoreNum", "48250");
  Boot(3);
  std::string error;
  ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
  services->AddStartUp();

  ASSERT_TRUE(Run("wait 2.5"));
  ExpectTextsFit("game screen");

  ASSERT_TRUE(Run("tap //BusinessEntrance\nwait 0.8"));
  ExpectTextsFit("business panel");
  ASSERT_TRUE(Run("tap //BusinessEntrance\nwait 0.8\ntap //FinantialEntrance\nwait 0.8"));
  ExpectTextsFit("financial panel");
  ASSERT_TRUE(Run("tap //FinantialEntrance\nwait 0.8\ntap //SettingsButton\nwait 0.8"));
  ExpectTextsFit("settings panel");
  ASSERT_TRUE(Run("tap //LanguageList\nwait 0.3"));
  ExpectTextsFit("language list");
  ASSERT_TRUE(Run("key escape\nwait 0.5\nkey escape\nwait 0.8"));

  ASSERT_TRUE(Run("tap //CollectEntrance\nwait 1"));
  ExpectTextsFit("collection page 1");
  // Every control of a skin's row (the Get button, the complete skin's Game ID field and Redeem
  // button) stays below the row's progress bar, big enough for a finger.
  int rowsSeen = 0, redeemRows = 0;
  std::function<void(Node*)> rows = [&](Node* node) {
    if (!node->activeInHierarchy()) return;
    const Node* bar = nullptr;
    for (const auto& child : node->children())
      if (child->name() == "Puzzle" && child->activeInHierarchy()) bar = child.get();
    if (bar) {
      ++rowsSeen;
      std::function<void(const Node*)> controls = [&](const Node* n) {
        if (!n->activeInHierarchy() || n == bar) return;
        if (n->name() == "EnterID") ++redeemRows;
        if (const Selectable* control = n->GetComponent<Selectable>(); control && n != node) {
          const Rect c = CanvasRect(*n);
          EXPECT_FALSE(Overlap(c, CanvasRect(*bar))) << n->Path() << " covers the bar";
          EXPECT_GE(std::min(c.w, c.h), 132.0f) << n->Path();
        }
        for (const auto& child : n->children()) controls(child.get());
      };
      controls(node);
      return;
    }
    for (const auto& child : node->children()) rows(child.get());
  };
  rows(host->world().root());
  EXPECT_GE(rowsSeen, 5);
  EXPECT_EQ(redeemRows, 1);
  ASSERT_TRUE(Run("tap //CollectPage1\nwait 1"));
  ExpectTextsFit("collection page 2");
  ASSERT_TRUE(Run("tap //CollectPage2\nwait 1"));
  ExpectTextsFit("collection page 3");
  ASSERT_TRUE(Run("key escape\nwait 1"));

  ASSERT_TRUE(Run("tap //PuzzleEntrance\nwait 1"));
  ExpectTextsFit("puzzle screen");
}

INSTANTIATE_TEST_SUITE_P(
    AllLanguages, TextFitScenarioTest,
    ::testing::Values(LanguageType::En, LanguageType::PT, LanguageType::JP, LanguageType::Thai,
                      LanguageType::Ru, LanguageType::My, LanguageType::Vi, LanguageType::Ar,
                      LanguageType::Tr, LanguageType::Phi, LanguageType::CN, LanguageType::De,
                      LanguageType::IDN, LanguageType::Es, LanguageType::Fr, LanguageType::TW,
                      LanguageType::Kr, LanguageType::Br, LanguageType::MX),
    [](const ::testing::TestParamInfo<LanguageType>& info) {
      return std::string(LanguageTypeName(info.param));
    });

}  // namespace
}  // namespace bs::scenario
