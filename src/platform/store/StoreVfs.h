#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace bs {

// What the game's database connections cost the disk, counted in the process (no strace needed):
// the benchmarks divide these by the swipes they made.
struct StoreStats {
  std::uint64_t syncs = 0;    // fsync / fdatasync calls SQLite asked for
  std::uint64_t writes = 0;   // write calls to any file of the database (pages, WAL frames)
  std::uint64_t commits = 0;  // transactions committed by the game's connections
  std::uint64_t skipped = 0;  // preference writes left out because the value did not change
};

// The file layer every connection of the game opens its database through: a thin layer over
// SQLite's own (the default one, or the one named) that counts syncs and writes.
class StoreVfs {
 public:
  // Registers (once per base) the counting layer over `base` ("" = SQLite's default at the time
  // of the first call) and gives its name for sqlite3_open_v2; nullptr when `base` does not exist.
  static const char* Name(const std::string& base = {});
  // Counts the connection's commits from now on.
  static void CountCommits(sqlite3* db);
  static void CountSkippedWrite();

  static StoreStats Stats();
};

}  // namespace bs
