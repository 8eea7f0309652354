#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace bs {

// Decoded pictures kept between runs in a folder of the data directory, so that a start draws
// its first screen without inflating and filtering its PNGs again. An entry holds the RGBA32
// pixels of one source file at one size, with what they were made from: the source's path, byte
// size and modification time, the size, and a checksum of the pixels. An entry is used only when
// all of that still matches; a stale, damaged or foreign one is a miss, and the caller decodes
// the source and stores it anew. One entry per source file: a new size replaces the old one.
//
// The entries are the player's files like the save: the folder 0700, each entry 0600, written
// beside its place and renamed into it (a crash leaves the old entry or none, never half of
// one), and a symbolic link in the folder's or an entry's place is never followed. A folder that
// cannot be made or written (a read-only disk) leaves the game drawing as it does without one.
class TextureCache {
 public:
  // Bumped with any change to the entry layout or to how the stored pixels are made (the
  // renderer's downscaling filter), so that entries of an older build are misses.
  static constexpr uint32_t kVersion = 1;

  // What an entry was made from.
  struct Source {
    std::string path;
    uint64_t bytes = 0;
    int64_t modifiedNs = 0;
  };
  // The source as it is on disk now; nothing when it is not a readable regular file.
  static std::optional<Source> Describe(const std::string& file);

  // Tightly packed RGBA32 pixels, width * height * 4 bytes.
  struct Pixels {
    std::unique_ptr<uint8_t[]> data;
    int width = 0;
    int height = 0;
  };

  // The cache in `folder`, made (0700) when it is missing.
  explicit TextureCache(const std::filesystem::path& folder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Whether the folder could be opened; without it every Load misses and Store does nothing.
  bool usable() const { return dir_ >= 0; }

  // The pixels stored for the source at that size, when the entry matches both and is whole.
  std::optional<Pixels> Load(const Source& source, int width, int height) const;
  // Stores the pixels (rows `pitch` bytes apart) as the source's entry; false when nothing could
  // be written (the reason is logged once per cache) or storing is off.
  bool Store(const Source& source, int width, int height, const uint8_t* pixels, size_t pitch);

  // Storing on or off (on at first); loading is not affected.
  void SetStoring(bool on) { storing_ = on; }
  bool storing() const { return storing_; }

  // The entry's file name in the folder for a source path.
  static std::string EntryName(const std::string& sourcePath);

 private:
  int dir_ = -1;
  bool storing_ = true;
  bool warned_ = false;
  uint32_t temps_ = 0;
};

}  // namespace bs
