/*
 * Plays sound through SDL2_mixer. LoadClip must register a name first: PlayEffect then plays the
 * decoded chunk on a free channel, while PlayMusic opens the clip's file again as a stream.
 * PlayEffect hands out a voice id, and later calls find their channel by searching for that id.
 * channels_ is indexed by mixer channel number, so it must be resized whenever the mixer's channel
 * count changes.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace bs {

namespace {
constexpr int kFirstChannels = 16;

// Scales 0..1 to the mixer's 0..128: 0.5 gives 64, and 1.7 is clamped to 128. Mute only changes
// the result, so the stored volume is back in force after unmuting.
int MixerVolume(float volume, bool muted) {
  if (muted) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // The subsystem is left up: quitting it joins the device watcher of SDL's ALSA back end,
    // which sleeps in steps of 100 ms, and that wait would come before the window's first frame
    // on every start of a machine without sound. It goes with the process.
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  // Sized by the count the mixer reports, not the one asked for.
  device->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
  return device;
}

// Playback stops before its data is freed, and the data is freed before the mixer closes.
SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [name, clip] : clips_) FreeClip(clip);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::FreeClip(Clip& clip) {
  if (!clip.chunk) return;
  // A chunk must not be freed while a channel still plays it.
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
    if (Mix_GetChunk(c) == clip.chunk) Mix_HaltChannel(c);
  Mix_FreeChunk(clip.chunk);
  clip.chunk = nullptr;
}

bool SdlAudioDevice::LoadClip(std::string_view name, const std::filesystem::path& file) {
  // Loading comes first, so a failed reload leaves the earlier clip usable.
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) return false;
  auto it = clips_.find(name);
  if (it != clips_.end()) {
    // Replacing a clip cuts off the voices still playing its old chunk.
    FreeClip(it->second);
  } else {
    it = clips_.emplace(std::string(name), Clip{}).first;
  }
  it->second.chunk = chunk;
  it->second.file = file;
  return true;
}

bool SdlAudioDevice::HasClip(std::string_view name) const { return clips_.contains(name); }

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  // 0 means no voice. Unused channel entries hold it too, so a search for it would match one of
  // them.
  if (voice == 0) return -1;
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
    if (channels_[c].voice == voice) return c;
  return -1;
}

void SdlAudioDevice::ApplyChannelVolume(int channel) {
  const Channel& c = channels_[channel];
  Mix_Volume(channel, MixerVolume(c.volume, c.muted));
}

VoiceId SdlAudioDevice::PlayEffect(std::string_view clip, float volume, bool muted) {
  const auto it = clips_.find(clip);
  if (it == clips_.end() || !it->second.chunk) return 0;
  // Silence the channel before the sound starts, so it never begins at a stale volume.
  int channel = -1;
  for (int c = 0; c < static_cast<int>(channels_.size()) && channel < 0; ++c)
    if (!Mix_Playing(c)) channel = c;
  // With all 16 channels busy the mixer is asked for 32, and the sound takes channel 16, the first
  // new one.
  if (channel < 0) {
    const int before = static_cast<int>(channels_.size());
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(before * 2)));
    if (static_cast<int>(channels_.size()) <= before) return 0;
    channel = before;
  }
  // Overwriting the entry retires the previous voice id, so its holder can no longer change this
  // channel.
  channels_[channel] = Channel{nextVoice_++, volume, muted};
  ApplyChannelVolume(channel);
  if (Mix_PlayChannel(channel, it->second.chunk, 0) < 0) {
    channels_[channel].voice = 0;
    return 0;
  }
  return channels_[channel].voice;
}

// An ended voice keeps its channel entry until the channel is reused, so the mixer has to be asked
// as well.
bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  channels_[channel].volume = volume;
  ApplyChannelVolume(channel);
}

void SdlAudioDevice::SetMute(VoiceId voice, bool muted) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  channels_[channel].muted = muted;
  ApplyChannelVolume(channel);
}

bool SdlAudioDevice::PlayMusic(std::string_view clip, float volume, bool muted) {
  const auto it = clips_.find(clip);
  if (it == clips_.end()) return false;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = Mix_LoadMUS(it->second.file.string().c_str());
  // The previous music is already freed here; a failed load leaves silence and a null music_.
  if (!music_) return false;
  musicVolume_ = volume;
  musicMuted_ = muted;
  ApplyMusicVolume();
  // -1 repeats the music until it is halted.
  return Mix_PlayMusic(music_, -1) == 0;
}

void SdlAudioDevice::StopMusic() { Mix_HaltMusic(); }

bool SdlAudioDevice::IsMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlAudioDevice::ApplyMusicVolume() { Mix_VolumeMusic(MixerVolume(musicVolume_, musicMuted_)); }

// While muted this stores the new level but still sends 0 to the mixer.
void SdlAudioDevice::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  ApplyMusicVolume();
}

void SdlAudioDevice::SetMusicMute(bool muted) {
  musicMuted_ = muted;
  ApplyMusicVolume();
}

}  // namespace bs
