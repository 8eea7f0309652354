/*
 * Plays music and effects through the audio device and turns the stored sound settings into
 * volumes and mutes. Awake runs Init on the first instance, which reads the settings, loads the
 * clips by file stem and fills the effect pool. The switch setters update the settings, save them
 * and push the result to the channels through ApplyMutes. A played effect takes a free channel
 * from the pool and is listed under its clip name until Update finds that it has ended.
 */
#include "framework/MusicUtil.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <nlohmann/json.hpp>

#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/store/PrefValueDiagnostic.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(MusicUtil)

// --- Channel ---------------------------------------------------------------------------------

void MusicUtil::Channel::Play() {
  // Ends the previous sound first; once voice_ is overwritten, the old voice could no longer be
  // stopped through this channel.
  Stop();
  if (loop_) {
    musicStarted_ = Audio().PlayMusic(clip, volume, mute_);
  } else {
    voice_ = Audio().PlayEffect(clip, volume, mute_);
  }
}

void MusicUtil::Channel::Stop() {
  if (loop_) {
    // The music calls take no voice id, so musicStarted_ keeps a channel that started nothing from
    // touching the device's music stream.
    if (musicStarted_) Audio().StopMusic();
    musicStarted_ = false;
  } else {
    Audio().Stop(voice_);
    voice_ = 0;
  }
}

bool MusicUtil::Channel::IsPlaying() const {
  return loop_ ? musicStarted_ && Audio().IsMusicPlaying() : Audio().IsPlaying(voice_);
}

void MusicUtil::Channel::SetMute(bool mute) {
  // Remembered even when nothing plays, because Play passes it on to the next sound.
  mute_ = mute;
  if (loop_) {
    if (musicStarted_) Audio().SetMusicMute(mute);
  } else {
    Audio().SetMute(voice_, mute);
  }
}

void MusicUtil::Channel::SetVolume(float value) {
  volume = value;
  if (loop_) {
    if (musicStarted_) Audio().SetMusicVolume(value);
  } else {
    Audio().SetVolume(voice_, value);
  }
}

// --- Instance --------------------------------------------------------------------------------

MusicUtil* MusicUtil::Instance() {
  // A plain pointer is enough here because the destructor clears it.
  if (_Instance) return _Instance;
  World* world = GameContext::world();
  if (!world) return nullptr;
  // Awake runs at once on a node of the running world and makes this the instance.
  return world->CreateNode("Music")->AddComponent<MusicUtil>();
}

MusicUtil::~MusicUtil() {
  // The check matters for duplicates: a copy that Awake rejected must not clear the pointer to the
  // real instance.
  if (_Instance == this) _Instance = nullptr;
}

void MusicUtil::Awake() {
  if (_Instance && _Instance != this) {
    // The audio object outlives scenes: a copy brought by a later scene removes itself.
    node()->Destroy();
    // Skips Init, so a copy neither loads clips nor replaces the registered instance.
    return;
  }
  Init();
}

// ApplyMutes has to come last: it needs the settings and the mute-all flag, and new channels start
// unmuted.
void MusicUtil::Init() {
  _Instance = this;
  GameContext::DontDestroyOnLoad(node());
  // The callback holds a NodeRef rather than a raw pointer, as the node may already be gone when
  // it runs. The world is fetched before Destroy because the flush needs it afterwards.
  SingletonRegistry::Add("Music", Life(), [music = NodeRef(node())] {
    if (Node* n = music.Get()) {
      World* world = n->world();
      n->Destroy();
      if (world) world->FlushDestroys();
    }
  });
  MusicInfo = ReadMusicInfo();
  muteAll_ = ReadMuteAll();
  LoadClips();
  for (int i = 0; i < InitialEffectSources; ++i) AddEffectSource();
  ApplyMutes();
}

void MusicUtil::LoadClips() {
  // The folder that "Audio/<clip>" resolves to; every file in it is a clip named by its stem.
  const auto probe = Resources::FileFor(std::string(ResoureAuidoPath) + "/clip", ".wav");
  if (!probe) return;
  const std::filesystem::path folder = probe->parent_path();
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  // Directory order is unspecified, so sorting makes the choice between equal stems repeatable: of
  // "a.ogg" and "a.wav", the first is kept if it loads.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    if (AllClip.contains(name)) {
      Log::Warning("MusicUtil: two clips named \"" + name + "\"; keeping " +
                   AllClip[name].file.filename().string());
      continue;
    }
    // A failed clip is not recorded, so a later file with the same stem still gets its turn.
    if (!Audio().LoadClip(name, file)) {
      Log::Warning("MusicUtil: cannot load " + file.string());
      continue;
    }
    AllClip.emplace(name, AudioClip{name, file});
  }
}

MusicUtil::Channel& MusicUtil::AddEffectSource() {
  // Channels are held by pointer so that their addresses survive growth of the vector;
  // CurrEffectPlayingSources stores those addresses.
  AllEffectSources.push_back(std::make_unique<Channel>(false));
  return *AllEffectSources.back();
}

// --- Settings --------------------------------------------------------------------------------

std::string MusicUtil::MusicInfoJson(const LocalMusicInfo& info) {
  nlohmann::ordered_json json;
  json["BGValue"] = info.BGValue;
  json["EffectValue"] = info.EffectValue;
  json["IsBgMusic"] = info.IsBgMusic;
  json["IsEffectMusic"] = info.IsEffectMusic;
  json["IsShake"] = info.IsShake;
  return json.dump();
}

MusicUtil::LocalMusicInfo MusicUtil::ReadMusicInfo() {
  const std::optional<PrefValue> stored = Prefs().Get(MusicKey);
  if (stored && !std::holds_alternative<std::string>(*stored))
    Log::Warning(FormatIndexed("MusicUtil: stored \"{0}\" = \"{1}\" is not a settings record; "
                               "using the defaults",
                               {MusicKey, PrefValueDiagnostic(*stored)}));
  const std::string text = stored ? Prefs().GetString(MusicKey) : std::string();
  if (text.empty()) {
    const LocalMusicInfo defaults;
    Prefs().SetString(MusicKey, MusicInfoJson(defaults));
    return defaults;
  }
  // Exceptions are off: bad text gives a discarded value, which the is_object() test below
  // rejects.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  // Starts from the defaults, so {"BGValue":0.5} yields volume 0.5 with effect volume 1 and every
  // switch on.
  LocalMusicInfo info;
  const auto number = [&](const char* key, float& out) {
    const auto it = json.find(key);
    if (it == json.end()) return true;
    // Integers count as numbers, so 1 is a valid volume, while the flags below accept only true or
    // false.
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
  };
  const auto flag = [&](const char* key, bool& out) {
    const auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
  };
  // A field that is missing keeps its default; one of the wrong kind makes the record unreadable.
  const bool ok = json.is_object() && number("BGValue", info.BGValue) &&
                  number("EffectValue", info.EffectValue) && flag("IsBgMusic", info.IsBgMusic) &&
                  flag("IsEffectMusic", info.IsEffectMusic) && flag("IsShake", info.IsShake);
  if (!ok) {
    Log::Warning(
        FormatIndexed("MusicUtil: stored \"{0}\" is not a settings record, using the "
                      "defaults: {1}",
                      {MusicKey, PrefValueDiagnostic(PrefValue(text))}));
    // Returns a fresh record rather than `info`, which may be half filled:
    // {"BGValue":0.5,"IsShake":1} gives volume 1, not 0.5.
    return LocalMusicInfo{};
  }
  return info;
}

void MusicUtil::SaveMusicInfo() { Prefs().SetString(MusicKey, MusicInfoJson(MusicInfo)); }

void MusicUtil::ApplyMutes() {
  BgSource.SetMute(MusicMuted());
  for (auto& source : AllEffectSources) source->SetMute(EffectsMuted());
}

bool MusicUtil::ReadMuteAll() {
  const std::optional<PrefValue> stored = Prefs().Get(MuteAllKey);
  if (!stored) return false;
  // Only a stored 32-bit integer qualifies; the string "1" is reported and reads as not muted,
  // just like the integer 2.
  const auto* value = std::get_if<std::int32_t>(&*stored);
  if (value && (*value == 0 || *value == 1)) return *value == 1;
  Log::Warning(FormatIndexed("MusicUtil: stored \"{0}\" is {1}, not 0 or 1; sound is not muted",
                             {MuteAllKey, PrefValueDiagnostic(*stored)}));
  return false;
}

void MusicUtil::SetMuteAll(bool mute) {
  // Setting the current value again neither writes the preference nor raises the event.
  if (mute == muteAll_) return;
  muteAll_ = mute;
  Prefs().SetInt(MuteAllKey, mute ? 1 : 0);
  ApplyMutes();
  // Raised last, so listeners already see the new flag stored and applied.
  onMuteAllChanged.Invoke(mute);
}

void MusicUtil::SetBgMusicSwitch(bool isOpen) {
  MusicInfo.IsBgMusic = isOpen;
  SaveMusicInfo();
  ApplyMutes();
}

void MusicUtil::SetEffectMusicSwitch(bool isOpen) {
  MusicInfo.IsEffectMusic = isOpen;
  SaveMusicInfo();
  ApplyMutes();
}

// Without isKeep the value is still held in MusicInfo, so the next save of any setting writes it
// too: SetBgMusicValue(0.3, false) followed by SetShakeSwitch(true) stores 0.3. A slider can thus
// preview a volume and save once at the end.
void MusicUtil::SetBgMusicValue(float value, bool isKeep) {
  MusicInfo.BGValue = value;
  BgSource.SetVolume(value);
  if (isKeep) SaveMusicInfo();
}

// Effects already playing keep their volume; PlayEffectMusic reads the new value for the next one.
void MusicUtil::SetEffectMusicValue(float value, bool isKeep) {
  MusicInfo.EffectValue = value;
  if (isKeep) SaveMusicInfo();
}

void MusicUtil::SetShakeSwitch(bool isOpen) {
  MusicInfo.IsShake = isOpen;
  SaveMusicInfo();
}

// Channels are muted, not stopped, and keep their voices. The next ApplyMutes, for example from a
// switch setter, puts back the mutes that the settings ask for.
void MusicUtil::StopAllMusic() {
  BgSource.SetMute(true);
  for (auto& source : AllEffectSources) source->SetMute(true);
}

void MusicUtil::SetBgMute(bool mute) { BgSource.SetMute(mute); }

void MusicUtil::SetEffectMute(bool mute) {
  for (auto& source : AllEffectSources) source->SetMute(mute);
}

void MusicUtil::PlayShake(ShakeType) {}

// --- Playing ---------------------------------------------------------------------------------

const MusicUtil::AudioClip* MusicUtil::GetAudioClipByName(std::string_view clipName) const {
  const auto it = AllClip.find(clipName);
  return it == AllClip.end() ? nullptr : &it->second;
}

void MusicUtil::PlayBGMusic(std::string_view clipName) {
  // An unknown clip leaves the current track playing.
  if (!GetAudioClipByName(clipName)) return;
  BgSource.Stop();
  BgSource.clip = std::string(clipName);
  // Music that is off plays muted at its volume, so switching it on later is heard at once
  // (a track started at volume 0 would stay silent until the slider moved).
  BgSource.volume = MusicInfo.BGValue;
  BgSource.SetMute(MusicMuted());
  BgSource.enabled = true;
  BgSource.Play();
}

void MusicUtil::PlayEffectMusic(std::string_view clipName, bool isCover) {
  // Unlike music, an effect requested while effects are off is dropped, not played muted. This
  // return also comes before isCover is considered, so nothing is stopped.
  if (EffectsMuted() || !GetAudioClipByName(clipName)) return;
  // Done before the search, so that the channels it silences can be picked again at once.
  if (isCover) StopAllEffectMusic();
  Channel* source = nullptr;
  // Takes the last free channel: with ten idle ones, the first effect gets index 9 and the next,
  // while that one plays, index 8. The pool grows only if all are busy.
  for (auto it = AllEffectSources.rbegin(); it != AllEffectSources.rend() && !source; ++it)
    if (!((*it)->IsPlaying() && (*it)->enabled)) source = it->get();
  if (!source) {
    source = &AddEffectSource();
    source->SetMute(EffectsMuted());
  }
  source->enabled = true;
  source->clip = std::string(clipName);
  source->volume = MusicInfo.EffectValue;
  source->Play();
  auto list = CurrEffectPlayingSources.find(clipName);
  if (list == CurrEffectPlayingSources.end())
    list = CurrEffectPlayingSources.emplace(std::string(clipName), std::vector<Channel*>{}).first;
  list->second.push_back(source);
}

// The lists are left alone; Update removes the entries whose channel no longer plays.
void MusicUtil::StopAllEffectMusic() {
  for (auto& [clip, sources] : CurrEffectPlayingSources)
    for (Channel* source : sources) source->Stop();
}

void MusicUtil::StopTargetEffectMusic(std::string_view clipName) {
  const auto list = CurrEffectPlayingSources.find(clipName);
  if (list == CurrEffectPlayingSources.end()) return;
  auto& sources = list->second;
  // Empties the list but keeps the clip's map entry, which the next play of that clip reuses.
  while (!sources.empty()) {
    sources.back()->Stop();
    sources.pop_back();
  }
}

void MusicUtil::Update() {
  for (auto& [clip, sources] : CurrEffectPlayingSources) {
    // Runs backwards so that erasing does not shift entries still to be visited: with three
    // entries of which the first two have ended, index 2 stays, then 1 and 0 are erased.
    for (std::size_t i = sources.size(); i-- > 0;) {
      if (!sources[i]->IsPlaying()) {
        sources[i]->enabled = false;
        sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  // Also covers channels that are in no list, such as those StopTargetEffectMusic has just taken
  // out.
  for (auto& source : AllEffectSources)
    if (!source->IsPlaying()) source->enabled = false;
}

}  // namespace bs
