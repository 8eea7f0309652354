// The window's picture cache through the binary: a start that finds the first screen's pictures
// in the data directory draws the same frame as one that decodes them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// The pixels of a PNG as 32-bit RGB; empty when it cannot be read.
std::vector<Uint32> Pixels(const fs::path& file, int& w, int& h) {
  std::vector<Uint32> out;
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(raw);
  if (!s) return out;
  w = s->w;
  h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return out;
}

// Inode of every entry of a cache folder, by name.
std::map<std::string, ino_t> Entries(const fs::path& folder) {
  std::map<std::string, ino_t> entries;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    struct stat info {};
    if (lstat(e.path().c_str(), &info) == 0) entries[e.path().filename().string()] = info.st_ino;
  }
  return entries;
}

class TextureCacheRunTest : public ::testing::Test {
 protected:
  // A windowed start on SDL's offscreen driver (the software renderer, as without a graphics
  // device) that pictures its first frames and quits; the picture's path.
  fs::path FirstFrame(BinaryRun& run) {
    const fs::path png = run.dir() / "first.png";
    const fs::path script = run.WriteScript("wait 0.05\nscreenshot " + png.string() + "\n");
    // A recorded window keeps its clock on game time, so two starts see the same instant.
    const BinaryRun::Result result =
        run.Start("--seed 5 --now '2026-12-20 10:00:00' --reward-service closed --record " +
                      BinaryRun::Quote((run.dir() / "run.rec").string()) + " --script " +
                      BinaryRun::Quote(script.string()),
                  "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return png;
  }
  static fs::path Cache(const BinaryRun& run) { return run.dir() / "data" / "texture-cache"; }
  // A fresh data directory holding a copy of another run's cache.
  static void CopyCache(const BinaryRun& from, const BinaryRun& to) {
    fs::create_directories(to.dir() / "data");
    fs::permissions(to.dir() / "data", fs::perms::owner_all);
    fs::copy(Cache(from), Cache(to));
  }

  const std::string stem = "billstack-texture-cache-" + std::to_string(getpid()) + "-";
};

TEST_F(TextureCacheRunTest, AStartWithTheCacheDrawsTheSameFirstFrameAsOneWithout) {
  BinaryRun first(BILLSTACK_BINARY, fs::temp_directory_path() / (stem + "first"));
  int w = 0, h = 0;
  const std::vector<Uint32> decoded = Pixels(FirstFrame(first), w, h);
  ASSERT_FALSE(decoded.empty()) << IMG_GetError();
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 1170);
  const std::map<std::string, ino_t> stored = Entries(Cache(first));
  // The background, the banknote stack, the digit row, the buttons...
  EXPECT_GT(stored.size(), 10u);

  struct Case {
    const char* what;
    bool damaged;
  };
  for (const Case c :
       {Case{"the cache as the first start left it", false}, Case{"every entry damaged", true}}) {
    // The same first start (a fresh save), with the pictures already in the cache.
    BinaryRun next(BILLSTACK_BINARY, fs::temp_directory_path() / (stem + "next"));
    CopyCache(first, next);
    if (c.damaged) {
      for (const auto& [name, inode] : Entries(Cache(next))) {
        std::fstream f(Cache(next) / name, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-1, std::ios::end);
        f.put('\x5a');
      }
    }
    const std::map<std::string, ino_t> before = Entries(Cache(next));
    const std::vector<Uint32> drawn = Pixels(FirstFrame(next), w, h);
    ASSERT_EQ(drawn.size(), decoded.size()) << c.what;
    size_t differ = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != decoded[i];
    EXPECT_EQ(differ, 0u) << c.what << ": pixels that differ from the decoded start";
    // An entry used is left as it is; one not trusted is made again (a new file renamed in).
    const std::map<std::string, ino_t> after = Entries(Cache(next));
    ASSERT_EQ(after.size(), before.size()) << c.what;
    for (const auto& [name, inode] : before)
      EXPECT_EQ(after.at(name) != inode, c.damaged) << c.what << ": " << name;
  }
}

}  // namespace
}  // namespace bs
