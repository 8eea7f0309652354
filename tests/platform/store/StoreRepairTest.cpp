// A damaged, read-only or planted save: what the store keeps of it, and what it tells.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "StoreTestSupport.h"
#include "platform/reward/RewardLedger.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// Builds a save with SqlitePreferenceStore and RewardLedger in one database file, harms the file
// or its surroundings, and checks what the next open keeps, logs and reports through Health().
// MakeSave closes both objects before it returns, so that Damage finds a file with no journal
// beside it. The page tests depend on their order: MiddleLeaf counts the rows of a page while the
// file is intact, Damage then destroys that page, and the count says how many rows may be missing.
// The other tests cover read-only mounts, symbolic links, permissions and the lock on the data
// directory.
constexpr int kKeys = 400;
constexpr int kMoves = 300;

// Adding 1000 keeps the number at four digits, key1000 to key1399, so the keys sort in the order
// of i.
std::string KeyName(int i) { return "key" + std::to_string(1000 + i); }
// For i = 27 this is sixty times 'b' and then "#27". The value follows from the index alone, so a
// row that came back under the wrong key would show. The 400 values take over 25,000 bytes, which
// spreads the table over several 4096-byte pages.
std::string KeyValue(int i) { return std::string(60, static_cast<char>('a' + i % 26)) + "#" + std::to_string(i); }

// A page of the database file and how many rows (cells) it holds, found through dbstat.
struct Page {
  // SQLite counts pages from 1, so 0 means that no page was found.
  long number = 0;
  long cells = 0;
};

class SaveFile : public ::testing::Test {
 protected:
  fs::path File() const { return SqlitePreferenceStore::PathIn(dir.path); }

  // A save of several pages per table: preferences, wallets, their movements and reviews.
  void MakeSave() const {
    {
      SqlitePreferenceStore store(File());
      ASSERT_TRUE(store.Persistent());
      for (int i = 0; i < kKeys; ++i) ASSERT_TRUE(store.SetString(KeyName(i), KeyValue(i)));
    }
    RewardLedger ledger(File());
    ASSERT_TRUE(ledger.Persistent());
    for (int i = 0; i < kMoves; ++i) {
      // Move i passes an amount of 1 and a running total of i + 1, so the last one, i = 299,
      // leaves the balance of 300 that the tests expect.
      ASSERT_TRUE(ledger.Move("PayPal", "1", std::to_string(i + 1), "add",
                              "reward note number " + std::to_string(i) + std::string(40, '.'),
                              1700000000 + i));
    }
    // Recorded as "collect", so CountMoves("add") stays at 300.
    ASSERT_TRUE(ledger.Move("Diamond", "5", "5", "collect", "chest", 1700000000));
  }

  // The leaf page of `name` at the middle of its pages (a table or an index).
  Page MiddleLeaf(const std::string& name) const {
    sqlite3* db = nullptr;
    // Opened for writing although it only reads: the last connection to close in WAL mode removes
    // the -wal file, which a read-only one cannot do, and Damage requires that file to be gone.
    EXPECT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    std::vector<Page> leaves;
    // dbstat exists only in SQLite builds that enable it. Without it the prepare fails, the list
    // stays empty and the check below reports it.
    if (sqlite3_prepare_v2(db,
                           "SELECT pageno, ncell FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' "
                           "ORDER BY pageno",
                           -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW) {
        leaves.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)});
      }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_FALSE(leaves.empty()) << name;
    // With 7 leaves this is index 3, the fourth. An empty list gives a page with 0 cells, which
    // the caller has to reject before Damage computes an offset from page number 0.
    return leaves.empty() ? Page{} : leaves[leaves.size() / 2];
  }

  // Overwrites one page of the closed file with garbage (its journal is folded in already).
  void Damage(const Page& page) const {
    // A journal could hold a good copy of the page and hide the damage.
    ASSERT_FALSE(fs::exists(File().string() + "-wal"));
    // Has to match the page size of the database, or the write would straddle two pages. Page 3,
    // for example, starts at (3 - 1) * 4096 = 8192.
    const int pageSize = 4096;
    // Opening for output alone would truncate the file; adding in keeps the other pages.
    std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page.number - 1) * pageSize);
    std::string garbage(pageSize, '\0');
    // The first byte is 7, which is none of SQLite's b-tree page types (2, 5, 10 and 13), so the
    // page cannot be read as a leaf.
    for (int i = 0; i < pageSize; ++i) garbage[i] = static_cast<char>(i * 131 + 7);
    file.write(garbage.data(), pageSize);
  }

  // Journals moved along with a database are left out, so the size of the result is the number of
  // databases set aside.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir.path)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        found.push_back(e.path());
      }
    }
    return found;
  }

  testing::TempDir dir;
};

// An index only repeats data from its table, so the index case expects no loss at all.
// balancesLost stands for every balance, not for one page of them.
struct RepairCase {
  const char* name;
  const char* damaged;  // table or index whose middle leaf page is overwritten
  const char* lost;     // the part the player is told about; "" when nothing is lost
  bool prefsLoseAPage;
  bool movesLoseAPage;
  bool balancesLost;
};

class DamagedPage : public SaveFile, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(DamagedPage, EveryReadableRowIsKeptAndThePlayerToldWhatWasNot) {
  const RepairCase& c = GetParam();
  // An ASSERT inside a helper leaves only the helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(MakeSave());
  // Has to come before Damage, because the count can no longer be taken from a ruined page.
  const Page page = MiddleLeaf(c.damaged);
  ASSERT_GT(page.cells, 0);
  const std::string before = [&] {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_NO_FATAL_FAILURE(Damage(page));

  testing::LogCapture log;
  SqlitePreferenceStore store(File());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("repaired it"), std::string::npos) << log.lines[0];
  EXPECT_TRUE(store.Persistent());
  const SaveHealth health = store.Health();
  EXPECT_TRUE(health.saving);
  if (*c.lost) {
    EXPECT_EQ(health.lost, std::vector<std::string>{c.lost});
  } else {
    EXPECT_TRUE(health.lost.empty());
  }

  // Every value that is there is the one written; exactly the damaged page's rows are missing.
  int kept = 0;
  for (int i = 0; i < kKeys; ++i) {
    // Missing rows are only counted here. If the page held 50 cells, kept has to end at 350, so
    // losing a neighbouring page's rows fails too.
    if (!store.HasKey(KeyName(i))) continue;
    ++kept;
    EXPECT_EQ(store.GetString(KeyName(i)), KeyValue(i)) << KeyName(i);
  }
  EXPECT_EQ(kept, c.prefsLoseAPage ? kKeys - page.cells : kKeys);

  // Opened after the store, whose constructor has already done the repair on the file they share.
  RewardLedger ledger(File());
  EXPECT_TRUE(ledger.Persistent());
  // The subtraction holds only if every row on the damaged page is an "add" move.
  EXPECT_EQ(ledger.CountMoves("add"), c.movesLoseAPage ? kMoves - page.cells : kMoves);
  const std::map<std::string, std::string> balances = ledger.Balances();
  if (c.balancesLost) {
    // Both wallets fit on a single leaf, so its loss takes them together. They are not worked out
    // again from the movements that remain.
    EXPECT_TRUE(balances.empty());
  } else {
    EXPECT_EQ(balances, (std::map<std::string, std::string>{{"Diamond", "5"}, {"PayPal", "300"}}));
  }

  // The damaged file is kept beside the repaired one, byte for byte as damaged.
  const auto aside = Aside();
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream in(aside[0], std::ios::binary);
  const std::string keptBytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(keptBytes.size(), before.size());
  // The reference was read before the damage, so the moved file has to differ from it while
  // keeping its length.
  EXPECT_NE(keptBytes, before);

  // The repaired save takes writes and opens cleanly afterwards.
  EXPECT_TRUE(store.SetInt("after", 1));
  testing::LogCapture reopenLog;
  SqlitePreferenceStore reopened(File());
  EXPECT_TRUE(reopenLog.lines.empty());
  EXPECT_EQ(reopened.GetInt("after"), 1);
  // A loss is reported by the opening that repaired the file, not by later ones.
  EXPECT_TRUE(reopened.Health().lost.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Repair, DamagedPage,
    ::testing::Values(
        RepairCase{"PreferencesTable", "prefs", "progress", true, false, false},
        RepairCase{"PreferencesIndex", "sqlite_autoindex_prefs_1", "", false, false, false},
        RepairCase{"RewardHistory", "reward_moves", "history", false, true, false},
        RepairCase{"WalletBalances", "reward_balances", "wallets", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFile, AnUnreadableSchemaStartsAFreshSaveAndSaysNothingWasKept) {
  ASSERT_NO_FATAL_FAILURE(MakeSave());
  // Page 1 holds the file header and the schema table, without which no other table can be
  // located. Damage uses only the page number, so the cell count of 0 does not matter.
  ASSERT_NO_FATAL_FAILURE(Damage(Page{1, 0}));
  testing::LogCapture log;
  SqlitePreferenceStore store(File());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("moved it aside"), std::string::npos) << log.lines[0];
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_EQ(store.Health().lost, std::vector<std::string>{"all"});
  EXPECT_TRUE(store.SetInt("fresh", 1));
  EXPECT_EQ(Aside().size(), 1u);
}

// A save that can be read but not written: read-only file or read-only directory.
struct ReadOnlyCase {
  const char* name;
  bool wholeDirectory;
};

class ReadOnlySave : public SaveFile, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlySave, IsPlayedFromAndNeverMovedAside) {
  ASSERT_NO_FATAL_FAILURE(MakeSave());
  // With only the file read-only, SQLite could still create journals beside it; with the whole
  // directory read-only it cannot.
  const fs::path target = GetParam().wholeDirectory ? dir.path : File();
  // A read-only mount also binds root, whom permission bits would not stop.
  testing::TestMount readOnly = testing::TestMount::ReadOnly(target);
  if (!readOnly.ok) GTEST_SKIP() << "cannot make a read-only mount here: " << readOnly.error;

  {
    testing::LogCapture log;
    SqlitePreferenceStore store(File());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("can be read but not written"), std::string::npos)
        << log.lines[0];
    EXPECT_FALSE(store.Persistent());
    const SaveHealth health = store.Health();
    EXPECT_FALSE(health.saving);
    EXPECT_EQ(health.problem, SaveProblem::ReadOnly);
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store.GetString(KeyName(i)), KeyValue(i));
    // The session goes on in memory and says its writes are not saved.
    EXPECT_FALSE(store.SetString(KeyName(0), "changed"));
    EXPECT_EQ(store.GetString(KeyName(0)), "changed");

    RewardLedger ledger(File());
    EXPECT_FALSE(ledger.Persistent());
    EXPECT_EQ(ledger.Balances().at("PayPal"), "300");
    EXPECT_EQ(ledger.CountMoves("add"), kMoves);
    // Unlike the store's setters, Move returns true for a change held only in memory, so a caller
    // has to ask Persistent() whether it was saved.
    EXPECT_TRUE(ledger.Move("PayPal", "1", "301", "add", "in memory", 1700001000));
    EXPECT_EQ(ledger.Balances().at("PayPal"), "301");
  }
  // Both objects are closed by now, so the checks that follow see only what the file itself holds:
  // neither "changed" nor the balance of 301.
  readOnly.Undo();
  EXPECT_TRUE(Aside().empty());
  SqlitePreferenceStore store(File());
  EXPECT_TRUE(store.Health().saving);
  EXPECT_EQ(store.GetString(KeyName(0)), KeyValue(0));
  EXPECT_EQ(RewardLedger(File()).Balances().at("PayPal"), "300");
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, ReadOnlySave,
                         ::testing::Values(ReadOnlyCase{"File", false},
                                           ReadOnlyCase{"Directory", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFile, SymbolicLinksInThePlaceOfItsFilesAreNotFollowed) {
  for (const char* planted : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
    SCOPED_TRACE(planted);
    // A new directory for each name, so that nothing planted in one round is still there in the
    // next.
    testing::TempDir data;
    const fs::path victim = data.path / "victim";
    std::ofstream(victim) << "precious";
    // A journal only matters beside a real database, so one is made first. Its store must be
    // closed before the link is planted, because create_symlink throws if the name is still in
    // use.
    if (std::string(planted) != "prefs.db") {
      SqlitePreferenceStore store(data.path / "prefs.db");
      store.SetInt("k", 1);
    }
    fs::create_symlink(victim, data.path / planted);
    testing::LogCapture log;
    {
      SqlitePreferenceStore store(data.path / "prefs.db");
      EXPECT_FALSE(store.Persistent());
      EXPECT_EQ(store.Health().problem, SaveProblem::Unavailable);
      // If the link were followed, a write of this size could end up in the victim file, whose
      // content is checked below.
      EXPECT_FALSE(store.SetString("k", std::string(5000, 'x')));
    }
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find("symbolic link"), std::string::npos) << log.lines[0];
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    // The link is refused but not deleted or replaced.
    EXPECT_TRUE(fs::is_symlink(data.path / planted));
  }
}

TEST_F(SaveFile, TheDirectoryIsTheOwnersAloneAndSoAreTheFiles) {
  const fs::path data = dir.path / "new" / "data";
  // Under this mask default modes would come out as 0755 for directories and 0644 for files, so
  // finding 0700 and 0600 shows that they do not depend on the umask.
  const mode_t previous = ::umask(022);
  {
    SqlitePreferenceStore store(SqlitePreferenceStore::PathIn(data));
    ASSERT_TRUE(store.SetInt("k", 1));
    for (const fs::path& p : {data.parent_path(), data}) {
      EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_all) << p;
    }
    // Checked while the store is open, since SQLite normally removes the -wal and -shm files on
    // the last close.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
      EXPECT_EQ(fs::status(data / name).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write)
          << name;
    }
  }
  // A save made world-readable before is the owner's alone once the game opens it.
  fs::permissions(data / "prefs.db", fs::perms::owner_read | fs::perms::owner_write |
                                         fs::perms::group_read | fs::perms::others_read);
  { SqlitePreferenceStore store(SqlitePreferenceStore::PathIn(data)); }
  EXPECT_EQ(fs::status(data / "prefs.db").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  ::umask(previous);
}

TEST_F(SaveFile, ASecondHolderOfTheDataDirectoryIsToldItIsTaken) {
  std::optional<DataDirectory::Lock> first;
  std::string error;
  ASSERT_EQ(DataDirectory::TryLock(dir.path, first, error), DataDirectory::LockResult::Held)
      << error;
  // Another process: flock is held per open file, so a child's own open sees the first hold.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::optional<DataDirectory::Lock> second;
    std::string why;
    // The result travels as the exit code, because a failed expectation in the child would not
    // reach the parent's report. _exit also keeps the child from running the destructor of its
    // inherited copy of first.
    _exit(DataDirectory::TryLock(dir.path, second, why) ==
                  DataDirectory::LockResult::HeldElsewhere
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The child has ended by now. It had inherited the descriptor behind first, and closing one copy
  // does not release a flock while another is still open.
  first.reset();
  std::optional<DataDirectory::Lock> again;
  EXPECT_EQ(DataDirectory::TryLock(dir.path, again, error), DataDirectory::LockResult::Held);
}

}  // namespace
}  // namespace bs
