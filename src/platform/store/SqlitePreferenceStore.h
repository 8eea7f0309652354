#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreVfs.h"
#include "platform/store/WalCheckpoints.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bs {

// The default store: table `prefs` of a SQLite database file in the data directory.
//
// Durability: WAL journal with synchronous=NORMAL and one transaction per write, so a write that
// has returned true is in the journal and survives the process being killed the next instant;
// only losing power can lose the last commits (the journal is synced at every checkpoint). A
// write of the value a key already holds is left out. The journal is bounded: a checkpoint once
// it holds a quarter of the disk's free space, between 64 and 512 pages (WalCheckpoints), and
// truncated to kJournalLimitBytes after it; Save folds it back whole. So a normal disk is not
// synced while the player swipes, and a nearly full one still takes the game's writes. Reads come
// from an in-memory copy loaded at open; only this store writes `prefs`.
//
// The same file holds other components' tables: they open Path() with their own connection
// (WAL lets them read while this store writes; both wait up to kBusyTimeoutMs for a write lock).
//
// The file and its journals are made 0600 and are never followed through a symbolic link (a link
// in their place is refused: the run keeps preferences in memory).
//
// At open:
// - A damaged file (failed integrity check) is repaired: every row that can still be read, of
//   every table, is copied to a fresh file, which takes its place; the damaged file is kept as
//   "<file>.corrupt-<UTC time>" and Health().lost says what could not be kept.
// - A file that cannot be our database at all (not a database, a `prefs` table of another shape,
//   a directory in its place) is moved aside the same way and a fresh database is started.
// - A file that can be read but not written (read-only file, directory or disk) is never moved:
//   its values are loaded and played with, and nothing is saved this run (Health().problem is
//   ReadOnly).
// - A failure that says nothing about the file (locked by another process, I/O error) never
//   moves it: the store keeps values in memory for this run.
// Each case says so in one diagnostic line.
//
// A write that fails (a full disk, an I/O error) keeps the value in memory and returns false;
// the key stays pending, and the next write that succeeds takes every pending key with it, so
// when saving works again the file catches up. Each kind of failure is logged once, and its count
// when saving works again (or when the store closes).
//
// A float NaN is stored as NULL (SQLite has no NaN) and reads back as NaN.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.db";
  static constexpr int kBusyTimeoutMs = 5000;
  static constexpr int kJournalLimitBytes = 256 * 1024;

  struct Options {
    int busyTimeoutMs = kBusyTimeoutMs;
    // The SQLite file layer to go through (counted by StoreVfs); "" for the default one.
    std::string vfs;
    // While writes fail, how often one is tried again (the ones between are only kept pending).
    std::chrono::milliseconds retryInterval{1000};
    // The free space of the disk that holds the journal (empty: asked of the file system).
    WalCheckpoints::FreeSpace freeSpace;
  };

  // Opens (or creates) the database file; missing parent directories are created (0700).
  explicit SqlitePreferenceStore(std::filesystem::path file, int busyTimeoutMs = kBusyTimeoutMs);
  SqlitePreferenceStore(std::filesystem::path file, Options options);
  // The database in a data directory: DIR/prefs.db.
  static std::filesystem::path PathIn(const std::filesystem::path& dataDir);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The SQLite file layer the store goes through ("" for the default one): other connections to
  // Path() go through it too.
  const std::string& FileLayer() const { return options_.vfs; }
  // False when the store keeps values in memory only (read-only or no usable file).
  bool Persistent() const { return db_ != nullptr; }

  bool Set(std::string_view key, PrefValue value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  // Folds the journal back into the file and truncates it (when no reader holds it), then starts
  // the next one (the first write to a journal syncs its header: better now than at the next
  // swipe). The game calls it when idle or going to the background.
  bool Save() override;
  std::vector<PrefEntry> Entries() const override { return cache_.Entries(); }
  SaveHealth Health() const override;
  void BeginBatch() override;
  bool EndBatch() override;

  // Keys whose value in memory is not on disk (their last write failed).
  std::vector<std::string> PendingKeys() const;
  // Syncs, writes and commits of the game's database connections so far (process-wide).
  static StoreStats Stats();
  // The journal's size, in pages, at which a write checkpoints.
  int CheckpointPages() const { return checkpoints_.Pages(); }

 protected:
  const PrefValue* Lookup(std::string_view key) const override;

 private:
  enum class OpenResult { Opened, Damaged, Unusable, ReadOnly, Failed };
  void Open();
  // Opens path_ and loads it into the cache; on failure closes everything and gives the reason.
  OpenResult TryOpen(std::string& error);
  // Loads what can be read of a file that cannot be written; false when nothing can be read.
  bool LoadReadOnly(std::string& error);
  // Replaces the damaged file by a copy of what can be read of it.
  bool Repair(std::string& report);
  void Close();
  bool MoveAside(std::string& movedTo, std::string& error);
  // Writes every pending key (one transaction when there are several); false on failure.
  bool Flush();
  bool RunStatement(sqlite3_stmt* statement);
  bool WriteKey(const std::string& key);
  void Failed(int rc, const char* message);
  void Succeeded();
  // Writes the journal's first page, with nothing changed.
  void StartJournal();

  std::filesystem::path path_;
  Options options_;
  WalCheckpoints checkpoints_;  // outlives db_: Close() runs in the destructor
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  MemoryPreferenceStore cache_;

  std::set<std::string, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
  int batchDepth_ = 0;
  bool batchFailed_ = false;
  SaveHealth health_;
  // Failed writes per kind since saving last worked; the first of each kind is logged.
  std::map<SaveProblem, long> failures_;
  std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace bs
