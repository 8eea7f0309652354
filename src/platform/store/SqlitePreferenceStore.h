#pragma once

#include <filesystem>
#include <string>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bs {

// The default store: table `prefs` of a SQLite database file in the data directory.
//
// Durability: WAL journal with synchronous=FULL and one transaction per write, so a write that has
// returned true is on disk and survives the process being killed (or the machine losing power) the
// next instant. Reads come from an in-memory copy loaded at open; only this store writes `prefs`.
//
// The same file holds other components' tables: they open Path() with their own connection
// (WAL lets them read while this store writes; both wait up to kBusyTimeoutMs for a write lock).
//
// A file that cannot be opened or is corrupt (not a database, failed integrity check, a `prefs`
// table of another shape, a directory in its place) is renamed to "<file>.corrupt-<UTC time>"
// (with its -wal and -shm files) and a fresh database is started, with one diagnostic line. A
// failure that says nothing about the file (locked by another process, disk full, I/O error) never
// moves it: then, as when no file can be created at all, the store keeps values in memory for this
// run, says so in one line, and its writes return false.
//
// A float NaN is stored as NULL (SQLite has no NaN) and reads back as NaN.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.db";
  static constexpr int kBusyTimeoutMs = 5000;

  // Opens (or creates) the database file; missing parent directories are created.
  explicit SqlitePreferenceStore(std::filesystem::path file, int busyTimeoutMs = kBusyTimeoutMs);
  // The database in a data directory: DIR/prefs.db.
  static std::filesystem::path PathIn(const std::filesystem::path& dataDir);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // False when the store fell back to memory only.
  bool Persistent() const { return db_ != nullptr; }

  bool Set(std::string_view key, PrefValue value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  bool Save() override;
  std::vector<PrefEntry> Entries() const override { return cache_.Entries(); }

 protected:
  const PrefValue* Lookup(std::string_view key) const override;

 private:
  enum class OpenResult { Opened, Unusable, Failed };
  // Opens path_ and loads it into the cache; on failure closes everything and gives the reason.
  OpenResult TryOpen(std::string& error);
  void Close();
  bool MoveAside(std::string& movedTo, std::string& error);
  // Runs one prepared statement to completion and resets it; logs and returns false on failure.
  bool Run(sqlite3_stmt* statement, std::string_view what);

  std::filesystem::path path_;
  int busyTimeoutMs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  MemoryPreferenceStore cache_;
};

}  // namespace bs
