#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace bs {

// One sound started on the device; 0 is "nothing playing". A voice stays valid after its sound
// ends (it then simply reports not playing), and a new sound never reuses an old voice's id.
using VoiceId = std::uint64_t;

// The speakers. Clips are loaded once by name; effects are one-shot voices, any number at once;
// the music is one looping track. Volumes are 0..1 (clamped); a muted voice keeps its volume and
// sounds again at that volume when unmuted. Unknown clips and voices are ignored. Main thread only.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Loads the file under the name (a second load of the name replaces the first); false when the
  // file cannot be read as audio.
  virtual bool LoadClip(std::string_view name, const std::filesystem::path& file) = 0;
  virtual bool HasClip(std::string_view name) const = 0;

  // Starts a one-shot effect; 0 for an unknown clip or when the device cannot play it.
  virtual VoiceId PlayEffect(std::string_view clip, float volume, bool muted) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetMute(VoiceId voice, bool muted) = 0;

  // Replaces the music with the clip, looping until stopped; false for an unknown clip.
  virtual bool PlayMusic(std::string_view clip, float volume, bool muted) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetMusicMute(bool muted) = 0;
};

// The process-wide device. The app installs the SDL device on the desktop; until something is
// installed (headless runs, tests) a SilentAudioDevice is used. SetAudio hands back the device that
// was installed before, so a fixture can restore it.
AudioDevice& Audio();
std::unique_ptr<AudioDevice> SetAudio(std::unique_ptr<AudioDevice> device);

}  // namespace bs
