#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Each language is named in its own words, whatever the list is shown in: a player who lands in a
// language they cannot read still finds their own.
TEST_F(LanguageDropdownTest, NamesEachLanguageInItsOwnWordsAndSwitchesOnAChoice) {
  Prefs().SetInt("AmendInitLanguageType", 12);  // De
  Node* node = world.CreateNode("LanguageList");
  Dropdown* dropdown = node->AddComponent<Dropdown>();
  node->AddComponent<LanguageDropdown>();
  world.Step(0.016);

  const std::vector<std::string> ownNames = {"English",          "Português (Portugal)",
                                             "日本語",           "ภาษาไทย",
                                             "Русский",          "Bahasa Melayu",
                                             "Tiếng Việt",       "العربية",
                                             "Türkçe",           "Filipino",
                                             "简体中文",         "Deutsch",
                                             "Bahasa Indonesia", "Español (España)",
                                             "Français",         "繁體中文",
                                             "한국어",           "Português (Brasil)",
                                             "Español (México)"};
  EXPECT_EQ(dropdown->options, ownNames);
  EXPECT_EQ(dropdown->value(), 11);  // option i is language i + 1

  dropdown->SetValue(2);  // the player picks Japanese
  EXPECT_EQ(Prefs().GetInt("AmendInitLanguageType"), 3);
  EXPECT_EQ(LanguageManager::Instance()->LanguageKey, LanguageType::JP);
  EXPECT_EQ(dropdown->options, ownNames);  // the same names in the new language
  EXPECT_EQ(dropdown->value(), 2);
}

}  // namespace
}  // namespace bs
