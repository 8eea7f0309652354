#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

struct sqlite3;

namespace bs {

// When a connection folds the write-ahead log back into the database file while the game plays.
//
// A checkpoint syncs the disk twice, and the first write after it once more (the log's new
// header); on the main thread each sync is a stall. So during play the log may grow to a quarter
// of the free space of the disk that holds it, within [kMinPages, kMaxPages] (256 KiB to 2 MiB
// of 4 KiB pages): on a normal disk swiping never checkpoints, while a nearly full one keeps its
// log as small as ever. The free space is looked at when the policy is installed and again each
// time the log has grown by kMinPages pages, never at every commit. The whole log is folded back
// by SqlitePreferenceStore::Save, which the game calls when idle (IdleCheckpoint), when it goes
// to the background, and by the last connection's close at exit.
class WalCheckpoints {
 public:
  static constexpr int kMinPages = 64;
  static constexpr int kMaxPages = 512;
  // Free bytes on the disk of the log, or nothing when they cannot be known.
  using FreeSpace = std::function<std::optional<std::uint64_t>()>;

  // Pages the log may hold before a checkpoint, with `freeBytes` free on its disk; unknown free
  // space keeps the log at its smallest.
  static int PagesFor(std::optional<std::uint64_t> freeBytes, int pageSize);
  // Free bytes an unprivileged writer may still use on the file system of `path`.
  static std::optional<std::uint64_t> FreeBytesAt(const std::filesystem::path& path);

  WalCheckpoints() = default;
  WalCheckpoints(const WalCheckpoints&) = delete;
  WalCheckpoints& operator=(const WalCheckpoints&) = delete;

  // Takes over the automatic checkpoints of `db` (in place of wal_autocheckpoint), reading the
  // free space through `freeSpace` (empty: FreeBytesAt the database file). The connection must
  // be closed before this object goes.
  void Install(sqlite3* db, FreeSpace freeSpace = {});
  // The log's size, in pages, at which the next commit checkpoints.
  int Pages() const { return pages_; }

 private:
  static int AfterCommit(void* self, sqlite3* db, const char* schema, int logPages);
  void Measure();

  FreeSpace freeSpace_;
  int pageSize_ = 4096;
  int pages_ = kMinPages;
  int lastLogPages_ = 0;
};

}  // namespace bs
