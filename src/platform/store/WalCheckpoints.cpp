#include "platform/store/WalCheckpoints.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <string>

namespace bs {

int WalCheckpoints::PagesFor(std::optional<std::uint64_t> freeBytes, int pageSize) {
  if (!freeBytes || pageSize <= 0) return kMinPages;
  const std::uint64_t pages = *freeBytes / 4 / static_cast<std::uint64_t>(pageSize);
  return static_cast<int>(std::clamp<std::uint64_t>(pages, kMinPages, kMaxPages));
}

std::optional<std::uint64_t> WalCheckpoints::FreeBytesAt(const std::filesystem::path& path) {
  struct statvfs fs {};
  if (::statvfs(path.c_str(), &fs) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

void WalCheckpoints::Install(sqlite3* db, FreeSpace freeSpace) {
  if (!freeSpace) {
    const char* file = sqlite3_db_filename(db, "main");
    std::filesystem::path where = file && *file ? std::filesystem::path(file) : ".";
    freeSpace = [where] { return FreeBytesAt(where); };
  }
  freeSpace_ = std::move(freeSpace);
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &query, nullptr) == SQLITE_OK &&
      sqlite3_step(query) == SQLITE_ROW) {
    pageSize_ = sqlite3_column_int(query, 0);
  }
  sqlite3_finalize(query);
  lastLogPages_ = 0;
  Measure();
  sqlite3_wal_hook(db, AfterCommit, this);
}

void WalCheckpoints::Measure() { pages_ = PagesFor(freeSpace_(), pageSize_); }

int WalCheckpoints::AfterCommit(void* self, sqlite3* db, const char* schema, int logPages) {
  auto& policy = *static_cast<WalCheckpoints*>(self);
  // Once per kMinPages pages of growth: the disk may have filled up meanwhile.
  if (logPages / kMinPages > policy.lastLogPages_ / kMinPages) policy.Measure();
  policy.lastLogPages_ = logPages;
  // As SQLite's own automatic checkpoint: passive, it waits for nobody; a reader in the way
  // only postpones it to a later commit.
  if (logPages >= policy.pages_) {
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  return SQLITE_OK;
}

}  // namespace bs
