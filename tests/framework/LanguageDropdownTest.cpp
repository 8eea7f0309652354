#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "framework/GameContext.h"
#include "framework/LanguageDropdown.h"
#include "framework/LanguageManager.h"
#include "framework/MessageCenter.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

class LanguageDropdownTest : public ::testing::Test {
 protected:
  ~LanguageDropdownTest() override {
    SingletonRegistry::TearDownAll();
    MessageCenter::ClearMsgListener();
  }
  testing::ScopedMemoryPrefs prefs;
  World world;
  GameContext::Scope scope{{&world}};
};

TEST_F(LanguageDropdownTest, ListsTheLanguagesAndSwitchesOnAChoice) {
  Prefs().SetInt("AmendInitLanguageType", 12);  // De
  Node* node = world.CreateNode("LanguageList");
  Dropdown* dropdown = node->AddComponent<Dropdown>();
  node->AddComponent<LanguageDropdown>();
  world.Step(0.016);

  ASSERT_EQ(dropdown->options.size(), 19u);
  EXPECT_EQ(dropdown->value(), 11);  // option i is language i + 1
  EXPECT_EQ(dropdown->options[0], "Englisch");
  EXPECT_EQ(dropdown->options[2], "Japanisch");

  dropdown->SetValue(2);  // the player picks Japanese
  EXPECT_EQ(Prefs().GetInt("AmendInitLanguageType"), 3);
  EXPECT_EQ(LanguageManager::Instance()->LanguageKey, LanguageType::JP);
  EXPECT_EQ(dropdown->options[2], "日本語");  // relabelled in the new language
  EXPECT_EQ(dropdown->options[18], "スペイン語（メキシコ）");
  EXPECT_EQ(dropdown->value(), 2);
}

}  // namespace
}  // namespace bs
