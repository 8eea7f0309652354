// Typing, defaults and deletion, the same for every store.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "StoreTestSupport.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs {
namespace {

using testing::SameValue;
using testing::Show;

// One store implementation to run the shared tests on. The name ends up in the test names, and
// make receives the test's own temporary directory.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& dir)> make;
};

// Each test gets a new, empty store. The store is declared after the directory and so is destroyed
// before it, which matters for a store that keeps a file there.
class EveryStore : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store = GetParam().make(dir.path); }
  testing::TempDir dir;
  std::unique_ptr<PreferenceStore> store;
};

struct TypedCase {
  const char* key;
  PrefValue value;
};

// The values sit at the edges of each type. Negative zero and NaN are why the tests compare with
// SameValue: == calls -0.0f equal to 0.0f and NaN unequal to itself. The string with a NUL passes
// its length of 3, because construction from the bare literal would stop after "a". Keys double as
// labels in failure messages.
const std::vector<TypedCase>& TypedCases() {
  static const std::vector<TypedCase> cases = {
      {"int zero", std::int32_t{0}},
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"float tenth", 0.1f},
      {"float negative zero", -0.0f},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float smallest", std::numeric_limits<float>::denorm_min()},
      {"float largest", std::numeric_limits<float>::max()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", std::string()},
      {"string money", std::string("12345678901234567890.25")},
      {"string unicode", std::string("\xe0\xb8\x97\xe0\xb8\x94 \xd9\x85 \xf0\x9f\x98\x80")},
      {"string with nul", std::string("a\0b", 3)},
      {"string json", std::string(R"({"IsBgMusic":true,"a":"it's"})")},
      {"string long", std::string(100000, 'x')},
  };
  return cases;
}

// Writes the whole set before reading any of it, so a write that disturbs another key shows up
// too. The typed getters at the end must agree with the generic Get.
TEST_P(EveryStore, EachTypeReadsBackExactly) {
  for (const auto& c : TypedCases()) ASSERT_TRUE(store->Set(c.key, c.value)) << c.key;
  for (const auto& c : TypedCases()) {
    auto read = store->Get(c.key);
    ASSERT_TRUE(read) << c.key;
    EXPECT_TRUE(SameValue(*read, c.value)) << c.key << ": " << Show(*read);
  }
  EXPECT_EQ(store->GetInt("int min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->GetFloat("float tenth"), 0.1f);
  EXPECT_EQ(store->GetString("string with nul"), std::string("a\0b", 3));
}

// Without a caller's default the getters fall back to zero or an empty string, so telling a stored
// 0 from an absent key takes HasKey or Get.
TEST_P(EveryStore, AbsentKeysGiveTheDefaults) {
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_FALSE(store->Get("missing"));
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
}

// Nothing is converted between types: the string "7" does not read as the integer 7, nor the
// integer 5 as 5.0f. The keys still exist, so HasKey being true does not promise that a typed read
// finds a value.
TEST_P(EveryStore, ReadingAnotherTypeGivesTheDefault) {
  store->SetInt("i", 5);
  store->SetFloat("f", 1.5f);
  store->SetString("s", "7");
  EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
  EXPECT_TRUE(store->HasKey("i") && store->HasKey("f") && store->HasKey("s"));
}

// A key holds one value of one type. Were entries kept per type, the old text would still be
// readable and Entries() would return two.
TEST_P(EveryStore, WritingAnotherTypeReplacesValueAndType) {
  store->SetString("k", "text");
  store->SetInt("k", 3);
  EXPECT_EQ(store->GetInt("k"), 3);
  EXPECT_EQ(store->GetString("k", "gone"), "gone");
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->Entries()[0].Type(), PrefType::Int);
}

// Deleting a key that was never there counts as success.
TEST_P(EveryStore, DeleteKeyRemovesOnlyThatKey) {
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  EXPECT_TRUE(store->DeleteKey("a"));
  EXPECT_TRUE(store->DeleteKey("never there"));
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", -1), -1);
  EXPECT_EQ(store->GetInt("b"), 2);
}

// The store has to stay usable afterwards, hence the write and read at the end.
TEST_P(EveryStore, DeleteAllEmptiesTheStore) {
  store->SetInt("a", 1);
  store->SetString("b", "x");
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_FALSE(store->HasKey("b"));
  store->SetInt("c", 3);
  EXPECT_EQ(store->GetInt("c"), 3);
}

// Order follows raw bytes, not a locale: the empty key comes first, "B" (0x42) before "a" (0x61),
// "a" before the longer "ab", and the key starting with 0xC3 last. Keys are inserted in a
// different order so that insertion order cannot pass.
TEST_P(EveryStore, EntriesAreSortedByKeyBytesWithTypeAndText) {
  store->SetString("b", "two words");
  store->SetFloat("a", 0.1f);
  store->SetInt("B", -5);
  store->SetInt("", 1);
  store->SetInt("ab", 2);
  store->SetString("\xc3\xa9", "e acute");
  std::vector<std::string> lines;
  for (const auto& e : store->Entries()) {
    lines.push_back("[" + e.key + "] " + std::string(PrefTypeName(e.Type())) + " " +
                    PrefValueText(e.value));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"[] int 1", "[B] int -5", "[a] float 0.1", "[ab] int 2",
                                             "[b] string two words",
                                             "[\xc3\xa9] string e acute"}));
}

// Runs each TEST_P above once per store; a further implementation needs just another StoreKind
// here. GoogleTest accepts only letters, digits and underscores in these names, and they must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Stores, EveryStore,
    ::testing::Values(
        StoreKind{"Memory",
                  [](const std::filesystem::path&) -> std::unique_ptr<PreferenceStore> {
                    return std::make_unique<MemoryPreferenceStore>();
                  }},
        StoreKind{"Sqlite",
                  [](const std::filesystem::path& dir) -> std::unique_ptr<PreferenceStore> {
                    return std::make_unique<SqlitePreferenceStore>(
                        SqlitePreferenceStore::PathIn(dir));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// 0.1f widened to double would print as 0.10000000149011612; the text should have just enough
// digits to read back as the same float.
TEST(PrefValueText, FloatsPrintInTheirShortestExactForm) {
  EXPECT_EQ(PrefValueText(1.5f), "1.5");
  EXPECT_EQ(PrefValueText(0.1f), "0.1");
  EXPECT_EQ(PrefValueText(1e20f), "1e+20");
  EXPECT_EQ(PrefValueText(std::int32_t{-42}), "-42");
}

// The installed store is global to the process. SetUp takes out whatever is there, so each test
// starts with none, and TearDown puts it back for the tests that follow.
class PrefsAccess : public ::testing::Test {
 protected:
  void SetUp() override { saved = SetPrefs(nullptr); }
  void TearDown() override { SetPrefs(std::move(saved)); }
  std::unique_ptr<PreferenceStore> saved;
};

TEST_F(PrefsAccess, InstalledStoreIsTheOneUsedAndTheOldOneIsHandedBack) {
  auto first = std::make_unique<MemoryPreferenceStore>();
  // Kept for comparing identity, since the unique_ptr is empty once it has been moved into
  // SetPrefs.
  PreferenceStore* firstRaw = first.get();
  EXPECT_EQ(SetPrefs(std::move(first)), nullptr);
  Prefs().SetInt("k", 1);
  EXPECT_EQ(&Prefs(), firstRaw);

  // Ownership of the replaced store returns to the caller, which is why its value can still be
  // read below while the new store lacks the key.
  auto back = SetPrefs(std::make_unique<MemoryPreferenceStore>());
  EXPECT_EQ(back.get(), firstRaw);
  EXPECT_FALSE(Prefs().HasKey("k"));
  EXPECT_EQ(back->GetInt("k"), 1);
}

TEST_F(PrefsAccess, WithoutAnInstalledStoreAMemoryStoreIsUsedAndReportedOnce) {
  // Created before the first Prefs() call, which is when the missing store is reported. Two calls
  // leave one line, and the second reads what the first wrote, so both reach the same store.
  testing::LogCapture log;
  Prefs().SetInt("k", 4);
  EXPECT_EQ(Prefs().GetInt("k"), 4);
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace bs
