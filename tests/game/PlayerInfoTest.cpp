/*
 * Checks that PlayerInfo and the preference store keep seven saved values in step. The tests fill
 * the store or leave it empty, run Init, and then compare getters, stored entries and logged
 * warnings. Seeding has to come before Init, because that is where stored values are read,
 * defaults are written and damaged entries are replaced. Six of the values are amounts kept as
 * decimal text; the schedule is an integer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/PlayerInfo.h"

namespace bs {
namespace {

struct PlayerInfoTest : ::testing::Test {
  // The store and the log are declared before info, so they are built first and outlive it.
  gametest::MemoryPrefs prefs;
  gametest::WarningLog log;
  PlayerInfo info;
};

TEST_F(PlayerInfoTest, FreshInstallWritesTheSevenDefaults) {
  info.Init();
  // The list is in key order because the loop below compares it with Entries() index by index. The
  // tap amount is the one default that is not zero.
  const std::vector<PrefEntry> expected = {
      {"LocalCurrentSchedule", PrefValue(0)},
      {"LocalIncreasePerSecond", PrefValue(std::string("0"))},
      {"LocalSafeBoxCurrent", PrefValue(std::string("0"))},
      {"LocalSafeBoxSecond", PrefValue(std::string("0"))},
      {"LocalSafeBoxTotal", PrefValue(std::string("0"))},
      {"LocalScoreNum", PrefValue(std::string("0"))},
      {"LocalTapMoney", PrefValue(std::string("1"))},
  };
  auto entries = Prefs().Entries();
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].key);
    EXPECT_EQ(entries[i].value, expected[i].value) << entries[i].key;
  }
  EXPECT_EQ(info.LocalTapMoney(), "1");
  EXPECT_EQ(info.LocalScoreNum(), "0");
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlayerInfoTest, StoredValuesAreRestored) {
  // With 24 whole digits this is more than a double can hold exactly, so it only comes back intact
  // if it stays text all the way.
  Prefs().SetString("LocalScoreNum", "123456789012345678901234.5");
  Prefs().SetString("LocalTapMoney", "20");
  Prefs().SetString("LocalIncreasePerSecond", "0.80");
  Prefs().SetString("LocalSafeBoxTotal", "2250");
  Prefs().SetString("LocalSafeBoxSecond", "0.08");
  Prefs().SetString("LocalSafeBoxCurrent", "17.5");
  Prefs().SetInt("LocalCurrentSchedule", 42);
  info.Init();
  EXPECT_EQ(info.LocalScoreNum(), "123456789012345678901234.5");
  EXPECT_EQ(info.LocalTapMoney(), "20");
  EXPECT_EQ(info.LocalIncreasePerSecond(), "0.80");
  EXPECT_EQ(info.LocalSafeBoxTotal(), "2250");
  EXPECT_EQ(info.LocalSafeBoxSecond(), "0.08");
  EXPECT_EQ(info.LocalSafeBoxCurrent(), "17.5");
  EXPECT_EQ(info.LocalCurrentSchedule(), 42);
  EXPECT_TRUE(log.lines.empty());
}

// One damaged key falls back to its own default with one warning; the others keep their values.
TEST_F(PlayerInfoTest, ADamagedValueFallsBackForThatKeyAlone) {
  struct Case {
    const char* key;
    PrefValue stored;
    PrefValue fallback;
  };
  // An amount must be a plain unsigned decimal: letters, an exponent, a sign, a blank, a comma, an
  // empty text and a lone dot are all refused. A value of the wrong type is refused too, even if
  // it looks right, such as the integer 5 for an amount or the text "7" for the schedule.
  const Case cases[] = {
      {"LocalScoreNum", std::string("12abc"), std::string("0")},
      {"LocalScoreNum", std::string("1e5"), std::string("0")},
      {"LocalScoreNum", std::string("-5"), std::string("0")},
      {"LocalTapMoney", std::string(""), std::string("1")},
      {"LocalTapMoney", std::string(" 7"), std::string("1")},
      {"LocalIncreasePerSecond", std::string("1,5"), std::string("0")},
      {"LocalSafeBoxTotal", std::int32_t{5}, std::string("0")},
      {"LocalSafeBoxSecond", 0.5f, std::string("0")},
      {"LocalSafeBoxCurrent", std::string("."), std::string("0")},
      {"LocalCurrentSchedule", std::string("7"), std::int32_t{0}},
      {"LocalCurrentSchedule", 3.0f, std::int32_t{0}},
  };
  const char* const keys[] = {"LocalScoreNum",     "LocalTapMoney",      "LocalIncreasePerSecond",
                              "LocalSafeBoxTotal", "LocalSafeBoxSecond", "LocalSafeBoxCurrent"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + PrefValueText(c.stored));
    Prefs().DeleteAll();
    log.lines.clear();
    // 33 and 9 differ from every default, so a key that was reset by mistake shows up. The damaged
    // value is written last, over the good one.
    for (const char* key : keys) Prefs().SetString(key, "33");
    Prefs().SetInt("LocalCurrentSchedule", 9);
    Prefs().Set(c.key, c.stored);

    // A new object for each case carries nothing over from the case before.
    PlayerInfo restored;
    restored.Init();
    // Looks in the store rather than at the getter, so Init must also have written the fallback
    // back.
    EXPECT_EQ(Prefs().Get(c.key), c.fallback);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.key), std::string::npos) << log.lines[0];
    for (const char* key : keys) {
      // Comparing through string_view compares the characters; two bare pointers would match only
      // if equal literals share an address.
      if (std::string_view(key) != c.key) {
        EXPECT_EQ(Prefs().GetString(key), "33") << key;
      }
    }
    if (std::string_view(c.key) != "LocalCurrentSchedule") {
      EXPECT_EQ(restored.LocalCurrentSchedule(), 9);
    }
  }
}

TEST_F(PlayerInfoTest, EverySetterWritesAtOnce) {
  info.Init();
  info.LocalScoreNum("99.5");
  info.LocalTapMoney("5");
  info.LocalIncreasePerSecond("0.40");
  info.LocalSafeBoxTotal("10");
  info.LocalSafeBoxSecond("0.01");
  info.LocalSafeBoxCurrent("3");
  info.LocalCurrentSchedule(12);
  // Read back with no save or shutdown in between. "0.40" keeps its trailing zero because the text
  // is stored as given.
  EXPECT_EQ(Prefs().GetString("LocalScoreNum"), "99.5");
  EXPECT_EQ(Prefs().GetString("LocalTapMoney"), "5");
  EXPECT_EQ(Prefs().GetString("LocalIncreasePerSecond"), "0.40");
  EXPECT_EQ(Prefs().GetString("LocalSafeBoxTotal"), "10");
  EXPECT_EQ(Prefs().GetString("LocalSafeBoxSecond"), "0.01");
  EXPECT_EQ(Prefs().GetString("LocalSafeBoxCurrent"), "3");
  EXPECT_EQ(Prefs().GetInt("LocalCurrentSchedule"), 12);
}

}  // namespace
}  // namespace bs
