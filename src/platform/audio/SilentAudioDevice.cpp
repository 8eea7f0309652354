/*
 * Stands in for real playback with plain records. LoadClip stores a length per clip name,
 * PlayEffect copies that length into a voice as its remaining time, and Advance counts it down and
 * erases what has ended. Stop only zeroes the remaining time, so a stopped voice can be inspected
 * until the next Advance. Music has no countdown and plays until StopMusic.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace bs {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Reads four bytes, lowest first: 10 B1 02 00 (hex) gives 176400. The top byte is cast before its
// shift because a promoted int would reach its sign bit from 0x80 up.
std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

// Divides the data size by the byte rate: 88200 bytes at 176400 bytes a second last 0.5 s. The
// size comes from the chunk header; the samples themselves are not read.
std::optional<double> WavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the length.
  for (;;) {
    std::array<unsigned char, 8> header{};
    // Running out of file before a "data" chunk ends the loop here.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    const std::uint32_t size = Le32(header.data() + 4);
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
        return std::nullopt;
      // The byte rate follows the format tag (2 bytes), channel count (2) and sample rate (4).
      byteRate = Le32(fmt.data() + 8);
      // Skips what is left of the chunk, 2 bytes for an 18-byte one, plus the pad byte that
      // follows an odd size.
      in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      // Catches a "data" chunk ahead of "fmt " as well as a stored rate of 0; both would divide by
      // zero.
      if (byteRate == 0) return std::nullopt;
      return static_cast<double>(size) / byteRate;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
}

bool SilentAudioDevice::LoadClip(std::string_view name, const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  // Reloading a name changes its length for later effects; voices already started keep their own
  // copy.
  clips_[std::string(name)] = WavLength(file).value_or(1.0);
  return true;
}

bool SilentAudioDevice::HasClip(std::string_view name) const { return clips_.contains(name); }

std::optional<double> SilentAudioDevice::ClipLength(std::string_view name) const {
  const auto it = clips_.find(name);
  if (it == clips_.end()) return std::nullopt;
  return it->second;
}

VoiceId SilentAudioDevice::PlayEffect(std::string_view clip, float volume, bool muted) {
  const auto length = ClipLength(clip);
  if (!length) return 0;
  const VoiceId id = nextVoice_++;
  // A clip of length 0 still gets an id and counts as started, but reads as not playing at once.
  voices_[id] = Voice{std::string(clip), Clamp01(volume), muted, *length};
  // Dropping the older half at once keeps the trimming cheap.
  if (effectsPlayed_.size() >= 2 * kRecentEffects)
    effectsPlayed_.erase(effectsPlayed_.begin(),
                         effectsPlayed_.end() - static_cast<std::ptrdiff_t>(kRecentEffects));
  // When 2048 names are held the oldest 1024 go, so the list is at 1025 after this line.
  effectsPlayed_.emplace_back(clip);
  ++effectsStarted_;
  return id;
}

bool SilentAudioDevice::IsPlaying(VoiceId id) const {
  const Voice* v = voice(id);
  return v && v->remaining > 0;
}

void SilentAudioDevice::Stop(VoiceId id) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.remaining = 0;
}

void SilentAudioDevice::SetVolume(VoiceId id, float volume) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = Clamp01(volume);
}

void SilentAudioDevice::SetMute(VoiceId id, bool muted) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.muted = muted;
}

bool SilentAudioDevice::PlayMusic(std::string_view clip, float volume, bool muted) {
  if (!HasClip(clip)) return false;
  music_ = Music{std::string(clip), Clamp01(volume), muted, true};
  return true;
}

void SilentAudioDevice::StopMusic() { music_.playing = false; }

void SilentAudioDevice::SetMusicVolume(float volume) { music_.volume = Clamp01(volume); }

void SilentAudioDevice::Advance(double seconds) {
  // Ended voices are forgotten so that long headless runs stay small; they read as not playing.
  for (auto it = voices_.begin(); it != voices_.end();) {
    it->second.remaining = std::max(0.0, it->second.remaining - seconds);
    // erase returns the next element, which keeps the iteration valid.
    it = it->second.remaining > 0 ? std::next(it) : voices_.erase(it);
  }
}

// The pointer refers into the map and is valid only until Advance erases that voice.
const SilentAudioDevice::Voice* SilentAudioDevice::voice(VoiceId id) const {
  const auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

// Stopped voices stay in the map until Advance, so the map's size would count too many.
int SilentAudioDevice::PlayingCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const auto& v) { return v.second.remaining > 0; }));
}

}  // namespace bs
