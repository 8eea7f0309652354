#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace bs {

// Sound through SDL2_mixer: effects on mixer channels (the channel count grows when every channel
// is busy), the music on the mixer's music stream.
class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the audio output; nullptr, with the reason in `error`, when there is none (no sound
  // card, no audio server): the caller then keeps the silent device.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;

  bool LoadClip(std::string_view name, const std::filesystem::path& file) override;
  bool HasClip(std::string_view name) const override;

  VoiceId PlayEffect(std::string_view clip, float volume, bool muted) override;
  bool IsPlaying(VoiceId voice) const override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMute(VoiceId voice, bool muted) override;

  bool PlayMusic(std::string_view clip, float volume, bool muted) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void SetMusicVolume(float volume) override;
  void SetMusicMute(bool muted) override;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    std::filesystem::path file;  // the music stream loads its own copy when asked
  };
  // What each mixer channel plays now: the voice id it was started for, volume and mute.
  struct Channel {
    VoiceId voice = 0;
    float volume = 1;
    bool muted = false;
  };

  SdlAudioDevice() = default;
  // The channel a voice is still on, or -1.
  int ChannelOf(VoiceId voice) const;
  void ApplyChannelVolume(int channel);
  void ApplyMusicVolume();
  void FreeClip(Clip& clip);

  std::map<std::string, Clip, std::less<>> clips_;
  std::vector<Channel> channels_;
  VoiceId nextVoice_ = 1;
  Mix_Music* music_ = nullptr;
  float musicVolume_ = 1;
  bool musicMuted_ = false;
};

}  // namespace bs
