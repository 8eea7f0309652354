/*
 * Drives buttons and toggles with a simulated pointer and checks what they report and how they
 * look. The scenes build a small canvas and hook listeners that count clicks or write a journal.
 * Every pointer helper pushes one event and steps one frame, so a check right after it sees the
 * result. A button clicks when a press that began on it and never left is released on it; grouped
 * toggles keep one on unless the group lets it go off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/ToggleGroup.h"

namespace bs {
namespace {

// A 200 x 100 button at the origin with a label, over a full-screen background.
struct ButtonScene : UiTestScene {
  Node* back;
  Node* node;
  Button* button;
  int clicks = 0;
  ButtonScene() {
    // Made before the button, so the button lies on top of it; it takes the presses that miss the
    // button.
    back = Box(nullptr, "Back", {0, 0}, {1080, 2340});
    node = Box(nullptr, "Button");
    button = node->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    world.CreateNode("Label", node)->AddComponent<Text>()->text = "OK";
  }
};

struct ClickCase {
  const char* name;
  std::function<void(ButtonScene&)> setUp;  // may be empty
  std::function<void(ButtonScene&)> act;
  int clicks;
};

TEST(ButtonTest, ClicksOnReleaseInsideOnly) {
  // The button spans 100 units to each side and 50 up and down, so edge is just inside it and out
  // is on the background.
  const Vec2 in{0, 0}, edge{95, 45}, out{0, 400};
  const ClickCase cases[] = {
      {"press and release inside", {}, [&](ButtonScene& s) { s.Tap(in); }, 1},
      {"release near the edge, still inside",
       {},
       [&](ButtonScene& s) {
         s.Down(in);
         s.Drag(edge);
         s.Up(edge);
       },
       1},
      {"release outside",
       {},
       [&](ButtonScene& s) {
         s.Down(in);
         s.Up(out);
       },
       0},
      {"leaving cancels, coming back does not revive",
       {},
       [&](ButtonScene& s) {
         s.Down(in);
         s.Drag(out);
         s.Drag(in);
         s.Up(in);
       },
       0},
      {"pressed elsewhere, released on it",
       {},
       [&](ButtonScene& s) {
         s.Down(out);
         s.Drag(in);
         s.Up(in);
       },
       0},
      {"not interactable", [](ButtonScene& s) { s.button->interactable = false; },
       [&](ButtonScene& s) { s.Tap(in); }, 0},
      {"canvas group above says not interactable",
       [](ButtonScene& s) { s.canvas->AddComponent<CanvasGroup>()->interactable = false; },
       [&](ButtonScene& s) { s.Tap(in); }, 0},
      {"covered by a blocker on a higher layer",
       [](ButtonScene& s) {
         // It has no parent and a canvas of its own, so the order of the layers, not that of
         // siblings, decides what is hit.
         Node* modal = s.world.CreateNode("Modal");
         modal->AddComponent<Canvas>()->sortingOrder = 10;
         // An alpha of 0 hides the blocker, but it still takes the press.
         s.Box(modal, "Blocker", {0, 0}, {1080, 2340})->GetComponent<Image>()->color.a = 0;
       },
       [&](ButtonScene& s) { s.Tap(in); }, 0},
      {"a press whose release was lost does not click",
       {},
       [&](ButtonScene& s) {
         // Two presses and one release: the second press takes the place of the first, so the
         // release gives one click, not two.
         s.Down(in);
         s.Down(in);
         s.Up(in);
       },
       1},
      {"two taps",
       {},
       [&](ButtonScene& s) {
         s.Tap(in);
         s.Tap(in);
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case starts the count at 0 and drops whatever setUp changed.
    ButtonScene s;
    // Calling an empty std::function throws, so cases without a setUp skip it.
    if (c.setUp) c.setUp(s);
    c.act(s);
    EXPECT_EQ(s.clicks, c.clicks);
  }
}

// Listeners run in the order they were added: the scene's counter, the one that destroys the node,
// then "after". The last one must still run although Destroy() has been called on its button's
// node by then.
TEST(ButtonTest, AListenerMayDestroyItsButton) {
  ButtonScene s;
  std::vector<std::string> journal;
  s.button->onClick.AddListener([&] {
    journal.push_back("destroy");
    s.node->Destroy();
  });
  s.button->onClick.AddListener([&] { journal.push_back("after"); });
  s.Tap({0, 0});
  EXPECT_EQ(s.world.Find("Canvas/Button"), nullptr);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"destroy", "after"}));
  s.Tap({0, 0});  // the background is what is there now
  EXPECT_EQ(s.clicks, 1);
}

// Press() runs the click at once, with no pointer event and no frame.
TEST(ButtonTest, PressRunsTheClickOnlyWhenTheButtonCouldBeClicked) {
  ButtonScene s;
  s.button->Press();
  EXPECT_EQ(s.clicks, 1);
  s.button->interactable = false;
  s.button->Press();
  // Set back so that the inactive node is the only thing left to refuse the next call.
  s.button->interactable = true;
  s.node->SetActive(false);
  s.button->Press();
  EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonTest, PressedLookShowsWhileHeldAndIsUndoneOnLeaveOrRelease) {
  ButtonScene s;
  // A scale other than 1 shows that the pressed look multiplies the node's own scale, 2 * 0.95 =
  // 1.9, and that leaving brings back 2, not 1.
  s.node->SetLocalScale(2);
  s.Down({0, 0});
  EXPECT_TRUE(s.button->isPressed());
  EXPECT_FLOAT_EQ(s.node->localScale().x, 2 * 0.95f);
  s.Drag({0, 400});
  EXPECT_FALSE(s.button->isPressed());
  EXPECT_FLOAT_EQ(s.node->localScale().x, 2);
  s.Up({0, 400});

  s.button->transition = Selectable::Transition::ColorTint;
  auto* image = s.node->GetComponent<Image>();
  s.Down({0, 0});
  EXPECT_EQ(image->tint, s.button->pressedColor);
  EXPECT_FLOAT_EQ(s.node->localScale().x, 2);
  s.Up({0, 0});
  EXPECT_EQ(image->tint, s.button->normalColor);
  s.button->interactable = false;
  // interactable is a plain field, so the disabled tint is looked for after a frame has run.
  s.Frame();
  EXPECT_EQ(image->tint, s.button->disabledColor);
}

// Three toggles in a group, each with a check mark child.
struct ToggleScene : UiTestScene {
  ToggleGroup* group;
  std::vector<Toggle*> toggles;
  std::vector<std::string> journal;
  ToggleScene() {
    Node* row = world.CreateNode("Row", canvas);
    group = row->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      // Centres are at -300, 0 and 300, which leaves gaps of 100 between the boxes. At() repeats
      // this formula, so change both together.
      Node* n = Box(row, "Toggle", {-300.0f + 300 * i, 0});
      Node* check = world.CreateNode("Check", n);
      auto* t = n->AddComponent<Toggle>();
      t->graphic = NodeRef(check);
      t->SetGroup(group);
      t->onValueChanged.AddListener(
          [this, i](bool on) { journal.push_back(std::to_string(i) + (on ? "+" : "-")); });
      toggles.push_back(t);
    }
    // A quiet change, so the journal is still empty when a test starts.
    toggles[0]->SetIsOn(true, false);
    Frame();  // the marks were bound after Awake: they catch up on the next frame
  }
  Vec2 At(int i) const { return {-300.0f + 300 * i, 0}; }
  bool CheckShown(int i) const { return toggles[i]->node()->Find("Check")->activeSelf(); }
};

TEST(ToggleTest, AGroupKeepsExactlyOneOn) {
  ToggleScene s;
  EXPECT_TRUE(s.CheckShown(0));
  EXPECT_FALSE(s.CheckShown(1));
  s.Tap(s.At(1));
  // The toggle that loses its place reports before the one that takes it.
  EXPECT_EQ(s.journal, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(s.group->ActiveToggle(), s.toggles[1]);
  EXPECT_FALSE(s.CheckShown(0));
  EXPECT_TRUE(s.CheckShown(1));
  s.Tap(s.At(1));  // the one that is on stays on
  EXPECT_TRUE(s.toggles[1]->isOn());
  s.toggles[2]->SetIsOn(true);
  EXPECT_EQ(s.journal, (std::vector<std::string>{"0-", "1+", "1-", "2+"}));
  int on = 0;
  for (auto* t : s.toggles) on += t->isOn();
  EXPECT_EQ(on, 1);
}

TEST(ToggleTest, AllowSwitchOffLetsTheLastOneGoOff) {
  ToggleScene s;
  s.group->allowSwitchOff = true;
  s.Tap(s.At(0));
  EXPECT_FALSE(s.group->AnyTogglesOn());
  EXPECT_EQ(s.journal, (std::vector<std::string>{"0-"}));
}

TEST(ToggleTest, ALoneToggleFlipsAndQuietChangesSendNothing) {
  UiTestScene s;
  auto* t = s.Box(nullptr, "Sound")->AddComponent<Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  s.Tap({0, 0});
  s.Tap({0, 0});
  // The quiet call already turns it on, so the loud one after it finds nothing to change and seen
  // holds just the two taps.
  t->SetIsOn(true, false);
  t->SetIsOn(true);  // no change, no call
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(t->isOn());
}

TEST(ToggleTest, TemplateTogglesJoinTheirGroupByPath) {
  UiTestScene s;
  Resources::SetRoot(std::string(BILLSTACK_SOURCE_DIR) + "/tests/platform/engine/data");
  Node* tabs = Resources::Instantiate("Prefabs/Test/Tabs", s.canvas);
  ASSERT_NE(tabs, nullptr) << Resources::LastError();
  auto* a = tabs->Find("A")->GetComponent<Toggle>();
  auto* b = tabs->Find("B")->GetComponent<Toggle>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->group(), tabs->GetComponent<ToggleGroup>());
  // Both were saved as on: the first keeps it.
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  EXPECT_TRUE(tabs->Find("A/Check")->activeSelf());
  EXPECT_FALSE(tabs->Find("B/Check")->activeSelf());
  s.Tap({200, 0});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
}

}  // namespace
}  // namespace bs
