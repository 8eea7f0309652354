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
#include <string_view>
#include <vector>

#include "support/BinaryRun.h"

// What the game binary does with files and flags a player or a script author gets wrong: each
// is refused at once with a message and an exit code, never hangs, never runs half.
namespace bs {
namespace {

namespace fs = std::filesystem;

// A run that should end within seconds; one that hangs is killed and shows as exit code 124.
constexpr const char* kDeadline = "timeout 120";

class BadInputRunTest : public ::testing::Test {
 protected:
  BadInputRunTest()
      : run(BILLSTACK_BINARY,
            fs::temp_directory_path() /
                ("billstack-bad-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {}

  BinaryRun::Result Start(const std::string& args) const { return run.Start(args, kDeadline); }

  BinaryRun run;
};

TEST_F(BadInputRunTest, AScriptThatIsNoScriptFileIsRefusedWithoutReadingOrQuotingIt) {
  const fs::path dir = run.dir();
  struct Case {
    const char* what;
    std::function<fs::path()> make;
    const char* error;
  };
  const Case cases[] = {
      {"an endless device", [] { return fs::path("/dev/zero"); }, "is not a regular file"},
      {"a FIFO nobody writes to",
       [&] {
         const fs::path fifo = dir / "script.fifo";
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         return fifo;
       },
       "is not a regular file"},
      {"a directory",
       [&] {
         fs::create_directories(dir / "scripts");
         return dir / "scripts";
       },
       "is a directory"},
      {"a file of 16 MiB and one byte",
       [&] {
         const fs::path big = dir / "big.script";
         std::ofstream(big) << "wait 1\n";
         fs::resize_file(big, (16u << 20) + 1);
         return big;
       },
       "is larger than 16 MiB"},
      {"a binary file",
       [&] {
         const fs::path bin = dir / "bin.script";
         std::ofstream(bin, std::ios::binary) << std::string("wait 1\n\0\0\x7f", 10);
         return bin;
       },
       "holds NUL bytes"},
      {"an account file",
       [&] { return run.WriteScript("root:x:0:0:hunter2-secret:/root:/bin/bash\n", "passwd"); },
       "line 1: unknown command"},
      {"no file at all", [&] { return dir / "missing.script"; }, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = c.make();
    BinaryRun::Result result = Start("--headless --script " + BinaryRun::Quote(file.string()));
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    if (!std::string_view(c.error).starts_with("line")) {
      EXPECT_NE(result.err.find(file.string()), std::string::npos) << "names the file";
    }
    EXPECT_EQ(result.err.find("hunter2"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("root:x"), std::string::npos) << result.err;
  }
  // A script of exactly 16 MiB (lines of comments) still runs.
  const fs::path full = dir / "full.script";
  {
    std::ofstream out(full, std::ios::binary);
    const std::string line = "#" + std::string(1022, '.') + "\n";
    for (int i = 0; i < 16 * 1024; ++i) out << line;
  }
  ASSERT_EQ(fs::file_size(full), 16u << 20);
  BinaryRun::Result ok = Start("--scene Sample --headless --script " + BinaryRun::Quote(full.string()));
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
}

TEST_F(BadInputRunTest, ASceneOutsideTheAssetsFolderIsRefused) {
  // A valid template, so only the path check stands between it and the screen.
  const fs::path planted = run.dir() / "Planted.json";
  std::ofstream(planted) << R"({"name": "Planted", "children": []})";
  const std::string outside = (run.dir() / "Planted").string();
  for (const std::string& scene :
       {outside, "/" + outside, "../tests/../" + outside, "Game/../../" + outside}) {
    SCOPED_TRACE(scene);
    BinaryRun::Result result =
        Start("--headless --after 0 --scene " + BinaryRun::Quote(scene));
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find("refused"), std::string::npos) << result.err;
  }
  BinaryRun::Result sample = Start("--headless --after 0 --scene Sample");
  EXPECT_EQ(sample.exitCode, 0) << sample.err;
}

TEST_F(BadInputRunTest, AHeadlessRunRefusesAScreenshotItCannotDraw) {
  const fs::path png = run.dir() / "shot.png";
  BinaryRun::Result result =
      Start("--headless --after 0 --scene Sample --screenshot " + BinaryRun::Quote(png.string()));
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find("--screenshot cannot be used with --headless"), std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(png));
}

// A screenshot that cannot be written in full is a failure: exit code 3, a message, and no file
// (neither a truncated picture nor the half-written temporary one) left behind.
TEST_F(BadInputRunTest, AScreenshotOnAFullDiskFailsAndLeavesNoFile) {
  BinaryRun::Result device =
      Start("--scene Sample --after 0 --screenshot /dev/full");
  EXPECT_EQ(device.exitCode, 3) << device.err;
  EXPECT_NE(device.err.find("billstack: screenshot: cannot write /dev/full"), std::string::npos)
      << device.err;
  struct stat info {};
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "/dev/full was replaced";

  const fs::path disk = run.dir() / "disk";
  fs::create_directories(disk);
  // Room for a few blocks, far less than a picture of the screen.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
  const fs::path png = disk / "shot.png";
  BinaryRun::Result full = Start("--scene Sample --after 0 --screenshot " +
                                 BinaryRun::Quote(png.string()));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(disk)) left.push_back(entry.path().string());
  ::umount(disk.c_str());
  EXPECT_EQ(full.exitCode, 3) << full.err;
  EXPECT_NE(full.err.find("cannot write " + png.string() + ": No space left on device"),
            std::string::npos)
      << full.err;
  EXPECT_TRUE(left.empty()) << left.front();
  // The same run with room writes the picture.
  BinaryRun::Result roomy = Start("--scene Sample --after 0 --screenshot " +
                                  BinaryRun::Quote((run.dir() / "shot.png").string()));
  EXPECT_EQ(roomy.exitCode, 0) << roomy.err;
  EXPECT_GT(fs::file_size(run.dir() / "shot.png"), 16u << 10);
}

// Time stamps are 64-bit: a first start in 2099 stores its own time, and a run across the end of
// 32-bit time keeps counting.
TEST_F(BadInputRunTest, TimeStampsPast2038AreStoredAsTheyAre) {
  struct Case {
    const char* now;
    long long unix;  // of `now` in UTC
  };
  for (const Case& c : {Case{"2099-12-31 23:59:59", 4102444799}, Case{"2038-01-19 03:14:00", 2147483640}}) {
    SCOPED_TRACE(c.now);
    std::filesystem::remove_all(run.dir() / "data");
    const fs::path script = run.WriteScript("wait 20\nprint pref Data_CashOutEnterFirstTime\n");
    BinaryRun::Result result = run.Start("--headless --seed 1 --now " + BinaryRun::Quote(c.now) +
                                             " --script " + BinaryRun::Quote(script.string()),
                                         std::string("TZ=UTC ") + kDeadline);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string prefix = "Data_CashOutEnterFirstTime = string ";
    ASSERT_TRUE(result.out.starts_with(prefix)) << result.out;
    const long long stored = std::stoll(result.out.substr(prefix.size()));
    // Written when the reward service opens, a moment after the start.
    EXPECT_GE(stored, c.unix);
    EXPECT_LE(stored, c.unix + 20);
  }
  BinaryRun::Result bad = Start("--headless --now '9999-12-31 23:59:59' --after 0");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("with a year from 1970 to 2999"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace bs
