// The number format, reduced motion and mute all as a player uses them: switched in the settings
// panel (or with the M key), the game quit and started again, and what the game screen then shows
// and plays. The game runs with the services of a headless run and the shipped templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/KeyboardShortcuts.h"
#include "framework/DisplaySettings.h"
#include "framework/MusicUtil.h"
#include "game/BigNumAddition.h"
#include "game/FixControl.h"
#include "game/GameManager.h"
#include "game/Money_TextTargetAnim.h"
#include "game/ScoreControl.h"
#include "game/SettingsPanel.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/World.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

constexpr const char* kOpenSettings = "tap //SettingsButton\nwait 0.5\n";

class PlayerSettingsScenarioTest : public HeadlessRunTest {
 protected:
  PlayerSettingsScenarioTest() : HeadlessRunTest("billstack-settings-") {}

  // A start of the game on what the store holds now (a second start is a restart: the first
  // game and its services go first).
  void Start() {
    services.reset();
    host.reset();
    // The outlet's announcement of later starts stays away: these runs are about the settings.
    Prefs().SetInt("IsAmazonPrimeDayPanel", 0);
    Boot(5);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
  }

  Node* Find(const std::string& path) { return host->world().Find(path); }
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
  bool IsOn(const std::string& path) { return Find(path)->GetComponent<Toggle>()->isOn(); }
  bool Active(const std::string& path) {
    const Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  ScoreControl& Score() { return *GameManager::instance->ScoreControl(); }
  std::vector<Money_TextTargetAnim*> Cells() {
    std::vector<Money_TextTargetAnim*> cells;
    for (auto& child : Find("//Score/Digits")->children())
      if (child->activeInHierarchy()) cells.push_back(child->GetComponent<Money_TextTargetAnim>());
    return cells;
  }
  // What the balance board's cells show, a character each.
  std::string Board() {
    std::string shown;
    for (Money_TextTargetAnim* cell : Cells())
      shown += cell->Index == Money_TextTargetAnim::kPoint      ? '.'
               : cell->Index == Money_TextTargetAnim::kExponent ? 'e'
                                                                : static_cast<char>('0' + cell->Index);
    return shown;
  }
  SilentAudioDevice* Speakers() { return dynamic_cast<SilentAudioDevice*>(&Audio()); }
  // The texts of the toasts on screen.
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (const auto& child : Find("//TipsView")->children())
      if (child->name() == "TipsUI" && child->activeSelf() && !child->IsDestroying())
        texts.push_back(child->GetComponentInChildren<Text>(true)->text);
    return texts;
  }
  std::string BalanceDigits() {
    const std::string& balance = Score().ScoreNum();
    return balance.substr(0, balance.find('.'));
  }
};

TEST_F(PlayerSettingsScenarioTest, ScientificNumbersShowEverywhereAfterARestartAndNoStoredAmountChanges) {
  Prefs().SetString("LocalScoreNum", "12345678901234567");
  Prefs().SetString("LocalTapMoney", "1500");
  Prefs().SetString("LocalIncreasePerSecond", "25000");
  options.rewardService = RewardServiceSetting::Closed;
  Start();
  EXPECT_EQ(TextOf("//TapMoney/Text"), "$1.5K");
  EXPECT_EQ(Board(), BalanceDigits().substr(0, 12));  // the letters form keeps the plain digits

  ASSERT_TRUE(Run(std::string(kOpenSettings) + "tap //NumberFormatToggle\nkey escape\nwait 0.5"));
  EXPECT_EQ(Prefs().GetInt(DisplaySettings::NumberFormatKey, -1), 1);
  // The screen changed at once, without waiting for an amount to change.
  EXPECT_EQ(TextOf("//TapMoney/Text"), "$1.5e3");
  EXPECT_EQ(TextOf("//IncreasePerSecond/Text"), "$2.5e4/sec");
  EXPECT_EQ(Board(), "1.23e16");

  Start();
  EXPECT_EQ(TextOf("//TapMoney/Text"), "$1.5e3");
  EXPECT_EQ(TextOf("//IncreasePerSecond/Text"), "$2.5e4/sec");
  ASSERT_TRUE(Run("key space\nwait 1"));
  EXPECT_EQ(Board(), BigNumAddition::SciFormat(BalanceDigits()));
  EXPECT_EQ(Board(), "1.23e16");
  ASSERT_TRUE(Run("tap //BusinessEntrance\nwait 1"));
  // The upgrade rows' prices follow too: each is plain or scientific, never with letters.
  std::vector<Text*> texts;
  Find("//BusinessPanel")->GetComponentsInChildren(texts);
  int scientific = 0;
  for (Text* text : texts) {
    if (text->node()->name() != "Price") continue;
    EXPECT_EQ(text->text.find_first_of("KMBTa"), std::string::npos) << text->text;
    scientific += text->text.find('e') != std::string::npos;
  }
  EXPECT_GT(scientific, 0) << "no price in scientific form";
  ASSERT_TRUE(Run("key escape\nwait 1"));

  // Stored amounts are money strings whatever the screen shows: the balance went on growing by
  // the income and the swipe, in plain digits.
  for (const char* key : {"LocalScoreNum", "LocalTapMoney", "LocalIncreasePerSecond"})
    EXPECT_TRUE(BigNumAddition::IsMoneyString(Prefs().GetString(key))) << key;
  EXPECT_EQ(Prefs().GetString("LocalTapMoney"), "1500");
  EXPECT_EQ(Prefs().GetString("LocalIncreasePerSecond"), "25000");
  EXPECT_TRUE(BigNumAddition::IsOrReduceStrings(Prefs().GetString("LocalScoreNum"),
                                                "12345678901284567"));

  // And back: letters again, at once.
  ASSERT_TRUE(Run(std::string(kOpenSettings) + "tap //NumberFormatToggle\nkey escape\nwait 0.5"));
  EXPECT_EQ(TextOf("//TapMoney/Text"), "$1.5K");
  EXPECT_EQ(Board(), BalanceDigits().substr(0, 12));
}

// Fast swipes into a frenzy, watched frame by frame: with motion, the red pulse, the digit
// scramble and the fire's fade-in all show (so the watch can see them); with reduced motion,
// switched on in the panel and found again at the next start, none of them does, while every
// state stays on screen: the badge for the fast streak, the fire of the frenzy, the new balance.
TEST_F(PlayerSettingsScenarioTest, ReducedMotionKeepsEveryStateOfAFrenzyVisibleWithoutMovingIt) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "motion");
    Prefs().DeleteAll();
    Prefs().SetString("LocalScoreNum", "1234567");
    Prefs().SetString("LocalTapMoney", "1111");
    // The frenzy bar is full, and the newcomer's rewards are taken, so no popup comes between.
    Prefs().SetInt("LocalCurrentSchedule", 60);
    Prefs().SetString("LocalFreePP", "Get");
    Prefs().SetString("LocalFreeAM", "Get");
    if (reduced) {
      Start();
      ASSERT_TRUE(Run(std::string(kOpenSettings) + "tap //ReducedMotionToggle\nkey escape"));
      ASSERT_EQ(Prefs().GetInt(DisplaySettings::ReducedMotionKey, -1), 1);
    }
    Start();
    ASSERT_EQ(DisplaySettings::ReducedMotion(), reduced);

    float maxPulse = 0;
    bool scrambled = false, folded = false, badge = false, boardBehind = false;
    std::vector<float> fireAlphas;
    const Image* mask = Find("//BgMask")->GetComponent<Image>();
    const Image* fire = Find("//Fire")->GetComponent<Image>();
    afterFrame = [&] {
      maxPulse = std::max(maxPulse, mask->color.a);
      for (Money_TextTargetAnim* cell : Cells()) {
        scrambled = scrambled || cell->IsPlayTextAnim() || cell->RanImg->node()->activeSelf();
        for (Image* leaf : {cell->TopImgs[1], cell->BottomImgs[1]})
          folded = folded || leaf->node()->localScale().y < 0.999f;
      }
      badge = badge || Active("//StreakBadge");
      boardBehind = boardBehind || Board() != BalanceDigits();
      if (fire->node()->activeInHierarchy()) fireAlphas.push_back(fire->color.a);
    };
    ASSERT_TRUE(Run("key space\nkey space\nkey space\nkey space\nkey space\nwait 2.5"));
    afterFrame = nullptr;

    ASSERT_TRUE(GameManager::instance->FixControl()->isShowCraze) << "no frenzy started";
    ASSERT_FALSE(fireAlphas.empty()) << "the frenzy showed no fire";
    const auto [low, high] = std::minmax_element(fireAlphas.begin(), fireAlphas.end());
    if (reduced) {
      EXPECT_EQ(maxPulse, 0.0f) << "the background pulsed";
      EXPECT_FALSE(scrambled) << "a digit scrambled";
      EXPECT_FALSE(folded) << "a digit flipped";
      EXPECT_FALSE(boardBehind) << "the board showed an old balance";
      EXPECT_TRUE(badge) << "the fast streak showed no badge";
      EXPECT_EQ(*low, *high) << "the fire flickered";
      EXPECT_GT(*low, 0.5f) << "the fire is not to be seen";
    } else {
      EXPECT_GT(maxPulse, 0.3f);
      EXPECT_TRUE(scrambled);
      EXPECT_TRUE(folded);
      EXPECT_FALSE(badge);
      EXPECT_LT(*low, 0.1f);
      EXPECT_GT(*high, 0.9f);
    }
    // The streak's badge goes as the pulse would have faded, two seconds after the last swipe.
    ASSERT_TRUE(Run("wait 1"));
    EXPECT_FALSE(Active("//StreakBadge"));
    EXPECT_EQ(Board(), BalanceDigits());
  }
}

// M mutes music and effects over their switches, is found again at the next start, shows on the
// panel's speaker button, and the button brings back exactly what the switches say: here the
// music switch is off and the effect switch on. Neither switch's stored value ever moves.
TEST_F(PlayerSettingsScenarioTest, MuteAllOverTheSwitchesWithTheKeyAndTheSpeakerButton) {
  options.rewardService = RewardServiceSetting::Closed;
  Start();
  SilentAudioDevice* speakers = Speakers();
  ASSERT_NE(speakers, nullptr);
  ASSERT_TRUE(Run(std::string(kOpenSettings) + "tap //MusicSwitch\nkey escape\nwait 0.5"));
  const std::string switches = Prefs().GetString(MusicUtil::MusicKey);
  ASSERT_NE(switches.find("\"IsBgMusic\":false"), std::string::npos) << switches;
  const size_t before = speakers->effectsPlayed().size();
  ASSERT_TRUE(Run("key space\nwait 0.5"));
  ASSERT_GT(speakers->effectsPlayed().size(), before) << "a swipe made no sound to mute";

  ASSERT_TRUE(Run("key m\nwait 0.1"));
  EXPECT_EQ(Prefs().GetInt(MusicUtil::MuteAllKey, -1), 1);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"All sound muted"});

  Start();
  speakers = Speakers();
  ASSERT_NE(speakers, nullptr);
  EXPECT_TRUE(MusicUtil::Instance()->IsMuteAll());
  EXPECT_TRUE(speakers->music().muted);
  const size_t muted = speakers->effectsPlayed().size();
  ASSERT_TRUE(Run("key space\nwait 0.5"));
  EXPECT_EQ(speakers->effectsPlayed().size(), muted) << "a swipe was heard while muted";

  ASSERT_TRUE(Run(kOpenSettings));
  EXPECT_FALSE(IsOn("//MusicSwitch"));  // the switches still say what they said
  EXPECT_TRUE(IsOn("//EffectSwitch"));
  const Image* icon = Find("//MuteAllButton/Icon")->GetComponent<Image>();
  EXPECT_EQ(icon->sprite->name, "Sprites/settings/speaker_muted");
  ASSERT_TRUE(Run("tap //MuteAllButton\nwait 0.1"));
  EXPECT_EQ(icon->sprite->name, "Sprites/settings/speaker_on");
  EXPECT_EQ(Prefs().GetInt(MusicUtil::MuteAllKey, -1), 0);
  EXPECT_TRUE(speakers->music().muted) << "the music switch is off";
  ASSERT_TRUE(Run("key escape\nwait 0.5"));
  const size_t unmuted = speakers->effectsPlayed().size();
  ASSERT_TRUE(Run("key space\nwait 0.5"));
  EXPECT_GT(speakers->effectsPlayed().size(), unmuted) << "the effects did not come back";
  // M while the panel is open turns the speaker button with it.
  ASSERT_TRUE(Run(std::string(kOpenSettings) + "key m\nwait 0.1"));
  EXPECT_EQ(icon->sprite->name, "Sprites/settings/speaker_muted");
  EXPECT_EQ(Prefs().GetString(MusicUtil::MusicKey), switches);
}

// Every control of the open panel takes a finger (at least 132 units, 48 dp on a phone 393 dp
// wide, and nothing over its centre) and the keyboard: Tab walks them all top to bottom, Enter
// flips a switch, Right picks scientific, Left turns a volume down by a tenth, stored at once.
TEST_F(PlayerSettingsScenarioTest, TheKeyboardAndTheFingerReachEveryControlOfThePanel) {
  options.rewardService = RewardServiceSetting::Closed;
  Start();
  ASSERT_TRUE(Run(kOpenSettings));
  auto* panel = Find("//SettingsPanel")->GetComponent<SettingsPanel>();
  ScriptContext context{*host};
  std::vector<std::string> visited;
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(Run("key tab"));
    Selectable* focused = panel->FocusedControl();
    ASSERT_NE(focused, nullptr);
    const std::string name = focused->node()->name();
    if (!visited.empty() && name == visited.front()) break;
    visited.push_back(name);
    EXPECT_GE(focused->node()->size().x, 132.0f) << name;
    EXPECT_GE(focused->node()->size().y, 132.0f) << name;
    Vec2 point;
    std::string error;
    EXPECT_TRUE(PressPoint(context, focused->node()->Path(), point, error)) << error;
  }
  const std::vector<std::string> expected = {
      "SettingsClose",   "LanguageList",       "MuteAllButton",      "MusicSwitch",
      "MusicVolume",     "EffectSwitch",       "EffectVolume",       "VibrationSwitch",
      "NumberFormatToggle", "ReducedMotionToggle", "ExportSaveButton", "ImportSaveButton"};
  for (const std::string& name : expected)
    EXPECT_NE(std::find(visited.begin(), visited.end(), name), visited.end()) << name;
  auto at = [&](const std::string& name) {
    return std::find(visited.begin(), visited.end(), name) - visited.begin();
  };
  for (size_t i = 1; i < expected.size(); ++i)
    EXPECT_LT(at(expected[i - 1]), at(expected[i])) << expected[i];

  // Tab to a control by its place in the walk, from the ring's first stop.
  auto tabTo = [&](const std::string& name) {
    std::string keys = "key escape\nwait 0.5\n" + std::string(kOpenSettings);
    for (long i = 0; i <= at(name); ++i) keys += "key tab\n";
    return Run(keys);
  };
  ASSERT_TRUE(tabTo("ReducedMotionToggle"));
  ASSERT_TRUE(Run("key enter"));
  EXPECT_EQ(Prefs().GetInt(DisplaySettings::ReducedMotionKey, -1), 1);
  ASSERT_TRUE(tabTo("NumberFormatToggle"));
  ASSERT_TRUE(Run("key right"));
  EXPECT_EQ(Prefs().GetInt(DisplaySettings::NumberFormatKey, -1), 1);
  ASSERT_TRUE(tabTo("MuteAllButton"));
  ASSERT_TRUE(Run("key space"));
  EXPECT_EQ(Prefs().GetInt(MusicUtil::MuteAllKey, -1), 1);
  ASSERT_TRUE(tabTo("EffectVolume"));
  ASSERT_TRUE(Run("key left\nwait 0.1"));
  EXPECT_NEAR(MusicUtil::ReadMusicInfo().EffectValue, 0.9f, 1e-5f);
  EXPECT_NEAR(Find("//EffectVolume")->GetComponent<Slider>()->value(), 0.9f, 1e-5f);
}

}  // namespace
}  // namespace bs::scenario
