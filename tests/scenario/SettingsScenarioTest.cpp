// The settings behind the gear as a player leaves them: switches flipped, a volume dragged, the
// game quit and started again.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioGame.h"
#include "framework/LanguageTool.h"
#include "framework/MusicUtil.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Node.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Toggle.h"

namespace bs::scenario {
namespace {

// Drives the settings panel of a running game with taps and drags, then compares its controls with
// what a restarted game holds and what the audio device plays. Each test opens the panel first or
// after a restart, because the switches and sliders are read from its nodes. State passes from one
// run to the next through the game's preferences, either saved by the panel or written there by
// the test. The helpers that act return an assertion result, so a failed tap or drag is reported
// by the test that asked for it.
class SettingsScenarioTest : public GameScenario {
 protected:
  ::testing::AssertionResult OpenSettings() {
    auto tapped = game.Tap("//SettingsButton");
    game.AdvanceSeconds(0.5);
    return tapped;
  }
  // The name must belong to an existing node with a Toggle, as both lookups are dereferenced
  // directly.
  bool IsOn(const char* name) { return game.Find(name)->GetComponent<Toggle>()->isOn(); }
  float Volume(const char* name) { return game.Find(name)->GetComponent<Slider>()->value(); }
  // A drag along a volume track from its middle by `share` of its width.
  ::testing::AssertionResult DragVolume(const char* name, float share) {
    // The share is signed: from the middle at 0.5, a share of -0.25 moves left by a quarter of the
    // width and should leave the slider near 0.25.
    const float width = game.Find(name)->size().x;
    if (auto pressed = game.Press(name); !pressed) return pressed;
    if (auto dragged = game.Drag(width * share, 0); !dragged) return dragged;
    return game.Release();
  }
};

TEST_F(SettingsScenarioTest, SwitchesAndVolumesAreAsLeftAfterARestart) {
  ASSERT_TRUE(OpenSettings());
  // All three start on, so a single tap below turns a switch off.
  for (const char* name : {"//MusicSwitch", "//EffectSwitch", "//VibrationSwitch"})
    EXPECT_TRUE(IsOn(name)) << name;
  ASSERT_TRUE(game.Tap("//MusicSwitch"));
  ASSERT_TRUE(game.Tap("//VibrationSwitch"));
  ASSERT_TRUE(DragVolume("//EffectVolume", -0.25f));
  ASSERT_TRUE(DragVolume("//MusicVolume", -0.4f));
  game.AdvanceFrames(1);
  // The values actually reached are kept, so the checks after the restart can compare with them
  // and not with the rounder drag targets.
  const float effect = Volume("//EffectVolume"), music = Volume("//MusicVolume");
  EXPECT_NEAR(effect, 0.25f, 0.02f);
  EXPECT_NEAR(music, 0.1f, 0.02f);

  // This flag is static and so not part of the game object; it is set to false before every
  // restart here.
  LanguageTool::IsLanguageToolBool = false;
  game.Restart();
  game.AdvanceFrames(1);
  // Read before the panel is opened, so these values come from the start itself and not from the
  // panel's controls.
  const MusicUtil::LocalMusicInfo& info = MusicUtil::Instance()->MusicInfo;
  EXPECT_FALSE(info.IsBgMusic);
  EXPECT_TRUE(info.IsEffectMusic);
  EXPECT_FALSE(info.IsShake);
  EXPECT_FLOAT_EQ(info.EffectValue, effect);
  EXPECT_FLOAT_EQ(info.BGValue, music);

  // The panel opens on what was left.
  ASSERT_TRUE(OpenSettings());
  EXPECT_FALSE(IsOn("//MusicSwitch"));
  EXPECT_TRUE(IsOn("//EffectSwitch"));
  EXPECT_FALSE(IsOn("//VibrationSwitch"));
  EXPECT_FLOAT_EQ(Volume("//EffectVolume"), effect);
  EXPECT_FLOAT_EQ(Volume("//MusicVolume"), music);

  // Effects switched off in this run stay off in the next.
  ASSERT_TRUE(game.Tap("//EffectSwitch"));
  LanguageTool::IsLanguageToolBool = false;
  game.Restart();
  game.AdvanceFrames(1);
  EXPECT_FALSE(MusicUtil::Instance()->MusicInfo.IsEffectMusic);
  // Music was switched off two runs ago; saving the effect switch must not have turned it back on.
  EXPECT_FALSE(MusicUtil::Instance()->MusicInfo.IsBgMusic);
  // The streamed message is evaluated only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The game screen starts its looping track; the stored switch and volume decide how it sounds, and
// the switch in the panel is heard at once.
TEST_F(SettingsScenarioTest, TheMusicPlaysWithTheGameScreenAsTheSettingsSay) {
  auto* speakers = dynamic_cast<SilentAudioDevice*>(&Audio());
  ASSERT_NE(speakers, nullptr);
  // The last case pairs a switched-off track with a volume of 0.6, showing that muting leaves the
  // volume as stored.
  const struct {
    bool on;
    float volume;
  } cases[] = {{true, 1.0f}, {true, 0.3f}, {false, 0.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on);
    MusicUtil::LocalMusicInfo stored;
    stored.IsBgMusic = c.on;
    stored.BGValue = c.volume;
    // Written straight to the store before the restart, so the new run has to pick the settings up
    // by itself.
    game.prefs().SetString(MusicUtil::MusicKey, MusicUtil::MusicInfoJson(stored));
    LanguageTool::IsLanguageToolBool = false;
    game.Restart();
    game.AdvanceFrames(1);
    // Held by reference, so the checks after the tap see the device's new state.
    const SilentAudioDevice::Music& music = speakers->music();
    EXPECT_TRUE(music.playing);
    EXPECT_EQ(music.clip, MusicUtil::MusicName::BgMusic);
    EXPECT_FLOAT_EQ(music.volume, c.volume);
    EXPECT_EQ(music.muted, !c.on);

    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(game.Tap("//MusicSwitch"));
    EXPECT_TRUE(music.playing);
    // The tap inverts the stored switch: a track that began on must now be muted, and one that
    // began off must be heard.
    EXPECT_EQ(music.muted, c.on) << "the switch is not heard";
    EXPECT_FLOAT_EQ(music.volume, c.volume);
  }
}

TEST_F(SettingsScenarioTest, EveryLanguageOfTheListLiesOnTheScreenAndTheLastOneCanBePicked) {
  ASSERT_TRUE(OpenSettings());
  ASSERT_TRUE(game.Tap("//LanguageList"));
  Node* screen = GameManager::instance->node();
  const Rect s = screen->LocalRect();
  // Corners are converted to world space so that the screen and the list items, each with its own
  // local rect, can be compared.
  const float bottom = screen->LocalToWorld({s.x, s.y}).y;
  const float top = screen->LocalToWorld({s.x, s.y + s.h}).y;

  Node* list = game.Find("//Dropdown List");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->children().size(), 19u);
  for (const auto& item : list->children()) {
    const Rect r = item->LocalRect();
    EXPECT_GE(item->LocalToWorld({r.x, r.y}).y, bottom) << item->name();
    EXPECT_LE(item->LocalToWorld({r.x, r.y + r.h}).y, top) << item->name();
  }
  // Item names count from 0, so 18 is the last of the 19 entries, while the preference stores 19
  // for it.
  ASSERT_TRUE(game.Tap("//Item 18: Español (México)"));
  EXPECT_EQ(Pref("AmendInitLanguageType"), "int 19");
  EXPECT_EQ(game.TextOf("//LanguageList/Label"), "Español (México)");
}

}  // namespace
}  // namespace bs::scenario
