/*
 * Runs the built game binary as a child process and judges it from outside, by its exit code, its
 * output, its stored preferences and the pictures it writes. Each test owns a temporary directory
 * with the script, the captured output and the binary's data directory, so several runs within one
 * test share their preferences. Start waits for the process to end before it reads the output.
 * Pictures are reduced to size, number of colours and lit share, as no exact pixels are compared.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace bs {
namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that no normal exit was seen.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Wraps a string as one shell word. Inside single quotes only the quote itself is special, so it
// is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Returns the whole file byte for byte, or an empty string if it cannot be opened.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the game binary with a private data directory, from the repository root.
class BinaryRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time apart; the removal below
    // clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() /
          ("billstack-run-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Each call overwrites the same file, so a test has one script at a time. The stream is a
  // temporary and closes at the end of its statement, which puts the text on disk before the
  // binary starts.
  fs::path WriteScript(const std::string& text) {
    fs::path file = dir / "test.script";
    std::ofstream(file) << text;
    return file;
  }

  // The env text goes unquoted in front of the binary, so it may be a variable assignment or a
  // whole prefix command such as env -u. The args are unquoted too, and callers quote the paths in
  // them. Each call overwrites the output files of the last.
  RunResult Start(const std::string& args, const std::string& env = "") {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    std::string command = "cd " + Quote(BILLSTACK_SOURCE_DIR) + " && " + env + " " +
                          Quote(BILLSTACK_BINARY) + " --data-dir " +
                          Quote((dir / "data").string()) + " " + args + " >" + Quote(out.string()) +
                          " 2>" + Quote(err.string());
    int status = std::system(command.c_str());
    RunResult run;
    // std::system returns a wait status, not an exit code, so the code has to be taken out of it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
  }

  fs::path dir;
};

TEST_F(BinaryRunTest, HeadlessScriptPrintsInOrderAndPrefsOutliveTheRun) {
  fs::path script = WriteScript(
      "# first run\n"
      "print text //Title\n"
      "set pref Coins int 41\n"
      "tap //Play Button\n"
      "wait 0.25\n"
      "print active //Card/Star\n"
      "set pref Name string Ann Lee\n"
      "print pref Coins\n");
  RunResult first = Start("--scene Sample --headless --script " + Quote(script.string()));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, "//Title = Billstack\n//Card/Star = true\nCoins = int 41\n");

  // Replaces the script but leaves the data directory, so the dump must show the first run's two
  // keys beside the new one.
  script = WriteScript("set pref Rate float 0.5\ndump prefs\n");
  RunResult second = Start("--scene Sample --headless --script " + Quote(script.string()));
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.out, "Coins = int 41\nName = string Ann Lee\nRate = float 0.5\n");
}

TEST_F(BinaryRunTest, AFailingLineStopsTheRunWithItsNumberAndExitCodeOne) {
  fs::path script = WriteScript("print text //Title\n\ntap //Nowhere\nprint text //Title\n");
  RunResult run = Start("--scene Sample --headless --script " + Quote(script.string()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "//Title = Billstack\n");
  EXPECT_NE(run.err.find("line 3 (tap //Nowhere): no node \"//Nowhere\""), std::string::npos)
      << run.err;
}

TEST_F(BinaryRunTest, AScriptWithABadLineDoesNotStartAtAll) {
  // The first line is valid by itself; it must still have no effect, because the script is refused
  // as a whole.
  fs::path script = WriteScript("set pref Coins int 1\nfly away\n");
  RunResult run = Start("--headless --script " + Quote(script.string()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("line 2: unknown command"), std::string::npos) << run.err;
  // The sample scene stores nothing of its own, so any key would come from the refused run.
  RunResult check =
      Start("--scene Sample --headless --script " + Quote(WriteScript("dump prefs\n").string()));
  EXPECT_EQ(check.exitCode, 0) << check.err;
  EXPECT_EQ(check.out, "");
}

// A script's first lines come before the scene's first frame: what they set up is there when the
// game starts, and a first swipe counts like every later one, in the headless run and in the
// (offscreen) window.
TEST_F(BinaryRunTest, AScriptsFirstSwipeCountsLikeAFingersAndItsFirstPrefsAreThereAtTheStart) {
  const struct {
    const char* what;
    const char* swipe;
  } swipes[] = {
      {"press, drag and release", "press //TouchControl\ndrag 0 300\nrelease\n"},
      {"the space key", "key space\n"},
  };
  const struct {
    const char* what;
    std::string args;
  } runs[] = {
      {"headless", "--headless"},
      {"window", "--screenshot " + Quote((dir / "shot.png").string())},
  };
  for (const auto& swipe : swipes) {
    for (const auto& run : runs) {
      // Clears the stored preferences for each of the four combinations, so a score from the last
      // one cannot pass for this one's.
      fs::remove_all(dir / "data");
      // The printed 7 proves two things at once: the preference was in place when the game
      // started, and the swipe counted exactly once.
      fs::path script = WriteScript(std::string("set pref LocalTapMoney string 7\n") + swipe.swipe +
                                    "wait 0.5\nprint pref LocalScoreNum\n");
      RunResult result = Start("--reward-service closed --seed 1 " + run.args + " --script " +
                               Quote(script.string()));
      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.out, "LocalScoreNum = string 7\n") << swipe.what << ", " << run.what;
    }
  }
}

TEST_F(BinaryRunTest, BadFlagsExitWithUsage) {
  RunResult run = Start("--headless --seed banana");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--seed"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Usage: billstack"), std::string::npos) << run.err;
  // Help that was asked for goes to stdout with code 0, while the usage text after a bad flag goes
  // to stderr with code 2.
  RunResult help = Start("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
}

TEST_F(BinaryRunTest, TheWindowWithoutADisplaySaysHowToRunInstead) {
  // Removes the display variables from the child's environment, so the result is the same on a
  // desktop and on a machine without a screen.
  RunResult run = Start("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("no display found; run 'billstack --headless --script FILE'"),
            std::string::npos)
      << run.err;
}

// Counts the distinct colours of a PNG and how much of it is not black.
struct PngStats {
  bool loaded = false;
  int width = 0, height = 0;
  size_t colours = 0;
  // A fraction from 0 to 1.
  double litShare = 0;
};

// Any failure to load or convert returns early with loaded still false, which callers assert
// before they read the other fields.
PngStats Inspect(const fs::path& file) {
  PngStats stats;
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) return stats;
  // One known format with 32 bits a pixel lets the loop read each pixel as a Uint32, whatever the
  // PNG's own format.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(raw);
  if (!s) return stats;
  stats.loaded = true;
  stats.width = s->w;
  stats.height = s->h;
  std::set<Uint32> colours;
  size_t lit = 0;
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and can exceed the width of the pixels, so the row offset is added to
    // a byte pointer before the cast.
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      // The top byte is no part of the colour in this format; masking it keeps equal colours from
      // counting twice.
      Uint32 p = row[x] & 0xFFFFFF;
      colours.insert(p);
      if (p != 0) ++lit;
    }
  }
  stats.colours = colours.size();
  stats.litShare = static_cast<double>(lit) / (static_cast<double>(s->w) * s->h);
  SDL_FreeSurface(s);
  return stats;
}

TEST_F(BinaryRunTest, ScreenshotOffscreenWritesAPictureThatIsNotBlank) {
  fs::path png = dir / "shot.png";
  RunResult run =
      Start("--screenshot " + Quote(png.string()) + " --after 1", "SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  PngStats stats = Inspect(png);
  ASSERT_TRUE(stats.loaded) << IMG_GetError();
  EXPECT_EQ(stats.width, 540);
  EXPECT_EQ(stats.height, 1170);
  // Background, panels, sprites and anti-aliased text give hundreds of colours; a blank or
  // single-colour frame gives one or two.
  EXPECT_GT(stats.colours, 200u);
  // At 540 by 1170 there are 631800 pixels, so more than 568620 of them must not be black.
  EXPECT_GT(stats.litShare, 0.9);
}

TEST_F(BinaryRunTest, HeadlessScriptScreenshotsMatchTheScreenSize) {
  // The test does not create this folder, so the binary has to. The space in its name also checks
  // that the script command takes the rest of the line as the path.
  fs::path png = dir / "sub dir" / "headless.png";
  fs::path script = WriteScript("wait 0.5\nscreenshot " + png.string() + "\n");
  RunResult run = Start("--headless --script " + Quote(script.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  PngStats stats = Inspect(png);
  ASSERT_TRUE(stats.loaded) << IMG_GetError();
  EXPECT_EQ(stats.width, 540);
  EXPECT_EQ(stats.height, 1170);
  EXPECT_GT(stats.colours, 200u);
}

}  // namespace
}  // namespace bs
