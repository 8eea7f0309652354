/*
 * Checks the game's sound files and the two audio devices that play them. The asset tests read
 * clip lengths straight from the WAV files. The silent device has a clock that moves only through
 * Advance, so its tests can place themselves exactly before or after the end of a clip, while the
 * SDL device runs a real mixer. On both, a clip is loaded under a name before it is played by that
 * name, and playing an unknown name gives voice 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"

namespace bs {
namespace {

// Only builds the path and does not look for the file, so it also serves the test that loads a
// clip that does not exist.
std::filesystem::path Clip(const std::string& name) {
  return std::filesystem::path(BILLSTACK_SOURCE_DIR) / "assets" / "audio" / (name + ".wav");
}

// Every clip name the game asks for exists as a readable, short effect (the music is a loop).
TEST(AudioAssets, EveryGameClipIsAReadableWav) {
  const struct {
    const char* name;
    double maxSeconds;
  } clips[] = {{"Click_Butoon", 1},   {"DL_Btn", 1},     {"DL_Btn2", 1},   {"RecvieView2", 2},
               {"click", 1},          {"purchase", 1.5}, {"forbidden", 1}, {"slide", 1},
               {"spcialCoinShow", 2}, {"wheel", 3},      {"bandit", 2},    {"judge", 1},
               {"BgMusic", 60}};
  for (const auto& c : clips) {
    const auto length = WavLength(Clip(c.name));
    // Has to stop the test here, because the length is dereferenced next and is empty for an
    // unreadable file.
    ASSERT_TRUE(length) << c.name;
    EXPECT_GT(*length, 0.05) << c.name;
    EXPECT_LE(*length, c.maxSeconds) << c.name;
  }
}

TEST(WavLength, RefusesFilesThatAreNotWav) {
  const auto path = std::filesystem::temp_directory_path() / "billstack-not-a-wav.wav";
  // The RIFF and WAVE marks stand where a real header has them, but junk follows, so a reader that
  // checks the marks alone would be fooled. The temporary stream closes at the end of the
  // statement, which puts the bytes on disk before they are read.
  std::ofstream(path) << "RIFF....WAVEjunk";
  EXPECT_FALSE(WavLength(path));
  EXPECT_FALSE(WavLength(path.string() + ".missing"));
  std::filesystem::remove(path);
}

class SilentDeviceTest : public ::testing::Test {
 protected:
  // When one of these assertions fails, gtest skips the test body, so the tests can count on both
  // clips being loaded.
  void SetUp() override {
    ASSERT_TRUE(device.LoadClip("click", Clip("click")));
    ASSERT_TRUE(device.LoadClip("BgMusic", Clip("BgMusic")));
  }
  SilentAudioDevice device;
};

TEST_F(SilentDeviceTest, EffectPlaysForItsClipLength) {
  const double length = *device.ClipLength("click");
  const VoiceId a = device.PlayEffect("click", 0.5f, false);
  ASSERT_NE(a, 0u);
  EXPECT_TRUE(device.IsPlaying(a));
  device.Advance(length * 0.5);
  EXPECT_TRUE(device.IsPlaying(a));
  // Together with the half above this is 1.1 times the clip length, just past its end.
  device.Advance(length * 0.6);
  EXPECT_FALSE(device.IsPlaying(a));
  EXPECT_EQ(device.effectsPlayed(), std::vector<std::string>{"click"});
}

// Hours of headless swiping must not grow the device: it keeps the latest effects only.
TEST_F(SilentDeviceTest, EffectHistoryStaysBoundedAndKeepsTheNewest) {
  // The same file under a second name, so that the last effect played can be told from the others.
  ASSERT_TRUE(device.LoadClip("swipe", Clip("click")));
  const size_t total = 5 * SilentAudioDevice::kRecentEffects + 3;
  for (size_t i = 0; i < total; ++i) {
    device.PlayEffect(i + 1 == total ? "swipe" : "click", 1, false);
    // Checked on every pass because the history may swing between one and two times
    // kRecentEffects; a look at the end alone could miss a peak.
    ASSERT_LE(device.effectsPlayed().size(), 2 * SilentAudioDevice::kRecentEffects);
  }
  EXPECT_EQ(device.effectsStarted(), total);
  EXPECT_GE(device.effectsPlayed().size(), SilentAudioDevice::kRecentEffects);
  EXPECT_EQ(device.effectsPlayed().back(), "swipe");
  EXPECT_EQ(device.effectsPlayed()[device.effectsPlayed().size() - 2], "click");
}

TEST_F(SilentDeviceTest, VoicesAreIndependentAndNeverReused) {
  const VoiceId a = device.PlayEffect("click", 1, false);
  const VoiceId b = device.PlayEffect("click", 1, true);
  EXPECT_NE(a, b);
  device.Stop(a);
  EXPECT_FALSE(device.IsPlaying(a));
  EXPECT_TRUE(device.IsPlaying(b));
  EXPECT_TRUE(device.voice(b)->muted);
  device.SetVolume(b, 3.0f);  // clamped
  EXPECT_FLOAT_EQ(device.voice(b)->volume, 1.0f);
  EXPECT_EQ(device.PlayEffect("nope", 1, false), 0u);
  EXPECT_FALSE(device.IsPlaying(0));
  // Only b is left: a was stopped and the unknown clip started nothing.
  EXPECT_EQ(device.PlayingCount(), 1);
}

TEST_F(SilentDeviceTest, MusicLoopsUntilStopped) {
  EXPECT_FALSE(device.PlayMusic("nope", 1, false));
  EXPECT_FALSE(device.IsMusicPlaying());
  ASSERT_TRUE(device.PlayMusic("BgMusic", 0.4f, false));
  device.Advance(1000);  // far past its length: it loops
  EXPECT_TRUE(device.IsMusicPlaying());
  // Muting is kept apart from the volume, which stays at 0.4 for when the sound comes back.
  device.SetMusicMute(true);
  EXPECT_TRUE(device.music().muted);
  EXPECT_FLOAT_EQ(device.music().volume, 0.4f);
  device.StopMusic();
  EXPECT_FALSE(device.IsMusicPlaying());
}

// The real mixer, on SDL's dummy output: nothing is heard, but channels really play and end.
TEST(SdlAudioDevice, PlaysEffectsAndMusicOnTheMixer) {
  // Must come before Open, since SDL chooses its output driver when audio is initialised. The last
  // argument replaces a value already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto device = SdlAudioDevice::Open(error);
  ASSERT_TRUE(device) << error;
  EXPECT_FALSE(device->LoadClip("missing", Clip("no-such-clip")));
  ASSERT_TRUE(device->LoadClip("wheel", Clip("wheel")));
  ASSERT_TRUE(device->LoadClip("BgMusic", Clip("BgMusic")));

  // More voices at once than the mixer starts with: the channel count grows.
  std::vector<VoiceId> voices;
  // Every second voice starts muted; a muted voice still has to count as playing.
  for (int i = 0; i < 20; ++i) voices.push_back(device->PlayEffect("wheel", 0.5f, i % 2 == 0));
  // Looks at the voices only after all twenty have started, so a late one that took over an
  // earlier one's channel would show up.
  for (VoiceId v : voices) {
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(device->IsPlaying(v));
  }
  device->Stop(voices[3]);
  EXPECT_FALSE(device->IsPlaying(voices[3]));
  EXPECT_TRUE(device->IsPlaying(voices[4]));
  EXPECT_EQ(device->PlayEffect("missing", 1, false), 0u);

  ASSERT_TRUE(device->PlayMusic("BgMusic", 0.3f, false));
  EXPECT_TRUE(device->IsMusicPlaying());
  device->StopMusic();
  EXPECT_FALSE(device->IsMusicPlaying());
}

}  // namespace
}  // namespace bs
