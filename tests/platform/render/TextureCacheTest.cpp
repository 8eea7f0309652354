#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextureCache.h"
#include "support/TempDir.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Gradient(int w, int h, uint8_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + seed);
  return px;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t ModeOf(const fs::path& p) {
  struct stat info {};
  lstat(p.c_str(), &info);
  return info.st_mode & 0777;
}

// A source picture (any bytes: the cache never reads it) and a cache beside it.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("bg.png", "not really a png");
    source = *TextureCache::Describe((dir.path / "bg.png").string());
    folder = dir.path / "cache";
    logged = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override { Log::SetSink(logged); }
  fs::path Entry() const { return folder / TextureCache::EntryName(source.path); }

  TempDir dir;
  TextureCache::Source source;
  fs::path folder;
  std::vector<std::string> lines;
  Log::Sink logged;
  const int w = 5, h = 3;  // odd sizes: no row is a multiple of 8 bytes
  const std::vector<uint8_t> pixels = Gradient(5, 3, 1);
};

TEST_F(TextureCacheTest, StoredPixelsComeBackOnlyForTheSameSourceAndSize) {
  TextureCache cache(folder);
  ASSERT_TRUE(cache.usable());
  EXPECT_FALSE(cache.Load(source, w, h)) << "nothing stored yet";
  ASSERT_TRUE(cache.Store(source, w, h, pixels.data(), w * 4));
  auto hit = cache.Load(source, w, h);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->width, w);
  EXPECT_EQ(hit->height, h);
  EXPECT_EQ(std::memcmp(hit->data.get(), pixels.data(), pixels.size()), 0);
  // A new cache on the same folder (the next start) finds it too.
  EXPECT_TRUE(TextureCache(folder).Load(source, w, h));

  struct Case {
    const char* what;
    std::function<void(TextureCache::Source&, int&, int&)> change;
  };
  const Case cases[] = {
      {"another width", [](TextureCache::Source&, int& cw, int&) { ++cw; }},
      {"another height", [](TextureCache::Source&, int&, int& ch) { --ch; }},
      {"the source grew", [](TextureCache::Source& s, int&, int&) { ++s.bytes; }},
      {"the source was touched", [](TextureCache::Source& s, int&, int&) { s.modifiedNs += 1; }},
      {"another source", [](TextureCache::Source& s, int&, int&) { s.path += "x"; }},
  };
  for (const Case& c : cases) {
    TextureCache::Source s = source;
    int cw = w, ch = h;
    c.change(s, cw, ch);
    EXPECT_FALSE(cache.Load(s, cw, ch)) << c.what;
  }
}

TEST_F(TextureCacheTest, ADamagedEntryIsAMissAndIsWrittenAgain) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const Case cases[] = {
      {"a pixel changed", [](std::string& b) { b[b.size() - 6] ^= 0x10; }},
      {"the last byte lost", [](std::string& b) { b.pop_back(); }},
      {"a byte more", [](std::string& b) { b += '\0'; }},
      {"half of it", [](std::string& b) { b.resize(b.size() / 2); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"another magic", [](std::string& b) { b[0] = 'X'; }},
      {"another version", [](std::string& b) { b[4] ^= 0x01; }},
      {"the checksum changed", [](std::string& b) { b[32] ^= 0x01; }},
      {"a byte of the path changed", [](std::string& b) { b[45] ^= 0x20; }},
  };
  for (const Case& c : cases) {
    TextureCache cache(folder);
    ASSERT_TRUE(cache.Store(source, w, h, pixels.data(), w * 4)) << c.what;
    std::string bytes = ReadAll(Entry());
    c.damage(bytes);
    WriteAll(Entry(), bytes);
    EXPECT_FALSE(cache.Load(source, w, h)) << c.what;
    ASSERT_TRUE(cache.Store(source, w, h, pixels.data(), w * 4)) << c.what;
    EXPECT_TRUE(cache.Load(source, w, h)) << c.what << ": written again";
  }
}

TEST_F(TextureCacheTest, PaddedRowsAreStoredPackedAndANewSizeReplacesTheOldEntry) {
  TextureCache cache(folder);
  const size_t pitch = w * 4 + 12;
  std::vector<uint8_t> padded(pitch * h, 0xEE);
  for (int y = 0; y < h; ++y) std::memcpy(&padded[pitch * y], &pixels[w * 4 * y], w * 4);
  ASSERT_TRUE(cache.Store(source, w, h, padded.data(), pitch));
  auto hit = cache.Load(source, w, h);
  ASSERT_TRUE(hit);
  EXPECT_EQ(std::memcmp(hit->data.get(), pixels.data(), pixels.size()), 0);

  const std::vector<uint8_t> bigger = Gradient(8, 4, 9);
  ASSERT_TRUE(cache.Store(source, 8, 4, bigger.data(), 8 * 4));
  EXPECT_FALSE(cache.Load(source, w, h)) << "one entry per source";
  EXPECT_TRUE(cache.Load(source, 8, 4));
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(folder)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file left behind";
}

TEST_F(TextureCacheTest, TheFolderAndEntriesAreThePlayersOnly) {
  const mode_t mask = umask(0);
  TextureCache cache(folder);
  const bool stored = cache.Store(source, w, h, pixels.data(), w * 4);
  umask(mask);
  ASSERT_TRUE(stored);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(Entry()), 0600u);
}

TEST_F(TextureCacheTest, PlantedLinksAreNeverFollowed) {
  // An entry's place holding a link to a valid entry elsewhere: not read, and replaced by a
  // file of ours on the next store without touching what the link points at.
  {
    TextureCache cache(folder);
    ASSERT_TRUE(cache.Store(source, w, h, pixels.data(), w * 4));
  }
  const fs::path elsewhere = dir.path / "elsewhere";
  fs::rename(Entry(), elsewhere);
  const std::string before = ReadAll(elsewhere);
  fs::create_symlink(elsewhere, Entry());
  TextureCache cache(folder);
  EXPECT_FALSE(cache.Load(source, w, h));
  const std::vector<uint8_t> other = Gradient(w, h, 77);
  ASSERT_TRUE(cache.Store(source, w, h, other.data(), w * 4));
  EXPECT_FALSE(fs::is_symlink(Entry()));
  EXPECT_EQ(ReadAll(elsewhere), before);

  // The folder itself a link: the cache is off and writes nothing through it.
  const fs::path target = dir.path / "target";
  fs::create_directory(target);
  const fs::path linked = dir.path / "linked";
  fs::create_directory_symlink(target, linked);
  TextureCache through(linked);
  EXPECT_FALSE(through.usable());
  EXPECT_FALSE(through.Store(source, w, h, pixels.data(), w * 4));
  EXPECT_TRUE(fs::is_empty(target));
  EXPECT_EQ(lines.size(), 1u) << "one line says why the cache is off";
}

// A folder that cannot be written: bind-mounted read-only onto itself (root writes through
// mode bits), or made 0500 where mounts are not allowed.
TEST_F(TextureCacheTest, AReadOnlyFolderIsReadFromAndNotWrittenAgain) {
  {
    TextureCache cache(folder);
    ASSERT_TRUE(cache.Store(source, w, h, pixels.data(), w * 4));
  }
  bool mounted = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
  if (mounted &&
      ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    ::umount(folder.c_str());
    mounted = false;
  }
  if (!mounted) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  struct Restore {
    fs::path folder;
    bool mounted;
    ~Restore() {
      if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
      fs::permissions(folder, fs::perms::owner_all);
    }
  } restore{folder, mounted};
  if (::access(folder.c_str(), W_OK) == 0 && !mounted)
    GTEST_SKIP() << "this user writes through mode bits and may not mount";

  TextureCache cache(folder);
  ASSERT_TRUE(cache.usable());
  EXPECT_TRUE(cache.Load(source, w, h)) << "what is there is still read";
  TextureCache::Source other = source;
  other.path += ".other";
  EXPECT_FALSE(cache.Store(other, w, h, pixels.data(), w * 4));
  EXPECT_FALSE(cache.storing()) << "a failed write is not tried again";
  EXPECT_FALSE(cache.Store(other, w, h, pixels.data(), w * 4));
  EXPECT_EQ(lines.size(), 1u) << "one line for the run";
}

TEST_F(TextureCacheTest, AFolderThatCannotBeMadeLeavesTheCacheOff) {
  dir.Write("file", "x");
  TextureCache cache(dir.path / "file" / "cache");
  EXPECT_FALSE(cache.usable());
  EXPECT_FALSE(cache.Load(source, w, h));
  EXPECT_FALSE(cache.Store(source, w, h, pixels.data(), w * 4));
  EXPECT_EQ(lines.size(), 1u);
}

// The sprite textures of a software renderer with a cache: a picture of one colour, 40 x 20,
// drawn at half size.
class CachedSpritesTest : public ::testing::Test {
 protected:
  static constexpr int kW = 40, kH = 20;

  void SetUp() override {
    file = (dir.path / "red.png").string();
    SavePng(255, 0, 0);
    target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    source = *TextureCache::Describe(file);
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  void SavePng(Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  // What a new start (fresh textures on the same cache folder) draws for the picture: the
  // texture's size and its first pixel, copied unblended.
  struct Drawn {
    int w = 0, h = 0;
    Uint32 pixel = 0;
  };
  Drawn Start() {
    TextureCache cache(dir.path / "cache");
    SpriteTextures sprites(renderer);
    sprites.SetCache(&cache);
    SDL_Texture* texture = sprites.Get(file, 0.5f);
    Drawn d;
    if (!texture) return d;
    SDL_QueryTexture(texture, nullptr, nullptr, &d.w, &d.h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Rect r{0, 0, d.w, d.h};
    SDL_RenderCopy(renderer, texture, nullptr, &r);
    const SDL_Rect first{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &first, SDL_PIXELFORMAT_ARGB8888, &d.pixel, 4);
    return d;
  }
  void StoreBlue() {
    TextureCache cache(dir.path / "cache");
    const std::vector<uint8_t> blue = [] {
      std::vector<uint8_t> px(kW / 2 * kH / 2 * 4);
      for (size_t i = 0; i < px.size(); i += 4) px[i + 2] = px[i + 3] = 255;
      return px;
    }();
    ASSERT_TRUE(cache.Store(source, kW / 2, kH / 2, blue.data(), kW / 2 * 4));
  }

  TempDir dir;
  std::string file;
  TextureCache::Source source;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(CachedSpritesTest, ThePixelsOfAStartAreStoredAndTheNextStartDrawsThem) {
  const Drawn first = Start();
  EXPECT_EQ(first.w, kW / 2);
  EXPECT_EQ(first.h, kH / 2);
  EXPECT_EQ(first.pixel, 0xFFFF0000u);
  auto stored = TextureCache(dir.path / "cache").Load(source, kW / 2, kH / 2);
  ASSERT_TRUE(stored) << "the decoded, downscaled picture is stored";
  EXPECT_EQ(stored->data[0], 255);
  EXPECT_EQ(stored->data[1], 0);

  // An entry that matches the file is drawn as it is, without decoding the file.
  StoreBlue();
  EXPECT_EQ(Start().pixel, 0xFF0000FFu);
}

TEST_F(CachedSpritesTest, AChangedFileOrADamagedEntryIsDecodedAgain) {
  StoreBlue();
  // The file saved again (green): its size or time no longer match the entry.
  SDL_Delay(10);
  SavePng(0, 255, 0);
  source = *TextureCache::Describe(file);
  EXPECT_EQ(Start().pixel, 0xFF00FF00u);
  EXPECT_EQ(Start().pixel, 0xFF00FF00u) << "the entry written anew";

  StoreBlue();
  const fs::path entry = dir.path / "cache" / TextureCache::EntryName(file);
  std::string bytes = ReadAll(entry);
  bytes[bytes.size() - 1] ^= 0x01;
  WriteAll(entry, bytes);
  EXPECT_EQ(Start().pixel, 0xFF00FF00u);
}

TEST_F(CachedSpritesTest, WithoutAUsableFolderPicturesAreDecodedAsWithoutACache) {
  dir.Write("cache", "a file where the folder should be");
  const Drawn d = Start();
  EXPECT_EQ(d.w, kW / 2);
  EXPECT_EQ(d.pixel, 0xFFFF0000u);
}

}  // namespace
}  // namespace bs
