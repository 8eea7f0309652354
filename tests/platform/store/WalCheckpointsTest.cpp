// When the journal is folded back into the file: rarely while the game plays on a roomy disk,
// soon on a nearly full one, whole when the game is idle; never a sync on the next swipe.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "StoreTestSupport.h"
#include "platform/reward/RewardLedger.h"
#include "platform/store/IdleCheckpoint.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/WalCheckpoints.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;

struct PagesCase {
  const char* name;
  std::optional<std::uint64_t> freeBytes;
  int pageSize;
  int pages;
};

TEST(WalCheckpointPages, AQuarterOfTheFreeSpaceWithinTheBounds) {
  const PagesCase cases[] = {
      {"free space unknown", std::nullopt, 4096, 64},
      {"disk full", 0, 4096, 64},
      {"512 KiB disk", 300 * kKiB, 4096, 64},
      {"a quarter is exactly the floor", 1 * kMiB, 4096, 64},
      {"just above the floor", 1 * kMiB + 16 * kKiB, 4096, 65},
      {"4 MiB free", 4 * kMiB, 4096, 256},
      {"a quarter is exactly the cap", 8 * kMiB, 4096, 512},
      {"a normal disk", 69ull * 1024 * kMiB, 4096, 512},
      {"more bytes than an int counts", 1ull << 62, 4096, 512},
      {"smaller pages, more of them", 1 * kMiB, 1024, 256},
      {"no page size", 8 * kMiB, 0, 64},
  };
  for (const PagesCase& c : cases) {
    EXPECT_EQ(WalCheckpoints::PagesFor(c.freeBytes, c.pageSize), c.pages) << c.name;
  }
}

TEST(WalCheckpointPages, FreeSpaceOfTheTemporaryDiskIsKnown) {
  testing::TempDir dir;
  const std::optional<std::uint64_t> free = WalCheckpoints::FreeBytesAt(dir.path);
  ASSERT_TRUE(free.has_value());
  EXPECT_GT(*free, 0u);
  EXPECT_FALSE(WalCheckpoints::FreeBytesAt(dir.path / "missing" / "prefs.db").has_value());
}

// Pages in the journal file right now (a frame is a 24-byte header and a page, after a 32-byte
// file header).
int JournalPages(const fs::path& db) {
  std::error_code ec;
  const auto size = fs::file_size(db.string() + "-wal", ec);
  if (ec || size < 32) return 0;
  return static_cast<int>((size - 32) / (24 + 4096));
}

// A store whose disk reports what the test says, counting how often it was asked.
struct SeamStore {
  explicit SeamStore(const fs::path& dir, std::optional<std::uint64_t> startFree)
      : free(std::make_shared<std::optional<std::uint64_t>>(startFree)),
        asked(std::make_shared<int>(0)) {
    SqlitePreferenceStore::Options options;
    options.freeSpace = [free = free, asked = asked] {
      ++*asked;
      return *free;
    };
    store = std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::PathIn(dir), options);
  }
  std::shared_ptr<std::optional<std::uint64_t>> free;
  std::shared_ptr<int> asked;
  std::unique_ptr<SqlitePreferenceStore> store;
};

struct JournalCase {
  const char* name;
  std::optional<std::uint64_t> freeBytes;
  int pages;  // the journal's largest size over the session
};

// Every swipe commits a page; the journal grows to its bound, is folded back there, and no sync
// comes before.
TEST(WalCheckpointSession, TheJournalGrowsToItsBoundAndNoFurther) {
  const JournalCase cases[] = {
      {"normal disk", 40 * 1024 * kMiB, 512},
      {"3 MiB free", 3 * kMiB, 192},
      {"nearly full disk", 200 * kKiB, 64},
      {"free space unknown", std::nullopt, 64},
  };
  for (const JournalCase& c : cases) {
    testing::TempDir dir;
    SeamStore seam(dir.path, c.freeBytes);
    ASSERT_TRUE(seam.store->Persistent()) << c.name;
    EXPECT_EQ(seam.store->CheckpointPages(), c.pages) << c.name;
    const fs::path db = seam.store->Path();
    int peak = 0;
    std::uint64_t syncsBeforeBound = 0;
    const StoreStats start = SqlitePreferenceStore::Stats();
    const int commits = 700;
    for (int i = 0; i < commits; ++i) {
      ASSERT_TRUE(seam.store->SetInt("LocalScoreNum", i)) << c.name;
      peak = std::max(peak, JournalPages(db));
      if (i == c.pages - 8) syncsBeforeBound = SqlitePreferenceStore::Stats().syncs - start.syncs;
    }
    EXPECT_EQ(syncsBeforeBound, 0u) << c.name;
    EXPECT_GE(peak, c.pages) << c.name;
    EXPECT_LE(peak, c.pages + 2) << c.name;
    EXPECT_GT(SqlitePreferenceStore::Stats().syncs, start.syncs) << c.name << ": never folded";
    // Cheap: the disk is asked once per 64 pages of journal, not at every commit.
    EXPECT_LE(*seam.asked, commits / WalCheckpoints::kMinPages + 2) << c.name;
  }
}

TEST(WalCheckpointSession, ADiskFillingUpMidSessionShrinksTheJournalSoon) {
  testing::TempDir dir;
  SeamStore seam(dir.path, 40 * 1024 * kMiB);
  const fs::path db = seam.store->Path();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(seam.store->SetInt("LocalScoreNum", i));
  ASSERT_GE(JournalPages(db), 195);  // not folded yet: 512 pages may be used
  *seam.free = 100 * kKiB;
  int peak = 0;
  for (int i = 0; i < 400; ++i) {
    ASSERT_TRUE(seam.store->SetInt("LocalScoreNum", 1000 + i));
    const int pages = JournalPages(db);
    // Folded within the next 64 pages of journal, and from then on kept at the small bound.
    if (i <= WalCheckpoints::kMinPages) {
      peak = std::max(peak, pages);
    } else {
      ASSERT_LE(pages, WalCheckpoints::kMinPages + 2) << "commit " << i;
    }
  }
  EXPECT_EQ(seam.store->CheckpointPages(), WalCheckpoints::kMinPages);
  EXPECT_LE(peak, 200 + WalCheckpoints::kMinPages + 2);
}

// The idle checkpoint folds the journal back whole and starts the next one, so the first swipe
// after a pause writes without a sync; the file alone then holds every value.
TEST(WalCheckpointSession, SaveLeavesTheNextWritesWithoutASync) {
  testing::TempDir dir;
  SeamStore seam(dir.path, 40 * 1024 * kMiB);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(seam.store->SetInt("LocalScoreNum", i));
  ASSERT_TRUE(seam.store->SetString("wallet", "12.5"));
  ASSERT_TRUE(seam.store->Save());
  EXPECT_LE(JournalPages(seam.store->Path()), 1);

  const fs::path copy = dir.path / "copy" / "prefs.db";
  fs::create_directories(copy.parent_path());
  fs::copy_file(seam.store->Path(), copy);
  {
    SqlitePreferenceStore alone(copy);
    EXPECT_EQ(alone.GetInt("LocalScoreNum", -1), 29);
    EXPECT_EQ(alone.GetString("wallet"), "12.5");
  }

  const StoreStats before = SqlitePreferenceStore::Stats();
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(seam.store->SetInt("LocalScoreNum", 100 + i));
  EXPECT_EQ(SqlitePreferenceStore::Stats().syncs - before.syncs, 0u);
  SqlitePreferenceStore reader(dir.path / "prefs.db");
  EXPECT_EQ(reader.GetInt("LocalScoreNum"), 199);
}

// The reward ledger writes to the same journal through its own connection: it must not fold it
// back at SQLite's small default bound while the player plays.
TEST(WalCheckpointSession, TheRewardLedgerKeepsTheSameBound) {
  testing::TempDir dir;
  const std::optional<std::uint64_t> free = WalCheckpoints::FreeBytesAt(dir.path);
  if (!free || WalCheckpoints::PagesFor(free, 4096) < 400) {
    GTEST_SKIP() << "the temporary disk has less than 7 MiB free";
  }
  SqlitePreferenceStore store(SqlitePreferenceStore::PathIn(dir.path));
  RewardLedger ledger(SqlitePreferenceStore::PathIn(dir.path));
  ASSERT_TRUE(store.Persistent());
  ASSERT_TRUE(ledger.Persistent());
  const StoreStats before = SqlitePreferenceStore::Stats();
  for (int i = 0; i < 180; ++i) {
    ASSERT_TRUE(store.SetInt("LocalScoreNum", i));
    ASSERT_TRUE(ledger.SetStoredInt("swipes", i));
  }
  EXPECT_EQ(SqlitePreferenceStore::Stats().syncs - before.syncs, 0u);
  EXPECT_EQ(ledger.StoredInt("swipes"), 179);
}

// The game's idle checkpoint, ticked as the frames go.
class IdleCheckpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::PathIn(dir.path));
    sqlite = store.get();
    saved = SetPrefs(std::move(store));
  }
  void TearDown() override { SetPrefs(std::move(saved)); }

  // Frames of 1/60 s for `seconds`; the syncs they cost.
  std::uint64_t Run(double seconds, bool writeEverySecond = false) {
    const std::uint64_t before = SqlitePreferenceStore::Stats().syncs;
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int f = 1; f <= frames; ++f) {
      if (writeEverySecond && f % 60 == 0) {
        EXPECT_TRUE(Prefs().SetInt("income", ++income));
      }
      idle.Tick(1.0 / 60);
    }
    return SqlitePreferenceStore::Stats().syncs - before;
  }

  testing::TempDir dir;
  SqlitePreferenceStore* sqlite = nullptr;
  std::unique_ptr<PreferenceStore> saved;
  IdleCheckpoint idle;
  int income = 0;
};

TEST_F(IdleCheckpointTest, FoldsOnceAfterThreeQuietSecondsAndNotWhileWritesGoOn) {
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Prefs().SetInt("LocalScoreNum", i));
  idle.Tick(1.0 / 60);
  EXPECT_EQ(Run(2.9), 0u);
  EXPECT_GE(JournalPages(sqlite->Path()), 20);
  EXPECT_GT(Run(0.2), 0u);  // folded: the checkpoint's syncs
  EXPECT_LE(JournalPages(sqlite->Path()), 1);
  // Nothing written since: no second checkpoint, however long the game stays idle.
  EXPECT_EQ(Run(30), 0u);
  // A write a second (a balance growing by itself) is not idle: no checkpoint, no sync.
  EXPECT_EQ(Run(20, true), 0u);
  EXPECT_GE(JournalPages(sqlite->Path()), 19);
  EXPECT_GT(Run(3.5), 0u);
}

}  // namespace
}  // namespace bs
