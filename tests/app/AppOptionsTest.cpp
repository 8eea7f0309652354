#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace bs {
namespace {

struct FakeEnv {
  std::map<std::string, std::string> vars;
  EnvLookup Lookup() const {
    return [this](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

std::optional<AppOptions> Parse(std::vector<std::string> args, const FakeEnv& env,
                                std::string& error) {
  return ParseAppOptions(args, env.Lookup(), error);
}

TEST(AppOptionsTest, ReadsEveryFlag) {
  FakeEnv env{{{"HOME", "/home/p"}}};
  std::string error;
  auto o = Parse(
      {"--headless", "--script", "s.txt", "--screenshot", "out.png", "--after", "1.5", "--data-dir",
       "/tmp/d", "--seed", "42", "--now", "2024-02-29 23:59:58", "--verbose", "--scene", "Sample"},
      env, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->after, 1.5);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->seed, 42u);
  ASSERT_TRUE(o->now);
  EXPECT_EQ(*o->now, (LocalDateTime{2024, 2, 29, 23, 59, 58}));
  EXPECT_TRUE(o->verbose);
  EXPECT_EQ(o->scene, "Sample");
  EXPECT_FALSE(o->help);

  // Without flags the run is the game itself.
  auto plain = Parse({}, env, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->scene, "Game");
}

TEST(AppOptionsTest, DataDirFollowsXdgThenHome) {
  struct Case {
    std::map<std::string, std::string> vars;
    std::string expected;
  };
  const Case cases[] = {
      {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/x/billstack"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/billstack"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/billstack"},
      {{{"HOME", "/home/p"}, {"BILLSTACK_DATA_DIR", "/env/d"}}, "/env/d"},
  };
  for (const Case& c : cases) {
    FakeEnv env{c.vars};
    std::string error;
    auto o = Parse({}, env, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, c.expected);
  }
}

TEST(AppOptionsTest, CommandLineWinsOverEnvironment) {
  FakeEnv env{{{"BILLSTACK_SEED", "7"}, {"BILLSTACK_HEADLESS", "1"}, {"HOME", "/h"}}};
  std::string error;
  auto o = Parse({"--seed=9"}, env, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seed, 9u);
  EXPECT_TRUE(o->headless);
}

TEST(AppOptionsTest, RejectsBadFlagsNamingThem) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> vars;
    std::string errorPart;
  };
  const Case cases[] = {
      {{"--frobnicate"}, {}, "unknown option \"--frobnicate\""},
      {{"--script"}, {}, "--script: expected a value"},
      {{"--after", "-1"}, {}, "--after"},
      {{"--after", "soon"}, {}, "not \"soon\""},
      {{"--seed", "12x"}, {}, "--seed"},
      {{"--now", "2024-02-30 10:00:00"}, {}, "YYYY-MM-DD HH:MM:SS"},
      {{"--now", "2024-01-01"}, {}, "--now"},
      {{}, {{"BILLSTACK_SEED", "abc"}}, "BILLSTACK_SEED"},
  };
  for (const Case& c : cases) {
    FakeEnv env{c.vars};
    std::string error;
    EXPECT_FALSE(Parse(c.args, env, error)) << c.errorPart;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace bs
