// Developer mode through the game binary: only --developer (or BILLSTACK_DEVELOPER=1) puts the
// test panel's entrance on the game screen, and the panel it opens raises a test reward popup and
// moves the Amazon outlet's long wait, which the stored outlet record shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/BinaryRun.h"

namespace bs {
namespace {

struct Mode {
  const char* name;
  const char* args;
  const char* env;
  bool developer;
};

constexpr Mode kModes[] = {
    {"player", "", "", false},
    {"switched off", "", "BILLSTACK_DEVELOPER=0", false},
    {"flag", "--developer", "", true},
    {"environment", "", "BILLSTACK_DEVELOPER=1", true},
};

constexpr const char* kScript =
    "wait 1.5\n"
    "print active //TestPanelEntrance\n"
    "tap //TestPanelEntrance\n"
    "wait 1\n"
    "print active //PlugView\n"
    "print pref AmazonOutletInfo\n"
    "tap //PlugButton20\n"
    "print pref AmazonOutletInfo\n"
    "tap //PlugButton0\n"
    "wait 1\n"
    "tap //PlugClose\n"
    "wait 0.5\n"
    "print active //PlugView\n"
    "print active //ReceiveView\n";

TEST(PlugViewRunTest, OnlyDeveloperModeReachesTheTestPanel) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    BinaryRun run(BILLSTACK_BINARY, std::filesystem::temp_directory_path() /
                                        ("billstack-plugrun-" + std::to_string(getpid())));
    const auto script = run.WriteScript(kScript);
    const BinaryRun::Result r =
        run.Start(std::string("--headless --verbose --seed 2 ") + mode.args + " --script " +
                      BinaryRun::Quote(script.string()),
                  mode.env);
    if (!mode.developer) {
      EXPECT_NE(r.exitCode, 0) << "the script found an entrance:\n" << r.out;
      EXPECT_EQ(r.out.find("//TestPanelEntrance ="), std::string::npos) << r.out;
      EXPECT_NE(r.err.find("TestPanelEntrance"), std::string::npos) << r.err;
      continue;
    }
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The outlet's button saves the outlet it moved (nothing was stored before).
    const std::string stored = "AmazonOutletInfo = string {";
    const std::size_t after = r.out.find(stored);
    ASSERT_NE(after, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"cashOutItemInfos\":[", after), std::string::npos) << r.out;
    const std::size_t end = r.out.find('\n', after);
    EXPECT_EQ(r.out.substr(0, after) + r.out.substr(end + 1),
              "//TestPanelEntrance = true\n"
              "//PlugView = true\n"
              "AmazonOutletInfo = none\n"
              "//PlugView = false\n"
              "//ReceiveView = true\n");
  }
}

}  // namespace
}  // namespace bs
