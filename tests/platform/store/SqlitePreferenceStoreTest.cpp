// What the SQLite store adds: persistence, durability, damaged files, a shared database file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "StoreTestSupport.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using testing::SameValue;

// The tests write through SqlitePreferenceStore to a database file in a temporary directory, then
// usually open the file again to see what reached the disk. The fixture also looks at that file
// from outside the store: through a separate sqlite3 connection, as raw bytes, and by listing the
// files that were moved aside. Damage and locks are put in place before a store is constructed,
// because opening is where they are expected to be noticed and logged. A LogCapture therefore has
// to exist before the store it watches, and a scope has to end before its store counts as closed.
class SqliteStore : public ::testing::Test {
 protected:
  fs::path File() const { return SqlitePreferenceStore::PathIn(dir.path); }

  // Directory iteration has no fixed order, so the result is sorted. A name sorts before any
  // longer name that starts with it, which puts a moved database ahead of its own "-wal" file.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir.path)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("prefs.db.corrupt-")) found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // Runs SQL on the file through a connection of its own, as another component would.
  void RawSql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before its buffer is freed, and the connection is closed before the
    // assertion, since a failing ASSERT returns from this function at once.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  // Gives the first column of the first row as text, or "<error>" when the SQL does not prepare or
  // yields no row. That column must not be NULL, because sqlite3_column_text would then return a
  // null pointer.
  std::string RawQuery(const std::string& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    // Finalizing a null statement does nothing, so a failed prepare takes the same path. The
    // statement goes first, as sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
  }

  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces any existing content. The stream is a temporary, so it is flushed and closed before
  // the function returns.
  static void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }

  testing::TempDir dir;
};

TEST_F(SqliteStore, EverythingWrittenIsThereAfterReopening) {
  {
    SqlitePreferenceStore store(File());
    ASSERT_TRUE(store.Persistent());
    EXPECT_TRUE(store.SetInt("coins", 12));
    EXPECT_TRUE(store.SetFloat("volume", 0.3f));
    EXPECT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(store.SetString("money", "1234.5"));
    EXPECT_TRUE(store.SetString("retyped", "x"));
    EXPECT_TRUE(store.SetInt("retyped", 9));
    EXPECT_TRUE(store.SetInt("deleted", 1));
    EXPECT_TRUE(store.DeleteKey("deleted"));
  }
  testing::LogCapture log;
  SqlitePreferenceStore store(File());
  EXPECT_TRUE(log.lines.empty());
  const std::vector<PrefEntry> entries = store.Entries();
  // Listed in key order, because the loop below compares by position. "retyped" appears once, as
  // the int that replaced the string, and "deleted" is absent.
  const std::vector<PrefEntry> expected = {{"coins", std::int32_t{12}},
                                           {"money", std::string("1234.5")},
                                           {"nan", std::numeric_limits<float>::quiet_NaN()},
                                           {"retyped", std::int32_t{9}},
                                           {"volume", 0.3f}};
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].key);
    // NaN is not equal to itself, so a plain == would fail on the "nan" entry.
    EXPECT_TRUE(SameValue(entries[i].value, expected[i].value)) << entries[i].key;
  }
  // WAL mode is recorded in the database file, so a new connection reports it too.
  EXPECT_EQ(RawQuery("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStore, DeleteAllSurvivesReopening) {
  {
    SqlitePreferenceStore store(File());
    store.SetInt("a", 1);
    store.SetString("b", "x");
    EXPECT_TRUE(store.DeleteAll());
    // Written after DeleteAll, so a deletion that took effect late would remove this key as well.
    store.SetInt("after", 2);
  }
  SqlitePreferenceStore store(File());
  ASSERT_EQ(store.Entries().size(), 1u);
  EXPECT_EQ(store.GetInt("after"), 2);
}

TEST_F(SqliteStore, KeysAndValuesWithSqlMetacharactersAreStoredVerbatim) {
  const std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                         "Robert'); DELETE FROM prefs WHERE ('1'='1",
                                         "a\"b\"c",
                                         "100%",
                                         "a_c",
                                         "back\\slash",
                                         "?1",
                                         ":name",
                                         "line\nbreak",
                                         "PayPalitem'0'Sign"};
  {
    SqlitePreferenceStore store(File());
    for (size_t i = 0; i < keys.size(); ++i) {
      // Each key gets the next one as its value, and the last wraps round to the first, so all ten
      // strings are tried in both places.
      ASSERT_TRUE(store.SetString(keys[i], keys[(i + 1) % keys.size()]));
    }
    store.SetString("abc", "plain");
    // LIKE-style wildcards in a key match nothing but themselves.
    EXPECT_FALSE(store.HasKey("a%"));
    // Deleting a key that was never there still counts as success.
    EXPECT_TRUE(store.DeleteKey("a_"));
    EXPECT_TRUE(store.HasKey("a_c"));
  }
  SqlitePreferenceStore store(File());
  // The ten listed keys plus "abc" make 11 rows.
  EXPECT_EQ(store.Entries().size(), keys.size() + 1);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store.GetString(keys[i]), keys[(i + 1) % keys.size()]) << keys[i];
  }
  EXPECT_EQ(RawQuery("SELECT count(*) FROM prefs"), std::to_string(keys.size() + 1));
}

TEST_F(SqliteStore, AcknowledgedWritesSurviveKill9TheNextInstant) {
  int ack[2];
  ASSERT_EQ(pipe(ack), 0);
  // The fork comes before any store is open, since a SQLite connection must not be carried into a
  // child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ack[0]);
    SqlitePreferenceStore store(File());
    for (std::int32_t i = 0;; ++i) {
      // Both writes have to return true before the index goes into the pipe, so an index the
      // parent reads stands for two acknowledged writes.
      if (!store.SetString("item" + std::to_string(i), std::to_string(i)) ||
          !store.SetInt("last", i)) {
        // _exit runs no destructors or exit handlers, so the child never reaches the fixture's
        // teardown or the test report.
        _exit(2);
      }
      if (write(ack[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  // With its own write end closed, the parent's read returns 0 if the child dies early instead of
  // blocking forever.
  close(ack[1]);
  std::int32_t acknowledged = -1;
  // The child counts from 0, so after 150 reads acknowledged is 149.
  for (int n = 0; n < 150; ++n) {
    ASSERT_EQ(read(ack[0], &acknowledged, sizeof acknowledged),
              static_cast<ssize_t>(sizeof acknowledged));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ack[0]);
  // Tells the kill apart from the child ending by itself with 2 for a refused write or 3 for a
  // broken pipe.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  testing::LogCapture log;
  SqlitePreferenceStore store(File());
  EXPECT_TRUE(log.lines.empty());
  // The child may have written further before the signal arrived, so "last" can be above 149 but
  // not below it.
  EXPECT_GE(store.GetInt("last", -1), acknowledged);
  for (std::int32_t i = 0; i <= acknowledged; ++i) {
    ASSERT_EQ(store.GetString("item" + std::to_string(i)), std::to_string(i)) << "item " << i;
  }
}

TEST_F(SqliteStore, AnotherComponentSharesTheFileWithItsOwnTable) {
  SqlitePreferenceStore store(File());
  // The store stays open while this connection changes the schema. No busy timeout is set here, so
  // a write lock kept by the store between its own writes would make this fail.
  RawSql("CREATE TABLE rewards (name TEXT PRIMARY KEY, amount INTEGER);"
         "INSERT INTO rewards VALUES ('PayPal', 3);");
  EXPECT_TRUE(store.SetInt("coins", 5));
  RawSql("UPDATE rewards SET amount = 4 WHERE name = 'PayPal';");
  EXPECT_TRUE(store.SetInt("coins", 6));
  EXPECT_EQ(RawQuery("SELECT amount FROM rewards"), "4");
  EXPECT_EQ(RawQuery("SELECT value FROM prefs WHERE key = 'coins'"), "6");
}

struct DamageCase {
  const char* name;
  // Called while nothing exists at the path yet, so each case has to create what the store will
  // find there.
  std::function<void(const fs::path& file)> damage;
  bool keepsBytes;  // the moved-aside file must hold exactly what was there
};

class DamagedFile : public SqliteStore, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideWithOneLineAndAFreshStoreWorks) {
  GetParam().damage(File());
  // Read after the damage and before any store opens the file. A directory has no bytes to
  // compare, hence the empty string and keepsBytes being false for that case.
  const std::string before = fs::is_regular_file(File()) ? ReadFile(File()) : "";
  WriteFile(File().string() + "-wal", "stale journal");
  {
    testing::LogCapture log;
    SqlitePreferenceStore store(File());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("moved it aside"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(store.Persistent());
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(store.SetInt("fresh", 1));
  }
  // The file is kept under one name; a journal SQLite did not already discard goes with it.
  const auto aside = Aside();
  ASSERT_GE(aside.size(), 1u);
  for (size_t i = 1; i < aside.size(); ++i) {
    // rfind limited to position 0 is a prefix test: the first name followed by "-wal" passes, a
    // second unrelated name does not.
    EXPECT_EQ(aside[i].string().rfind(aside[0].string() + "-", 0), 0u) << aside[i];
  }
  const fs::path wal = File().string() + "-wal";
  // The fresh store may have a journal of its own under this name, so only the old content is
  // ruled out.
  if (fs::exists(wal)) {
    EXPECT_EQ(ReadFile(wal).find("stale journal"), std::string::npos);
  }
  if (GetParam().keepsBytes) {
    EXPECT_EQ(ReadFile(aside[0]), before);
  }

  testing::LogCapture log;
  SqlitePreferenceStore reopened(File());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFile,
    ::testing::Values(
        DamageCase{"GarbageBytes",
                   [](const fs::path& f) {
                     std::string bytes;
                     // The sequence starts 11, 48, 85 and, as 37 is odd, runs through all 256 byte
                     // values before repeating. It does not begin with SQLite's file header.
                     for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
                     std::ofstream(f, std::ios::binary) << bytes;
                   },
                   true},
        DamageCase{"TruncatedDatabase",
                   [](const fs::path& f) {
                     {
                       SqlitePreferenceStore store(f);
                       // 500 values of 200 bytes are 100,000 bytes, enough for many pages, so
                       // cutting the file in half removes pages that the database still refers to.
                       for (int i = 0; i < 500; ++i) {
                         store.SetString("key" + std::to_string(i), std::string(200, 'v'));
                       }
                       store.Save();
                     }
                     // Pages left in a journal could make up for the truncated ones. Removing a
                     // file that is already gone is not an error.
                     fs::remove(f.string() + "-wal");
                     fs::remove(f.string() + "-shm");
                     fs::resize_file(f, fs::file_size(f) / 2);
                   },
                   true},
        DamageCase{"DirectoryInItsPlace",
                   [](const fs::path& f) { fs::create_directory(f); }, false},
        DamageCase{"PrefsTableOfAnotherShape",
                   [](const fs::path& f) {
                     sqlite3* db = nullptr;
                     sqlite3_open(f.c_str(), &db);
                     // This is a valid database; only the columns of prefs differ from those the
                     // store uses.
                     sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr,
                                  nullptr);
                     sqlite3_close(db);
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, SecondDamageInTheSameSecondKeepsTheFirstMovedFile) {
  WriteFile(File(), std::string(4096, 'A'));
  { SqlitePreferenceStore store(File()); }
  // Aside() also lists moved journals, so one left by the first round could upset the count of two
  // below.
  fs::remove(File().string() + "-wal");
  fs::remove(File().string() + "-shm");
  WriteFile(File(), std::string(4096, 'B'));
  { SqlitePreferenceStore store(File()); }
  const auto aside = Aside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
  // Compared by content, since the test does not fix which of the two names belongs to which file.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'A'), std::string(4096, 'B')}));
}

TEST_F(SqliteStore, LockedFileIsNotMovedAsideAndTheRunGoesOnInMemory) {
  { SqlitePreferenceStore store(File()); store.SetInt("kept", 7); }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode shuts out
  // readers too, so the store cannot even load the file.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    testing::LogCapture log;
    // The holder keeps its lock for this whole scope, so a longer wait would only slow the test.
    SqlitePreferenceStore store(File(), /*busyTimeoutMs=*/50);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(store.Persistent());
    // False means the value is not on disk; the next line shows that the session can still read
    // it.
    EXPECT_FALSE(store.SetInt("session", 1));
    EXPECT_EQ(store.GetInt("session"), 1);
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  EXPECT_TRUE(Aside().empty());
  SqlitePreferenceStore store(File());
  EXPECT_EQ(store.GetInt("kept"), 7);
  EXPECT_FALSE(store.HasKey("session"));
}

TEST_F(SqliteStore, UncreatableFileLeavesAWorkingMemoryStore) {
  // A regular file where a directory is needed defeats creation for every user, while permission
  // bits would not stop root.
  WriteFile(dir.path / "not-a-dir", "x");
  testing::LogCapture log;
  SqlitePreferenceStore store(dir.path / "not-a-dir" / "prefs.db");
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(store.Persistent());
  EXPECT_FALSE(store.SetString("k", "v"));
  EXPECT_EQ(store.GetString("k"), "v");
  EXPECT_FALSE(store.Save());
}

TEST_F(SqliteStore, CreatesMissingDataDirectories) {
  // Neither "a" nor "b" exists yet, so two levels have to be created.
  const fs::path nested = dir.path / "a" / "b" / "prefs.db";
  { SqlitePreferenceStore store(nested); EXPECT_TRUE(store.SetInt("k", 1)); }
  SqlitePreferenceStore store(nested);
  EXPECT_EQ(store.GetInt("k"), 1);
}

}  // namespace
}  // namespace bs
