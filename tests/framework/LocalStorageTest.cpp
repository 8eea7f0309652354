/*
 * Tests two ways of keeping data in the preference store: typed records written as JSON by
 * LocalDataModel, and string lists joined with a separator by Tool. A case writes through the
 * typed call or plants raw text, reads it back, and often compares the stored text too, so the
 * stored format is pinned along with the result. The fixture gives each test its own preferences
 * and log, and empties the static LackKey list before and after, since that list outlives the
 * fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/LocalDataModel.h"
#include "framework/Tool.h"

namespace bs {
namespace {

struct LocalStorageTest : ::testing::Test {
  // Entries left by another test would break the exact comparisons with this list.
  void SetUp() override { LocalDataModel::LackKey.clear(); }
  void TearDown() override { LocalDataModel::LackKey.clear(); }
  testing::ScopedMemoryPrefs prefs;
  testing::FrameworkLog log;
};

TEST_F(LocalStorageTest, RecordKeyIsThePrefixAndTheMemberName) {
  EXPECT_EQ(LocalDataModel::RecordKey(LocalDataKey::Coin), "DataKey_ShootGame1235454Coin");
  EXPECT_EQ(LocalDataModel::RecordKey(LocalDataKey::LocalMusicInfo),
            "DataKey_ShootGame1235454LocalMusicInfo");
}

TEST_F(LocalStorageTest, RecordsRoundTripAsJsonAndAreLogged) {
  LocalDataModel::SetLocalDataByKey(LocalDataKey::LocalMusicInfo,
                                    LocalMusicInfo{true, false, true});
  // The key is spelled out instead of built with RecordKey, so a changed prefix, which would
  // orphan stored data, fails here.
  const std::string stored = Prefs().GetString("DataKey_ShootGame1235454LocalMusicInfo");
  EXPECT_EQ(stored, R"({"IsBgMusic":true,"IsEffectMusic":false,"IsShake":true})");
  const auto read = LocalDataModel::GetLocalDataByKey<LocalMusicInfo>(LocalDataKey::LocalMusicInfo);
  EXPECT_EQ(read, (LocalMusicInfo{true, false, true}));
  LocalDataModel::SetLocalDataByKey(LocalDataKey::Coin, 1250);
  EXPECT_EQ(LocalDataModel::GetLocalDataByKey<int>(LocalDataKey::Coin), 1250);
  const auto info = log.Lines(LogLevel::Info);
  // The first record's set and get come first, so indexes 0 and 1 belong to it whatever the Coin
  // calls add.
  ASSERT_GE(info.size(), 2u);
  EXPECT_EQ(info[0], "JsonData Set: " + stored);
  EXPECT_EQ(info[1], "JsonData Get: " + stored);
  EXPECT_TRUE(LocalDataModel::LackKey.empty());
}

TEST_F(LocalStorageTest, AbsentRecordsReadAsDefaultsAndAreRememberedOnEveryRead) {
  EXPECT_EQ(LocalDataModel::GetLocalDataByKey<int>(LocalDataKey::DailyDay), 0);
  EXPECT_EQ(LocalDataModel::GetLocalDataByKey<std::string>(LocalDataKey::Today), "");
  EXPECT_EQ(LocalDataModel::GetLocalDataByKey<LocalMusicInfo>(LocalDataKey::DailyDay),
            LocalMusicInfo{});
  // DailyDay was read twice, as int and as a struct, and appears twice: the list keeps read order
  // and duplicates.
  EXPECT_EQ(LocalDataModel::LackKey,
            (std::vector<LocalDataKey>{LocalDataKey::DailyDay, LocalDataKey::Today,
                                       LocalDataKey::DailyDay}));
  // Reading a default does not write it back.
  EXPECT_FALSE(Prefs().HasKey(LocalDataModel::RecordKey(LocalDataKey::DailyDay)));
}

TEST_F(LocalStorageTest, UnreadableStoredRecordFallsBackAloneWithOneDiagnostic) {
  // Broken syntax, a field of the wrong type, and valid JSON that is not an object.
  const struct {
    const char* text;
  } cases[] = {{"{not json"}, {R"({"IsBgMusic":"yes"})"}, {"[1,2]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log.entries.clear();
    Prefs().SetString(LocalDataModel::RecordKey(LocalDataKey::LocalMusicInfo), c.text);
    Prefs().SetString("other", "kept");
    EXPECT_EQ(LocalDataModel::GetLocalDataByKey<LocalMusicInfo>(LocalDataKey::LocalMusicInfo),
              LocalMusicInfo{});
    // The sum accepts either level but demands exactly one line for the read.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size() + log.Lines(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Prefs().GetString(LocalDataModel::RecordKey(LocalDataKey::LocalMusicInfo)), c.text);
    EXPECT_EQ(Prefs().GetString("other"), "kept");
  }
}

TEST_F(LocalStorageTest, StringArraysRoundTrip) {
  // An empty element survives as two adjacent separators, and a list holding one empty string is
  // stored as "" yet reads back as one element.
  const struct {
    std::vector<std::string> strings;
    char separator;
    std::string stored;
  } cases[] = {
      {{"a", "b", "c"}, '\n', "a\nb\nc"},
      {{"first", "", "last"}, '\n', "first\n\nlast"},
      {{""}, '\n', ""},
      {{"1", "2"}, '|', "1|2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(Tool::SetStringArray("list", c.separator, c.strings));
    EXPECT_EQ(Prefs().GetString("list"), c.stored);
    EXPECT_EQ(Tool::GetStringArray("list", c.separator), c.strings);
  }
  EXPECT_TRUE(Tool::SetStringArray("lf", {"x", "y"}));
  EXPECT_EQ(Tool::GetStringArray("lf"), (std::vector<std::string>{"x", "y"}));
}

TEST_F(LocalStorageTest, EmptyArrayStoresNothingAndKeepsTheOldValue) {
  ASSERT_TRUE(Tool::SetStringArray("list", {"old"}));
  // An empty list is refused with false, so it cannot be used to clear a key.
  EXPECT_FALSE(Tool::SetStringArray("list", {}));
  EXPECT_FALSE(Tool::SetStringArray("fresh", '\n', {}));
  EXPECT_EQ(Prefs().GetString("list"), "old");
  EXPECT_FALSE(Prefs().HasKey("fresh"));
}

TEST_F(LocalStorageTest, SeparatorInsideAnElementSplitsItOnRead) {
  // The stored text is "a\nb\nc", the same as for three elements, because separators are not
  // escaped.
  ASSERT_TRUE(Tool::SetStringArray("list", {"a\nb", "c"}));
  EXPECT_EQ(Tool::GetStringArray("list"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LocalStorageTest, DefaultsApplyOnlyToAbsentKeys) {
  EXPECT_TRUE(Tool::GetStringArray("absent").empty());
  EXPECT_EQ(Tool::GetStringArray("absent", "0", 3), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_EQ(Tool::GetStringArray("absent", ',', "x", 2), (std::vector<std::string>{"x", "x"}));
  // A negative count gives an empty list.
  EXPECT_TRUE(Tool::GetStringArray("absent", "0", -1).empty());
  ASSERT_TRUE(Tool::SetStringArray("present", {"p", "q"}));
  // The stored two elements win and are not padded to the count of 3.
  EXPECT_EQ(Tool::GetStringArray("present", "0", 3), (std::vector<std::string>{"p", "q"}));
}

}  // namespace
}  // namespace bs
