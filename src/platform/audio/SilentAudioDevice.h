#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace bs {

// A device without speakers, for headless runs and tests. It keeps what was asked: every effect
// started, the voices and their state, the music. A sound plays for its clip's length (read from
// the WAV header; a clip that is not WAV counts as one second) on the device's own clock, which
// moves only through Advance, so runs are deterministic.
class SilentAudioDevice : public AudioDevice {
 public:
  struct Voice {
    std::string clip;
    float volume = 1;
    bool muted = false;
    double remaining = 0;  // seconds until it ends; 0 once it ended or was stopped
  };
  struct Music {
    std::string clip;
    float volume = 1;
    bool muted = false;
    bool playing = false;
  };

  bool LoadClip(std::string_view name, const std::filesystem::path& file) override;
  bool HasClip(std::string_view name) const override;

  VoiceId PlayEffect(std::string_view clip, float volume, bool muted) override;
  bool IsPlaying(VoiceId voice) const override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMute(VoiceId voice, bool muted) override;

  bool PlayMusic(std::string_view clip, float volume, bool muted) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return music_.playing; }
  void SetMusicVolume(float volume) override;
  void SetMusicMute(bool muted) override { music_.muted = muted; }

  // Moves the device's clock: sounds whose length has passed end.
  void Advance(double seconds);

  // Clip length in seconds, or nothing for an unknown clip.
  std::optional<double> ClipLength(std::string_view name) const;
  // The effects started lately, in order (clip names): at least the last kRecentEffects, never
  // more than twice that, so hours of headless play stay small.
  static constexpr size_t kRecentEffects = 1024;
  const std::vector<std::string>& effectsPlayed() const { return effectsPlayed_; }
  // Every effect started since the device was made.
  uint64_t effectsStarted() const { return effectsStarted_; }
  // A started voice, or nullptr (voices that ended are forgotten at the next Advance).
  const Voice* voice(VoiceId id) const;
  // Voices still sounding.
  int PlayingCount() const;
  const Music& music() const { return music_; }

 private:
  std::map<std::string, double, std::less<>> clips_;  // name -> length in seconds
  std::map<VoiceId, Voice> voices_;
  std::vector<std::string> effectsPlayed_;
  uint64_t effectsStarted_ = 0;
  Music music_;
  VoiceId nextVoice_ = 1;
};

// Length in seconds of a PCM WAV file, or nothing when it is not one.
std::optional<double> WavLength(const std::filesystem::path& file);

}  // namespace bs
