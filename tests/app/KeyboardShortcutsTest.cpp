#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KeyboardShortcuts.h"
#include "game/GameManager.h"
#include "game/TouchControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestGame.h"

namespace bs {
namespace {

// The game scene, keys pushed the way the window pushes them.
class SpaceKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(game.Load("Prefabs/Game"), nullptr);
    game.AdvanceFrames(1);
  }
  int Swipes() const { return GameManager::instance->TouchControl()->currentClicknNum; }
  std::string Balance() { return game.prefs().GetString("LocalScoreNum"); }

  // A full-screen image drawn over the whole game.
  Node* CoverTheScreen() {
    Node* cover = game.world().CreateNode("Cover", game.Find("//Game"));
    cover->SetSize({1080, 2340});
    cover->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    return cover;
  }

  TestGame game;
};

TEST_F(SpaceKeyTest, EachPressIsOneFullSwipeOfTheStack) {
  ASSERT_TRUE(game.Do("key space"));
  EXPECT_EQ(Swipes(), 1);
  EXPECT_EQ(Balance(), "1");
  // The drag completed the swipe before the release: no banknote is left held.
  EXPECT_FALSE(GameManager::instance->TouchControl()->isSelect);

  // Presses that come while a swipe runs wait their turn: three presses on three frames in a row
  // are three swipes, one after the other.
  for (int i = 0; i < 3; ++i) {
    game.input().PushKey(Key::Space);
    game.AdvanceFrames(1);
  }
  game.AdvanceFrames(3 * (KeyboardShortcuts::kSwipeFrames - 1));
  EXPECT_EQ(Swipes(), 4);
  EXPECT_EQ(Balance(), "4");
}

TEST_F(SpaceKeyTest, NothingHappensWhileTheStackIsCoveredAndNothingIsKeptForLater) {
  Node* cover = CoverTheScreen();
  game.input().PushKey(Key::Space);
  game.input().PushKey(Key::Space);
  game.AdvanceFrames(10);
  cover->Destroy();
  game.AdvanceFrames(10);
  EXPECT_EQ(Swipes(), 0);
  EXPECT_EQ(Balance(), "0");
}

TEST_F(SpaceKeyTest, TheMouseAndTextFieldsKeepTheirInput) {
  // A finger already on the stack: Space does not add a second press to it.
  ASSERT_TRUE(game.Press("//TouchControl"));
  ASSERT_TRUE(game.Do("key space"));
  ASSERT_TRUE(game.Release());
  EXPECT_EQ(Swipes(), 1);

  // Into a field with the keyboard, Space types a space and swipes nothing.
  Node* node = game.world().CreateNode("Field", game.Find("//Game"));
  auto* field = node->AddComponent<InputField>();
  field->textComponent = NodeRef(game.world().CreateNode("Text", node));
  field->textComponent.Get()->AddComponent<Text>();
  field->ActivateInputField();
  ASSERT_TRUE(game.Do("type two"));
  ASSERT_TRUE(game.Do("key space"));
  ASSERT_TRUE(game.Do("type words"));
  EXPECT_EQ(field->text(), "two words");
  EXPECT_EQ(Swipes(), 1);
  field->DeactivateInputField();
  ASSERT_TRUE(game.Do("key space"));
  EXPECT_EQ(Swipes(), 2);
  EXPECT_EQ(field->text(), "two words");
}

// Canvas
//   Back (full-screen panel) with BackClose, which Front covers
//   Front (a panel over the top half of the screen) with FrontClose and a plain Button "Ok"
class EscapeKeyTest : public ::testing::Test {
 public:
  void SetUp() override {
    World& w = game.world();
    Node* canvas = w.CreateNode("Canvas");
    canvas->SetSize({1080, 2340});
    canvas->AddComponent<Canvas>();
    keys = canvas->AddComponent<KeyboardShortcuts>();
    back = Add(canvas, "Back", {0, 0}, {1080, 2340});
    backClose = Closer(back, "BackClose", {0, 900});
    front = Add(canvas, "Front", {0, 600}, {1080, 1100});
    frontClose = Closer(front, "FrontClose", {400, 400});
    Closer(front, "Ok", {0, 0});
    game.AdvanceFrames(1);
  }

  Node* Add(Node* parent, std::string name, Vec2 position, Vec2 size) {
    Node* node = game.world().CreateNode(std::move(name), parent);
    node->SetLocalPosition(position.x, position.y);
    node->SetSize(size);
    node->AddComponent<Image>();
    return node;
  }
  // A button that closes its panel and records that it was pressed.
  Button* Closer(Node* panel, std::string name, Vec2 position) {
    Node* node = Add(panel, name, position, {120, 120});
    Button* button = node->AddComponent<Button>();
    button->onClick.AddListener([this, panel, name] {
      pressed.push_back(name);
      panel->SetActive(false);
    });
    return button;
  }
  void Escape() {
    game.input().PushKey(Key::Escape);
    game.AdvanceFrames(1);
  }

  TestGame game;
  KeyboardShortcuts* keys = nullptr;
  Node* back = nullptr;
  Node* front = nullptr;
  Button* backClose = nullptr;
  Button* frontClose = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(EscapeKeyTest, ClosesTheTopMostPanelFirstAndThenTheOneBelow) {
  Escape();
  EXPECT_EQ(pressed, std::vector<std::string>{"FrontClose"});
  Escape();
  EXPECT_EQ(pressed, (std::vector<std::string>{"FrontClose", "BackClose"}));
  Escape();  // nothing left open
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(EscapeKeyTest, PressesOnlyACloseButtonThatAFingerCouldPress) {
  struct Case {
    const char* what;
    void (*change)(EscapeKeyTest&);
    const char* expected;  // "" when Escape presses nothing
  };
  // Escape never reaches through an open panel to the one below it.
  const Case cases[] = {
      {"front close not interactable", [](EscapeKeyTest& t) { t.frontClose->interactable = false; },
       ""},
      {"front close hidden", [](EscapeKeyTest& t) { t.frontClose->node()->SetActive(false); }, ""},
      {"front panel closed", [](EscapeKeyTest& t) { t.front->SetActive(false); }, "BackClose"},
  };
  for (const Case& c : cases) {
    c.change(*this);
    pressed.clear();
    Escape();
    EXPECT_EQ(pressed,
              c.expected[0] ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
        << c.what;
    // Back to both panels open, every button pressable.
    back->SetActive(true);
    front->SetActive(true);
    frontClose->interactable = true;
    frontClose->node()->SetActive(true);
    game.AdvanceFrames(1);
  }
}

}  // namespace
}  // namespace bs
