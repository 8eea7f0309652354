#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Lifetime.h"

namespace bs {

// The game's one audio player: a looping background channel, a pool of one-shot effect channels
// that grows only when every channel is busy, the clips of the "Audio" folder by name, and the
// player's sound settings in the preference store. Main thread only.
class MusicUtil : public Component {
 public:
  // The sound settings, stored as one JSON object under MusicKey with these field names.
  struct LocalMusicInfo {
    float BGValue = 1;      // music volume 0..1
    float EffectValue = 1;  // effect volume 0..1
    bool IsBgMusic = true;
    bool IsEffectMusic = true;
    bool IsShake = true;

    bool operator==(const LocalMusicInfo&) const = default;
  };

  struct MusicName {
    static constexpr std::string_view OnClick_Button = "Click_Butoon";
    // The looping track of the game screen.
    static constexpr std::string_view BgMusic = "BgMusic";
  };

  enum class ShakeType { Short = 0, Long = 1 };

  struct AudioClip {
    std::string name;
    std::filesystem::path file;
  };

  // A source of sound on the device: one voice at a time. The background channel loops on the
  // device's music stream; effect channels play one-shot voices.
  class Channel {
   public:
    explicit Channel(bool loop) : loop_(loop) {}
    bool loop() const { return loop_; }
    bool enabled = false;
    std::string clip;
    float volume = 1;

    void Play();
    void Stop();
    bool IsPlaying() const;
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    void SetVolume(float value);

   private:
    bool loop_;
    bool mute_ = false;
    VoiceId voice_ = 0;
    bool musicStarted_ = false;
  };

  static constexpr std::string_view MusicKey = "Qel-MusicInfo";
  // Mute all (int 1) silences music and effects over their switches, which keep their values.
  static constexpr std::string_view MuteAllKey = "Qel-MuteAll";
  static constexpr std::string_view ResoureAuidoPath = "Audio";
  static constexpr int InitialEffectSources = 10;

  // The instance; when there is none, a new persistent top-level object "Music" is made in the
  // bound world and the player added to it. Nullptr while no world is bound.
  static MusicUtil* Instance();

  ~MusicUtil() override;

  void PlayBGMusic(std::string_view clipName);
  void PlayEffectMusic(std::string_view clipName, bool isCover);
  void StopAllEffectMusic();
  void StopTargetEffectMusic(std::string_view clipName);
  // Nullptr for a clip that is not in the folder.
  const AudioClip* GetAudioClipByName(std::string_view clipName) const;

  void SetBgMusicSwitch(bool isOpen);
  void SetBgMusicValue(float value, bool isKeep);
  void SetEffectMusicSwitch(bool isOpen);
  void SetEffectMusicValue(float value, bool isKeep);
  void SetShakeSwitch(bool isOpen);

  // Mute all: stored at once; while it is on nothing is heard whatever the switches say, and
  // turning it off brings back exactly what they say.
  bool IsMuteAll() const { return muteAll_; }
  void SetMuteAll(bool mute);
  Event<bool> onMuteAllChanged;

  // Mutes without touching the settings.
  void StopAllMusic();
  void SetBgMute(bool mute);
  void SetEffectMute(bool mute);

  void PlayShake(ShakeType type);

  // Reads the stored settings: the defaults (stored at once) when the key is absent or empty; the
  // defaults with one warning, and the stored text left as it is, when it does not parse.
  static LocalMusicInfo ReadMusicInfo();
  // The stored mute-all flag; off, with one warning, for anything but 0 or 1.
  static bool ReadMuteAll();
  static std::string MusicInfoJson(const LocalMusicInfo& info);

  static inline MusicUtil* _Instance = nullptr;
  std::map<std::string, AudioClip, std::less<>> AllClip;
  Channel BgSource{true};
  std::vector<std::unique_ptr<Channel>> AllEffectSources;
  std::map<std::string, std::vector<Channel*>, std::less<>> CurrEffectPlayingSources;
  LocalMusicInfo MusicInfo;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Registers the instance and reads settings, clips and channels; run once when it is made.
  void Init();
  void LoadClips();
  Channel& AddEffectSource();
  void SaveMusicInfo();
  void ApplyMutes();
  bool MusicMuted() const { return muteAll_ || !MusicInfo.IsBgMusic; }
  bool EffectsMuted() const { return muteAll_ || !MusicInfo.IsEffectMusic; }

  bool muteAll_ = false;
};

}  // namespace bs
