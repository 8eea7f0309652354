/*
 * Tests the music player against a silent audio device that records what it was asked to play, so
 * volumes, mutes and voices can be checked without sound. The player reads its settings from
 * preferences when the instance is first made, so a test that plants settings must do so before
 * its first Music() call. Effects take channels from a growing pool and are listed by clip; a
 * world step then sweeps channels whose sound has ended. The fixture supplies the world,
 * preferences, log and device, and tears down the singletons before giving the old device back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/GameContext.h"
#include "framework/MusicUtil.h"
#include "framework/SingletonRegistry.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// Compared as text, so key order, spacing and the "1.0" form of the numbers all matter.
constexpr const char* kDefaultRecord =
    R"({"BGValue":1.0,"EffectValue":1.0,"IsBgMusic":true,"IsEffectMusic":true,"IsShake":true})";

class MusicUtilTest : public ::testing::Test {
 protected:
  MusicUtilTest() {
    auto silent = std::make_unique<SilentAudioDevice>();
    // Ownership moves to SetAudio on the next line; this raw pointer stays usable until the
    // destructor swaps the device out.
    device = silent.get();
    previousDevice = SetAudio(std::move(silent));
  }
  ~MusicUtilTest() override {
    // Must come before the swap, so the player goes away while its device is still installed. The
    // world, scope and preferences are members, so they are still alive here.
    SingletonRegistry::TearDownAll();
    SetAudio(std::move(previousDevice));
  }

  MusicUtil& Music() {
    // The first call in a test creates the player; later calls return the same one until the
    // singletons are torn down.
    MusicUtil* music = MusicUtil::Instance();
    EXPECT_NE(music, nullptr);
    return *music;
  }
  // One frame of the game, after the device's clock moved on by `seconds`.
  void Frame(double seconds) {
    // The clock moves first so that the world step already sees the voices that ended in this
    // interval.
    device->Advance(seconds);
    world.Step(seconds);
  }
  int PlayingVoices() const { return device->PlayingCount(); }

  testing::ScopedMemoryPrefs prefs;
  testing::FrameworkLog log;
  World world;
  // Makes the world current for Instance(). Declared after the world, so it is left before the
  // world is destroyed.
  GameContext::Scope scope{{&world}};
  SilentAudioDevice* device = nullptr;
  std::unique_ptr<AudioDevice> previousDevice;
};

TEST_F(MusicUtilTest, FirstStartStoresDefaultsLoadsClipsAndMakesTenChannels) {
  // Has to be checked before Music(), because creating the player writes the defaults.
  EXPECT_FALSE(Prefs().HasKey("Qel-MusicInfo"));
  MusicUtil& music = Music();
  EXPECT_EQ(Prefs().GetString("Qel-MusicInfo"), kDefaultRecord);
  EXPECT_EQ(music.MusicInfo, MusicUtil::LocalMusicInfo{});
  EXPECT_EQ(music.AllEffectSources.size(), 10u);
  EXPECT_EQ(music.node()->name(), "Music");
  EXPECT_TRUE(GameContext::IsPersistent(music.node()));
  EXPECT_EQ(MusicUtil::Instance(), &music);  // one instance
  // These spellings are the lookup keys, odd ones included.
  for (const char* clip : {"Click_Butoon", "DL_Btn", "DL_Btn2", "RecvieView2", "click", "purchase",
                           "forbidden", "slide", "spcialCoinShow", "wheel", "bandit", "judge"}) {
    ASSERT_NE(music.GetAudioClipByName(clip), nullptr) << clip;
    EXPECT_TRUE(device->HasClip(clip)) << clip;
  }
  EXPECT_EQ(music.GetAudioClipByName("nope"), nullptr);
}

TEST(MusicUtilInstance, IsAbsentWithoutAWorld) {
  // A plain TEST is used because the fixture would supply a world.
  GameContext::Scope none{{}};
  EXPECT_EQ(MusicUtil::Instance(), nullptr);
}

TEST_F(MusicUtilTest, StoredSettingsAreRead) {
  // Planted before the first Music() call, which is when the player reads its settings.
  Prefs().SetString("Qel-MusicInfo",
                    R"({"BGValue":0.25,"EffectValue":0.5,"IsBgMusic":false,"IsEffectMusic":true,)"
                    R"("IsShake":false})");
  const MusicUtil::LocalMusicInfo info = Music().MusicInfo;
  EXPECT_FLOAT_EQ(info.BGValue, 0.25f);
  EXPECT_FLOAT_EQ(info.EffectValue, 0.5f);
  EXPECT_FALSE(info.IsBgMusic);
  EXPECT_TRUE(info.IsEffectMusic);
  EXPECT_FALSE(info.IsShake);
  EXPECT_TRUE(Music().BgSource.mute());  // music off mutes the background channel at start
}

TEST(MusicUtilSettings, UnreadableRecordsFallBackToTheDefaultsWithOneWarning) {
  // Not JSON, an array, a string for a number, a number for a bool, and a valid null: each must
  // give the full defaults.
  const std::vector<std::string> broken = {"not json", "[1,2]", R"({"BGValue":"loud"})",
                                           R"({"IsShake":1})", "null"};
  for (const std::string& text : broken) {
    // New preferences and a new log on each turn keep the warning count at one per record.
    testing::ScopedMemoryPrefs prefs;
    testing::FrameworkLog log;
    Prefs().SetString("Qel-MusicInfo", text);
    Prefs().SetString("Other", "kept");
    EXPECT_EQ(MusicUtil::ReadMusicInfo(), MusicUtil::LocalMusicInfo{}) << text;
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u) << text;
    EXPECT_EQ(Prefs().GetString("Qel-MusicInfo"), text);  // left for the next kept change
    EXPECT_EQ(Prefs().GetString("Other"), "kept");
  }
  // A record missing fields keeps the defaults of those fields, without a warning.
  testing::ScopedMemoryPrefs prefs;
  testing::FrameworkLog log;
  Prefs().SetString("Qel-MusicInfo", R"({"EffectValue":0.3})");
  const auto info = MusicUtil::ReadMusicInfo();
  EXPECT_FLOAT_EQ(info.EffectValue, 0.3f);
  EXPECT_FLOAT_EQ(info.BGValue, 1.0f);
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

TEST_F(MusicUtilTest, EffectsOffPlaysNothingAndAddsNoChannel) {
  MusicUtil& music = Music();
  music.SetEffectMusicSwitch(false);
  // Twelve calls exceed the ten starting channels, so the pool would have grown if muted effects
  // still took one.
  for (int i = 0; i < 12; ++i) music.PlayEffectMusic("click", false);
  EXPECT_TRUE(device->effectsPlayed().empty());
  EXPECT_EQ(music.AllEffectSources.size(), 10u);
  EXPECT_TRUE(music.CurrEffectPlayingSources.empty());
}

TEST_F(MusicUtilTest, ElevenEffectsInOneFrameGrowThePoolToElevenThenReuseIt) {
  MusicUtil& music = Music();
  // No frame runs between the calls, so all sound at once: ten fill the starting pool and the
  // eleventh adds a channel.
  for (int i = 0; i < 11; ++i) music.PlayEffectMusic("wheel", false);
  EXPECT_EQ(music.AllEffectSources.size(), 11u);
  EXPECT_EQ(PlayingVoices(), 11);
  EXPECT_EQ(music.CurrEffectPlayingSources["wheel"].size(), 11u);

  // Once they have ended and a frame has swept them, the channels are reused.
  Frame(*device->ClipLength("wheel") + 0.1);
  EXPECT_TRUE(music.CurrEffectPlayingSources["wheel"].empty());
  // A swept channel is disabled, and the next eleven effects fit in the same eleven channels.
  for (const auto& source : music.AllEffectSources) EXPECT_FALSE(source->enabled);
  for (int i = 0; i < 11; ++i) music.PlayEffectMusic("click", false);
  EXPECT_EQ(music.AllEffectSources.size(), 11u);
}

TEST_F(MusicUtilTest, CoverStopsEverythingStillSounding) {
  MusicUtil& music = Music();
  music.PlayEffectMusic("wheel", false);
  music.PlayEffectMusic("bandit", false);
  ASSERT_EQ(PlayingVoices(), 2);
  music.PlayEffectMusic("judge", true);
  // The two earlier effects are stopped before "judge" starts, leaving one voice rather than
  // three.
  EXPECT_EQ(PlayingVoices(), 1);
  // The device's list is a history of starts; stopping a voice does not shorten it.
  EXPECT_EQ(device->effectsPlayed(), (std::vector<std::string>{"wheel", "bandit", "judge"}));
  // The lists stay until a frame sees the stopped channels. "judge" took the last channel, the
  // one "wheel" had: a channel belongs to a clip's list for as long as it sounds.
  EXPECT_EQ(music.CurrEffectPlayingSources["bandit"].size(), 1u);
  Frame(0.016);
  EXPECT_TRUE(music.CurrEffectPlayingSources["bandit"].empty());
  ASSERT_EQ(music.CurrEffectPlayingSources["judge"].size(), 1u);
  // The frame that clears out the stopped channels must leave the covering effect alone.
  EXPECT_TRUE(music.CurrEffectPlayingSources["judge"][0]->IsPlaying());
}

TEST_F(MusicUtilTest, StopTargetStopsOnlyThatClip) {
  MusicUtil& music = Music();
  music.PlayEffectMusic("wheel", false);
  music.PlayEffectMusic("wheel", false);
  music.PlayEffectMusic("bandit", false);
  music.StopTargetEffectMusic("wheel");
  // Stopping by clip empties the list at once, whereas a covering effect leaves lists in place
  // until the next frame.
  EXPECT_TRUE(music.CurrEffectPlayingSources["wheel"].empty());
  EXPECT_EQ(PlayingVoices(), 1);
  music.StopTargetEffectMusic("never-played");
  EXPECT_EQ(PlayingVoices(), 1);
}

TEST_F(MusicUtilTest, UnknownClipsAreIgnored) {
  MusicUtil& music = Music();
  music.PlayEffectMusic("nope", false);
  music.PlayBGMusic("nope");
  EXPECT_TRUE(device->effectsPlayed().empty());
  EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(MusicUtilTest, EffectVolumeAppliesToEffectsStartedAfterwards) {
  MusicUtil& music = Music();
  music.PlayEffectMusic("wheel", false);
  // Voice ids on a new device count up from 1, so the second effect is voice 2.
  const VoiceId first = 1;
  music.SetEffectMusicValue(0.3f, false);
  music.PlayEffectMusic("wheel", false);
  // The sounding voice keeps the volume it started with; only the one started after the change
  // gets 0.3.
  EXPECT_FLOAT_EQ(device->voice(first)->volume, 1.0f);
  EXPECT_FLOAT_EQ(device->voice(first + 1)->volume, 0.3f);
  EXPECT_EQ(Prefs().GetString("Qel-MusicInfo"), kDefaultRecord);  // not kept
  music.SetEffectMusicValue(0.3f, true);
  // Only the start of the number is matched, because 0.3f widened to double prints with further
  // digits after "0.3".
  EXPECT_NE(Prefs().GetString("Qel-MusicInfo").find(R"("EffectValue":0.3)"), std::string::npos);
}

TEST_F(MusicUtilTest, BackgroundMusicVolumeAndSwitch) {
  MusicUtil& music = Music();
  music.PlayBGMusic("BgMusic");
  EXPECT_TRUE(device->IsMusicPlaying());
  EXPECT_EQ(device->music().clip, "BgMusic");
  EXPECT_FLOAT_EQ(device->music().volume, 1.0f);

  // Not kept: this run only.
  music.SetBgMusicValue(0.4f, false);
  // The change reaches the track already playing, unlike the effect volume.
  EXPECT_FLOAT_EQ(device->music().volume, 0.4f);
  EXPECT_EQ(Prefs().GetString("Qel-MusicInfo"), kDefaultRecord);

  music.SetBgMusicSwitch(false);
  EXPECT_TRUE(device->music().muted);
  // Flipping the switch saves the whole settings record, so the volume set above without being
  // kept is now stored as well. 0.4f widened to double prints as 0.4000000059604645.
  EXPECT_EQ(Prefs().GetString("Qel-MusicInfo"),
            R"({"BGValue":0.4000000059604645,"EffectValue":1.0,"IsBgMusic":false,)"
            R"("IsEffectMusic":true,"IsShake":true})");
  // Started while music is off: silent, and heard at its volume once the switch is on again.
  music.PlayBGMusic("BgMusic");
  EXPECT_TRUE(device->music().muted);
  // The volume is kept apart from the mute flag; muting does not set it to zero.
  EXPECT_FLOAT_EQ(device->music().volume, 0.4f);
  music.SetBgMusicSwitch(true);
  EXPECT_FALSE(device->music().muted);
  EXPECT_FLOAT_EQ(device->music().volume, 0.4f);
}

TEST_F(MusicUtilTest, MutingLeavesTheSettingsAlone) {
  MusicUtil& music = Music();
  music.PlayBGMusic("BgMusic");
  music.PlayEffectMusic("wheel", false);
  const VoiceId voice = 1;
  music.StopAllMusic();
  // StopAllMusic mutes rather than stops: the track and voice 1 remain and can be unmuted below.
  EXPECT_TRUE(device->music().muted);
  EXPECT_TRUE(device->voice(voice)->muted);
  // The two mutes are separate, so lifting the one for effects leaves the background silent.
  music.SetEffectMute(false);
  EXPECT_FALSE(device->voice(voice)->muted);
  EXPECT_TRUE(device->music().muted);
  music.SetBgMute(false);
  EXPECT_FALSE(device->music().muted);
  EXPECT_EQ(Prefs().GetString("Qel-MusicInfo"), kDefaultRecord);

  // The effect switch mutes what is already sounding.
  music.SetEffectMusicSwitch(false);
  EXPECT_TRUE(device->voice(voice)->muted);
  music.SetShakeSwitch(false);
  music.PlayShake(MusicUtil::ShakeType::Long);
  // Read back from the store, which shows that both switches were saved as they were changed.
  EXPECT_FALSE(MusicUtil::ReadMusicInfo().IsShake);
  EXPECT_FALSE(MusicUtil::ReadMusicInfo().IsEffectMusic);
}

TEST_F(MusicUtilTest, ASecondPlayerInASceneRemovesItself) {
  MusicUtil& music = Music();
  Node* copy = world.CreateNode("SceneMusic");
  copy->AddComponent<MusicUtil>();
  // Carries out pending destroys without stepping a frame. The extra player takes its whole node
  // with it, not just the component.
  world.FlushDestroys();
  EXPECT_EQ(world.Find("SceneMusic"), nullptr);
  EXPECT_EQ(MusicUtil::Instance(), &music);
}

// Mute all silences both kinds of sound over their switches in every combination, and turning it
// off brings back exactly what the switches say; the switches' stored record never moves.
TEST_F(MusicUtilTest, MuteAllSilencesOverTheSwitchesAndRestoresWhatTheySay) {
  // The four combinations of the two switches.
  struct Case {
    bool music, effects;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "music " << c.music << ", effects " << c.effects);
    // Fetched inside the loop because each turn ends by tearing the player down. The new one reads
    // the previous turn's record, so both switches are set again explicitly.
    MusicUtil& music = Music();
    music.SetBgMusicSwitch(c.music);
    music.SetEffectMusicSwitch(c.effects);
    music.PlayBGMusic("BgMusic");
    // Taken after the switches are set, so a later difference could only come from mute all or
    // from playing.
    const std::string record = Prefs().GetString("Qel-MusicInfo");
    // Captured by reference in the listener, so the player is torn down before this goes out of
    // scope.
    std::vector<bool> told;
    music.onMuteAllChanged.AddListener([&](bool muted) { told.push_back(muted); });

    music.SetMuteAll(true);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs().GetInt("Qel-MuteAll", -1), 1);
    EXPECT_TRUE(device->music().muted);
    for (const auto& source : music.AllEffectSources) EXPECT_TRUE(source->mute());
    // The device and its history last through all four turns, so counts are compared with this
    // starting point.
    const size_t played = device->effectsPlayed().size();
    music.PlayEffectMusic("click", false);
    EXPECT_EQ(device->effectsPlayed().size(), played) << "an effect played while all is muted";
    music.PlayBGMusic("BgMusic");  // a track started meanwhile starts muted
    EXPECT_TRUE(device->music().muted);

    music.SetMuteAll(false);
    EXPECT_EQ(Prefs().GetInt("Qel-MuteAll", -1), 0);
    // With the overall mute lifted, the channel is muted exactly when its own switch is off.
    EXPECT_EQ(device->music().muted, !c.music);
    for (const auto& source : music.AllEffectSources) EXPECT_EQ(source->mute(), !c.effects);
    music.PlayEffectMusic("click", false);
    EXPECT_EQ(device->effectsPlayed().size(), played + (c.effects ? 1 : 0));
    EXPECT_EQ(Prefs().GetString("Qel-MusicInfo"), record);
    // One notice for each of the two changes, carrying the new state.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    SingletonRegistry::TearDownAll();
  }
}

// The flag is found again at the next start; a stored value that is no flag leaves the sound on.
TEST(MusicUtilSettings, MuteAllIsReadBackAndOnlyZeroOrOneCount) {
  // Only a 32-bit integer 0 or 1 is accepted. The 2 is out of range, while the string "1" and the
  // float 1.0 have the wrong type; each gives one warning and reads as not muted.
  struct Case {
    PrefValue stored;
    bool muted;
    size_t warnings;
  } cases[] = {{std::int32_t{1}, true, 0},
               {std::int32_t{0}, false, 0},
               {std::int32_t{2}, false, 1},
               {std::string("1"), false, 1},
               {1.0f, false, 1}};
  for (const Case& c : cases) {
    testing::ScopedMemoryPrefs prefs;
    testing::FrameworkLog log;
    // Stored as a PrefValue so that the type reaches the reader along with the value.
    Prefs().Set("Qel-MuteAll", c.stored);
    EXPECT_EQ(MusicUtil::ReadMuteAll(), c.muted) << PrefValueText(c.stored);
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), c.warnings) << PrefValueText(c.stored);
    EXPECT_EQ(Prefs().Get("Qel-MuteAll"), c.stored);  // left for the player's next choice
  }
  testing::ScopedMemoryPrefs prefs;
  EXPECT_FALSE(MusicUtil::ReadMuteAll());
  EXPECT_FALSE(Prefs().HasKey("Qel-MuteAll"));  // nothing is written until the player chooses
}

}  // namespace
}  // namespace bs
