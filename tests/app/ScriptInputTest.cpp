/*
 * Drives a small canvas through text commands and checks what reaches the nodes, the output and
 * the preferences. SetUp builds the tree and hangs a PointerProbe on two nodes; commands then find
 * a node by path, turn it into a pointer position and send events, which the probes count and
 * locate. Positions are canvas units measured from the centre with y up. Waits are counted in
 * whole frames, so the tests can state exact frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/EventHandlers.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestGame.h"

namespace bs {
namespace {

// Records what the pointer does to its node.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
 public:
  int downs = 0;
  int clicks = 0;
  // Where the pointer went down, which tells a press on the centre of a node from one at a given
  // point.
  Vec2 downAt{};
  Vec2 lastDragAt{};
  int drags = 0;

  void OnPointerDown(PointerEventData& e) override {
    ++downs;
    downAt = e.position;
  }
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  void OnDrag(PointerEventData& e) override {
    ++drags;
    // Only the latest position is kept; steps in between show up in the count alone.
    lastDragAt = e.position;
  }
};

// Canvas
//   Panel (400 x 400 at the centre)
//     Badge (a small image right on the panel's centre)
//   Buy Now (at 300, -400), with a label child
//   Hidden (inactive)
//   Under (at -300, 600) and Cover, drawn after it at the same place
class ScriptInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World& w = game.world();
    Node* canvas = w.CreateNode("Canvas");
    canvas->SetSize({1080, 2340});
    canvas->AddComponent<Canvas>();
    panel = Add(canvas, "Panel", {0, 0}, {400, 400});
    panelProbe = panel->AddComponent<PointerProbe>();
    Add(panel, "Badge", {0, 0}, {50, 50});
    buy = Add(canvas, "Buy Now", {300, -400}, {200, 100});
    buyProbe = buy->AddComponent<PointerProbe>();
    Node* label = w.CreateNode("Label", buy);
    label->AddComponent<Text>()->text = "Buy";
    Add(canvas, "Hidden", {0, 800}, {100, 100})->SetActive(false);
    Add(canvas, "Under", {-300, 600}, {100, 100});
    // A later sibling is drawn on top, and 300 x 300 hides the 100 x 100 Under completely, so its
    // centre cannot be pressed.
    Add(canvas, "Cover", {-300, 600}, {300, 300});
    game.AdvanceFrames(1);
  }

  Node* Add(Node* parent, std::string name, Vec2 position, Vec2 size) {
    Node* node = game.world().CreateNode(std::move(name), parent);
    node->SetLocalPosition(position.x, position.y);
    node->SetSize(size);
    node->AddComponent<Image>();
    return node;
  }

  TestGame game;
  Node* panel = nullptr;
  Node* buy = nullptr;
  PointerProbe* panelProbe = nullptr;
  PointerProbe* buyProbe = nullptr;
};

TEST_F(ScriptInputTest, NodePathsResolveFromTheRootOrByFirstName) {
  struct Case {
    std::string path;
    std::string found;  // Path() of the node, "" for none
  };
  // A plain path starts at the root, so "Panel" finds nothing although Canvas/Panel exists. "//"
  // looks for the first node of that name at any depth and goes on from there. Names must match
  // whole: "//Buy" does not find "Buy Now". Inactive nodes are found too.
  const Case cases[] = {
      {"Canvas/Panel", "Canvas/Panel"},
      {"Canvas/Panel/Badge", "Canvas/Panel/Badge"},
      {"//Badge", "Canvas/Panel/Badge"},
      {"//Panel/Badge", "Canvas/Panel/Badge"},
      {"//Buy Now", "Canvas/Buy Now"},
      {"//Buy Now/Label", "Canvas/Buy Now/Label"},
      {"Canvas/Buy Now/Label", "Canvas/Buy Now/Label"},
      {"//Hidden", "Canvas/Hidden"},
      {"Panel", ""},
      {"Canvas/Nope", ""},
      {"//Nope/Badge", ""},
      {"//Buy", ""},
  };
  for (const Case& c : cases) {
    Node* node = game.Find(c.path);
    EXPECT_EQ(node ? node->Path() : "", c.found) << c.path;
  }
}

TEST_F(ScriptInputTest, PressFailsClearlyWhenTheNodeCannotBePressed) {
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"//Missing", "no node \"//Missing\""},
      {"Canvas/Buy", "no node \"Canvas/Buy\""},
      {"//Hidden", "node \"//Hidden\" is inactive"},
      {"//Under", "node \"//Under\" is covered by \"Canvas/Cover\""},
  };
  for (const Case& c : cases) {
    for (const char* verb : {"press ", "tap "}) {
      auto result = game.Do(verb + c.path);
      EXPECT_FALSE(result) << verb << c.path;
      EXPECT_NE(std::string(result.message()).find(c.message), std::string::npos)
          << result.message();
    }
  }
  // A command that fails must not send its press to some other node instead.
  EXPECT_EQ(panelProbe->downs + buyProbe->downs, 0);
}

TEST_F(ScriptInputTest, TapLandsOnTheCentreEvenWhenADescendantCoversIt) {
  // Badge is a child on the same centre and does not block the tap as the sibling Cover does for
  // Under; the click still counts for Panel.
  ASSERT_TRUE(game.Tap("//Panel"));
  EXPECT_EQ(panelProbe->clicks, 1);
  EXPECT_EQ(panelProbe->downAt, (Vec2{0, 0}));
  ASSERT_TRUE(game.Tap("//Buy Now"));
  EXPECT_EQ(buyProbe->clicks, 1);
  EXPECT_EQ(buyProbe->downAt, (Vec2{300, -400}));
}

TEST_F(ScriptInputTest, PressDragReleaseMovesInCanvasUnitsWithYUp) {
  ASSERT_TRUE(game.Press("//Buy Now"));
  EXPECT_EQ(buyProbe->downs, 1);
  ASSERT_TRUE(game.Drag(40, 30));
  ASSERT_TRUE(game.Drag(-10, 40));
  ASSERT_TRUE(game.Release());
  EXPECT_GT(buyProbe->drags, 0);
  // Drags add up from the button's centre: 300 + 40 - 10 = 330 and -400 + 30 + 40 = -330. The
  // button ends at y = -350, so the release is outside it.
  EXPECT_EQ(buyProbe->lastDragAt, (Vec2{330, -330}));
  // Released far from where it was pressed: no click.
  EXPECT_EQ(buyProbe->clicks, 0);
}

TEST_F(ScriptInputTest, RecordedEventsBetweenFrameLinesReachTheGameInOneFrame) {
  const long start = static_cast<long>(game.world().frameCount());
  const std::string at = "at frame " + std::to_string(start + 3) + "\n";
  // Down and up in the same frame, at a point rather than a node: still a click on "Buy Now".
  ASSERT_TRUE(game.RunScript(at + "move to 0 0\npress at 310 -390\nrelease at 310 -390\n" +
                             "wait frames 1\n"));
  // The events wait for frame start + 3, and the one frame waited after them makes start + 4.
  EXPECT_EQ(game.world().frameCount(), static_cast<uint64_t>(start + 4));
  EXPECT_EQ(buyProbe->downs, 1);
  EXPECT_EQ(buyProbe->downAt, (Vec2{310, -390}));
  EXPECT_EQ(buyProbe->clicks, 1);
  // A held pointer dragged off the button; the script's own release there clicks nothing.
  ASSERT_TRUE(game.RunScript("press at 300 -400\ndrag to 340 -330\nwait frames 1\nrelease\n"));
  // "drag to" takes a point and not a distance. y = -330 is above the button's top edge at -350,
  // so the count of clicks stays at 1.
  EXPECT_EQ(buyProbe->lastDragAt, (Vec2{340, -330}));
  EXPECT_EQ(buyProbe->clicks, 1);
}

TEST_F(ScriptInputTest, PointerCommandsOutOfOrderFail) {
  // With no pointer down, there is nothing to release or drag.
  EXPECT_FALSE(game.Release());
  EXPECT_FALSE(game.Drag(1, 1));
  ASSERT_TRUE(game.Press("//Panel"));
  auto again = game.Press("//Buy Now");
  EXPECT_FALSE(again);
  EXPECT_NE(std::string(again.message()).find("already down"), std::string::npos);
  // The refused second press leaves the first one held, so this release still has something to let
  // go.
  EXPECT_TRUE(game.Release());
}

TEST_F(ScriptInputTest, WaitsCountWholeFramesOfGameTime) {
  // Adds a command for this test only, so the script itself can report the frame it has reached.
  game.commands().Add("print frame", "print frame", nullptr,
                      [this](ScriptContext& ctx, std::string_view) {
                        ctx.host.Print(std::to_string(game.world().frameCount()));
                        return CommandResult::Ok();
                      });
  const uint64_t start = game.world().frameCount();
  ASSERT_TRUE(game.RunScript(
      "print frame\nwait 0.5\nprint frame\ntap //Buy Now\nprint frame\nwait 0\nprint frame\n"
      "wait 0.01\nprint frame"));
  std::vector<std::string> expected;
  // At 60 frames a second, 0.5 s is 30 frames. The tap takes 2, "wait 0" takes none, and 0.01 s,
  // which is 0.6 of a frame, counts as a whole one.
  for (uint64_t f : {start, start + 30, start + 32, start + 32, start + 33})
    expected.push_back(std::to_string(f));
  EXPECT_EQ(game.output(), expected);
  EXPECT_EQ(buyProbe->clicks, 1);
}

TEST_F(ScriptInputTest, PrintAndPrefCommandsWriteOneLineEachInOrder) {
  // The line break must come out as a backslash and an n, or one command would print two lines.
  buy->GetComponentInChildren<Text>()->text = "Buy\nnow";
  ASSERT_TRUE(
      game.RunScript("set pref Money string 1.25K\n"
                     "set pref Level int 3\n"
                     "set pref Boost float 1.5\n"
                     "print text //Buy Now/Label\n"
                     "print active //Hidden\n"
                     "print active Canvas/Panel/Badge\n"
                     "print pref Level\n"
                     "print pref Absent\n"
                     "set pref Level float 0.25\n"
                     "dump prefs\n"));
  // The dump is in key order, not in the order of setting. Level appears once with its latest
  // type, and asking for Absent did not create it.
  const std::vector<std::string> expected = {
      "//Buy Now/Label = Buy\\nnow",
      "//Hidden = false",
      "Canvas/Panel/Badge = true",
      "Level = int 3",
      "Absent = none",
      "Boost = float 1.5",
      "Level = float 0.25",
      "Money = string 1.25K",
  };
  EXPECT_EQ(game.output(), expected);
  EXPECT_EQ(game.prefs().GetFloat("Level"), 0.25f);
}

TEST_F(ScriptInputTest, AFailingLineStopsTheScriptAndNamesIt) {
  auto result = game.RunScript("set pref A int 1\nprint text //Panel\nset pref B int 2\n");
  EXPECT_FALSE(result);
  EXPECT_EQ(std::string(result.message()),
            "line 2 (print text //Panel): node \"//Panel\" has no Text");
  // What ran before the failing line stays done; nothing is rolled back, and the lines after it do
  // not run.
  EXPECT_TRUE(game.prefs().HasKey("A"));
  EXPECT_FALSE(game.prefs().HasKey("B"));
}

TEST_F(ScriptInputTest, ScreenshotWithoutARendererFails) {
  auto result = game.Do("screenshot x.png");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("no renderer"), std::string::npos);
}

}  // namespace
}  // namespace bs
