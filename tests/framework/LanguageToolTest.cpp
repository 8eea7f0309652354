/*
 * Builds small node trees with labels and lets a LanguageTool on the parent fill in their texts
 * and colours. A label's node name carries its key, and the tool works on the first step after it
 * is added and again whenever the manager announces a new language. A static flag records that the
 * start language was chosen, so it is shared by all tools and reset around each test.
 */
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "framework/GameContext.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageTool.h"
#include "framework/MessageCenter.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

class LanguageToolTest : public ::testing::Test {
 protected:
  // Starts each test as a first run; a flag left on by an earlier test would stop the tool from
  // choosing and storing a language.
  LanguageToolTest() { LanguageTool::IsLanguageToolBool = false; }
  ~LanguageToolTest() override {
    SingletonRegistry::TearDownAll();
    MessageCenter::ClearMsgListener();
    LanguageTool::IsLanguageToolBool = false;
  }
  Text* Label(Node* parent, const char* name) {
    return parent->CreateChild(name)->AddComponent<Text>();
  }
  testing::ScopedMemoryPrefs prefs;
  World world;
  GameContext::Scope scope{{&world}};
};

TEST_F(LanguageToolTest, FirstRunStartsInEnglishAndLocalisesByName) {
  Node* panel = world.CreateNode("Panel");
  Text* title = Label(panel, "Title-Settings");
  // The key lies between the first two dashes and "=" splits off its value: "Time left: *" with 42
  // gives "Time left: 42". What follows the second dash is dropped.
  Text* timer = Label(panel, "Timer-Time left: *=42-ignored");
  Text* plain = Label(panel, "NoKeyHere");
  plain->text = "unchanged";
  Node* hidden = panel->CreateChild("Hidden");
  hidden->SetActive(false);
  // The parent is inactive, yet the label must be localised too, so that it reads correctly once
  // shown.
  Text* inactive = Label(hidden, "Caption-Music");
  // Marked untranslated: kept as written although its name carries a key.
  Text* amount = Label(panel, "Amount-Music");
  amount->text = "$0.00";
  amount->untranslated = true;
  LanguageTool* tool = panel->AddComponent<LanguageTool>();
  world.Step(0.016);

  EXPECT_EQ(Prefs().GetInt("AmendInitLanguageType"), 1);
  EXPECT_EQ(tool->LanguageType, LanguageType::En);
  EXPECT_EQ(title->text, "Settings");
  EXPECT_EQ(timer->text, "Time left: 42");
  EXPECT_EQ(plain->text, "unchanged");
  EXPECT_EQ(inactive->text, "Music");
  EXPECT_EQ(amount->text, "$0.00");

  // A language change re-localises without rebuilding anything.
  LanguageManager::Instance()->SetLanguage(LanguageType::Fr);
  EXPECT_EQ(title->text, "Paramètres");
  EXPECT_EQ(timer->text, "Temps restant : 42");
  EXPECT_EQ(inactive->text, "Musique");
  EXPECT_EQ(amount->text, "$0.00");
}

TEST_F(LanguageToolTest, StoredLanguageWinsAndALaterToolDoesNotChooseAgain) {
  Prefs().SetInt("AmendInitLanguageType", 3);
  // Germany would mean German, so Japanese text proves that the stored 3 was used.
  LanguageTool::CountrySource = [] { return std::string("DE"); };
  Node* first = world.CreateNode("First");
  Text* a = Label(first, "A-Language");
  first->AddComponent<LanguageTool>();
  world.Step(0.016);
  EXPECT_EQ(a->text, "言 語 ");

  // With the key gone, a tool that chose again would store a language. The shared flag prevents
  // that, and the label follows the manager's current Japanese.
  Prefs().DeleteKey("AmendInitLanguageType");
  Node* second = world.CreateNode("Second");
  Text* b = Label(second, "B-Language");
  second->AddComponent<LanguageTool>();
  world.Step(0.016);
  EXPECT_FALSE(Prefs().HasKey("AmendInitLanguageType"));  // no second choice
  EXPECT_EQ(b->text, "言 語 ");
  // The source is static and outlives the fixture, so it is set to a country that gives English
  // for the tests that follow.
  LanguageTool::CountrySource = [] { return std::string("US"); };
}

TEST_F(LanguageToolTest, ColourRulesFollowTheLanguage) {
  // Built inactive, as a template is: the rules are in place when the tool wakes.
  Node* panel = world.CreateNode("Panel");
  panel->SetActive(false);
  Text* title = Label(panel, "Title");
  LanguageTool* tool = panel->AddComponent<LanguageTool>();
  ColorText rule;
  rule.Texts.push_back(NodeRef(title->node()));
  rule.En = Color{1, 0, 0, 1};
  rule.JP = Color{0, 0, 1, 1};
  rule.MX = Color{0, 0, 0, 0};  // transparent: takes the English colour
  tool->_colorTexts.push_back(rule);
  panel->SetActive(true);
  world.Step(0.016);
  EXPECT_EQ(title->color, (Color{1, 0, 0, 1}));
  LanguageManager::Instance()->SetLanguage(LanguageType::JP);
  EXPECT_EQ(title->color, (Color{0, 0, 1, 1}));
  // Index 0 picks the first rule; its Japanese colour, pure blue, is written as 0000FF.
  EXPECT_EQ(tool->GetHtmlStringRGB(0, "x"), "<color=#0000FF>x</color>");
  LanguageManager::Instance()->SetLanguage(LanguageType::Thai);  // no colour of its own
  EXPECT_EQ(title->color, (Color{1, 0, 0, 1}));
  LanguageManager::Instance()->SetLanguage(LanguageType::MX);
  EXPECT_EQ(title->color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace bs
