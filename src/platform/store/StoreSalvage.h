#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace bs {

// What a copy of a damaged database kept.
struct SalvageResult {
  bool made = false;  // the new file exists and holds every row that could be read
  std::string error;  // why not
  long keptRows = 0;
  long failedRows = 0;  // rows read but refused by the new table (a damaged value)
  long skippedRanges = 0;  // runs of rows on pages that could not be read
  // Tables where something could not be kept, in schema order.
  std::vector<std::string> damagedTables;
};

// Rescues a damaged SQLite database: every table is made again in a new file `fresh` (which must
// not exist yet) from its own schema text, and filled row by row from the damaged file in rowid
// order. A row that cannot be read is skipped; where a whole page cannot be read the copy finds
// the next readable row and goes on from there. Indexes, views and triggers are made afterwards
// from the rows that came over, so a damaged index costs nothing. Nothing is written to `damaged`.
//
// `vfs` is the SQLite file layer to open both files through (nullptr for the default).
SalvageResult SalvageDatabase(const std::filesystem::path& damaged,
                              const std::filesystem::path& fresh, const char* vfs);

// Walks the rowids of `schema`.`table` of an open connection in order, as above: `row` gets each
// rowid that could be read. Gives the number of runs of unreadable rows skipped, or -1 when the
// table has no rowid or cannot be read at all.
long WalkRowids(sqlite3* db, const std::string& schema, const std::string& table,
                const std::function<void(std::int64_t rowid)>& row);

// "name" quoted as an SQL identifier.
std::string QuoteIdentifier(const std::string& name);

}  // namespace bs
