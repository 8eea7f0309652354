#include <gtest/gtest.h>

#include <string>

#include "app/SaveFile.h"

namespace bs {
namespace {

// An imported save holds the player's choices only as the game reads them back: int 0 or 1.
TEST(SettingsSaveValueTest, TheChoicesOfASaveAreZeroOrOne) {
  struct Case {
    const char* key;
    PrefValue value;
    const char* problem;
  } cases[] = {
      {"Settings_NumberFormat", std::int32_t{1}, ""},
      {"Settings_NumberFormat", std::int32_t{0}, ""},
      {"Settings_NumberFormat", std::int32_t{2}, "not 0 or 1 (\"2\")"},
      {"Settings_ReducedMotion", std::string("1"), "not 0 or 1 (\"1\")"},
      {"Settings_ReducedMotion", std::int32_t{1}, ""},
      {"Qel-MuteAll", 1.0f, "not 0 or 1 (\"1\")"},
      {"Qel-MuteAll", std::int32_t{-1}, "not 0 or 1 (\"-1\")"},
      {"Qel-MuteAll", std::int32_t{0}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SaveFile::ValueProblem(c.key, c.value), c.problem)
        << c.key << " = " << PrefValueText(c.value);
}

}  // namespace
}  // namespace bs
