/*
 * Operates the settings panel in the loaded scene through its gear, switches, sliders and language
 * list. The controls are compared with the live sound settings and with what is stored: one JSON
 * text for sound and vibration, and a separate integer for the language. Stored settings have to
 * be seeded before the scene is loaded, and the panel is opened with the gear before its controls
 * are tapped.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "UpgradeSceneFixture.h"
#include "framework/LanguageDropdown.h"
#include "framework/LanguageManager.h"
#include "framework/MusicUtil.h"
#include "framework/UITemplate.h"
#include "game/SettingsPanel.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/Slider.h"

namespace bs {
namespace {

using gametest::UpgradeSceneTest;

struct SettingsPanelTest : UpgradeSceneTest {
  // Returns void because ASSERT_NE can only be used in a function without a result.
  void LoadSettings() {
    LoadScene();
    settings = Panel<SettingsPanel>();
    ASSERT_NE(settings, nullptr);
  }
  template <class T>
  T* Control(const char* name) {
    // Gives null both for a missing node and for a node without the component.
    Node* node = scene->root->FindDeep(name);
    return node ? node->GetComponent<T>() : nullptr;
  }
  nlohmann::json StoredMusicInfo() const {
    // With exceptions switched off, text that is not valid JSON yields a discarded value instead
    // of throwing out of the test.
    return nlohmann::json::parse(Prefs().GetString("Qel-MusicInfo"), nullptr, false);
  }
  void OpenWithTheGear() {
    Tap(scene->Find("SettingsButton"));
    // Leaves time for the panel to pop in, so that taps meet the controls in place.
    scene->Run(0.3);
  }

  SettingsPanel* settings = nullptr;
};

TEST_F(SettingsPanelTest, GearOpensThePanelShowingTheStoredSettings) {
  // The switches are mixed and the two volumes differ, so a control wired to the wrong field shows
  // a wrong value.
  Prefs().SetString("Qel-MusicInfo", R"({"BGValue":0.25,"EffectValue":0.5,"IsBgMusic":false,)"
                                     R"("IsEffectMusic":true,"IsShake":false})");
  LoadSettings();
  Node* view = scene->root->FindDeep("SettingsClose")->parent()->parent();
  EXPECT_FALSE(view->activeSelf());
  // The panel pops in and out; the list is the game's language list.
  EXPECT_NE(view->GetComponent<UITemplate>(), nullptr);
  EXPECT_NE(scene->root->FindDeep("LanguageList")->GetComponent<LanguageDropdown>(), nullptr);
  OpenWithTheGear();
  EXPECT_TRUE(view->activeSelf());
  EXPECT_FALSE(Control<Toggle>("MusicSwitch")->isOn());
  EXPECT_TRUE(Control<Toggle>("EffectSwitch")->isOn());
  EXPECT_FALSE(Control<Toggle>("VibrationSwitch")->isOn());
  EXPECT_FLOAT_EQ(Control<Slider>("MusicVolume")->value(), 0.25f);
  EXPECT_FLOAT_EQ(Control<Slider>("EffectVolume")->value(), 0.5f);
  // The only sound so far is the click of the gear; effects are on in the stored settings, so it
  // is heard.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});

  // The close button pops the panel away.
  Tap(scene->root->FindDeep("SettingsClose"));
  scene->Run(0.4);
  EXPECT_FALSE(view->activeSelf());
}

TEST_F(SettingsPanelTest, SwitchesAreStoredAtOnce) {
  LoadSettings();
  OpenWithTheGear();
  struct Case {
    const char* control;
    const char* field;
  };
  const Case cases[] = {{"MusicSwitch", "IsBgMusic"},
                        {"EffectSwitch", "IsEffectMusic"},
                        {"VibrationSwitch", "IsShake"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // Each switch starts on, so a single tap has to store false. The store is read straight after
    // the tap, with the panel still open.
    EXPECT_EQ(StoredMusicInfo()[c.field], true);
    Tap(Control<Toggle>(c.control)->node());
    EXPECT_EQ(StoredMusicInfo()[c.field], false);
  }
  EXPECT_FALSE(MusicUtil::Instance()->MusicInfo.IsEffectMusic);
  // Effects are off now: the next press plays nothing.
  const size_t played = Sounds().size();
  // This is the second tap on the music switch, so it turns on again while effects stay off.
  Tap(Control<Toggle>("MusicSwitch")->node());
  EXPECT_EQ(Sounds().size(), played);
  EXPECT_EQ(StoredMusicInfo()["IsBgMusic"], true);
}

TEST_F(SettingsPanelTest, VolumeFollowsTheDragAndIsStoredOnRelease) {
  LoadSettings();
  OpenWithTheGear();
  Node* track = Control<Slider>("MusicVolume")->node();
  const Vec3 at = track->WorldPosition();
  // The world position is taken as the middle of the track, so the left edge lies half a width
  // before it. Pointer positions are then fractions of the width, such as 0.25 for a quarter.
  const float left = at.x - track->size().x / 2;
  scene->Press({left + track->size().x * 0.9f, at.y});
  scene->Drag({left + track->size().x * 0.25f, at.y});
  EXPECT_NEAR(MusicUtil::Instance()->MusicInfo.BGValue, 0.25f, 0.01f);
  // The live volume already follows the pointer, but the store keeps 1.0 until the release.
  EXPECT_FLOAT_EQ(StoredMusicInfo()["BGValue"].get<float>(), 1.0f);  // not while held
  scene->Release({left + track->size().x * 0.25f, at.y});
  scene->Step();
  EXPECT_NEAR(StoredMusicInfo()["BGValue"].get<float>(), 0.25f, 0.01f);
}

TEST_F(SettingsPanelTest, LanguageListSwitchesAndStoresTheLanguage) {
  LoadSettings();
  OpenWithTheGear();
  Dropdown* list = Control<Dropdown>("LanguageList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->options.size(), 19u);
  EXPECT_EQ(list->value(), 0);
  // List index and stored number differ: entry 4 is stored as 5. Both titles are read without
  // another step, so the texts change as soon as the value is set.
  list->SetValue(4);  // Russian
  EXPECT_EQ(Prefs().GetInt("AmendInitLanguageType"), 5);
  EXPECT_EQ(TextOf(scene->root->FindDeep("Title-Settings")->GetComponent<Text>()), "Настройки");
  EXPECT_EQ(TextOf(scene->root->FindDeep("Title-Business")->GetComponent<Text>()), "Бизнес");
}

}  // namespace
}  // namespace bs
