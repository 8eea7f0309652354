#include "platform/store/StoreSalvage.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <utility>

namespace bs {
namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) s = nullptr;
  }
  ~Statement() { sqlite3_finalize(s); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

std::string Text(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : "";
}

// A file name as a URI for sqlite3_open_v2 / ATTACH, so a name with '?' or '#' stays a name.
std::string FileUri(const fs::path& file, const char* query) {
  std::string uri = "file:";
  for (const unsigned char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + query;
}

std::int64_t SaturatedAdd(std::int64_t a, std::int64_t b) {
  return a > kMax - b ? kMax : a + b;
}

}  // namespace

std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

long WalkRowids(sqlite3* db, const std::string& schema, const std::string& table,
                const std::function<void(std::int64_t)>& row) {
  Statement next(db, "SELECT rowid FROM " + QuoteIdentifier(schema) + "." +
                         QuoteIdentifier(table) + " WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
  if (!next.s) return -1;
  // The first rowid after `after`: true with it in `found` (or with nothing past the end), false
  // when the page it lives on cannot be read.
  auto seek = [&](std::int64_t after, std::optional<std::int64_t>& found) {
    sqlite3_reset(next.s);
    sqlite3_bind_int64(next.s, 1, after);
    const int rc = sqlite3_step(next.s);
    found.reset();
    if (rc == SQLITE_ROW) found = sqlite3_column_int64(next.s, 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
  };

  long skipped = 0;
  std::int64_t after = kMin;
  std::optional<std::int64_t> found;
  while (after != kMax) {
    if (seek(after, found)) {
      if (!found) break;
      row(*found);
      after = *found;
      continue;
    }
    // Rows past `after` sit on a page that cannot be read. Find how far it reaches: widen the
    // jump until a seek works again, then narrow it to the first start point that works.
    ++skipped;
    std::int64_t bad = after;
    std::int64_t good = kMax;
    for (std::int64_t step = 1;; step *= 2) {
      const std::int64_t probe = SaturatedAdd(after, step);
      if (seek(probe, found)) {
        good = probe;
        break;
      }
      bad = probe;
      if (probe == kMax || step > kMax / 2) break;
    }
    if (bad == good) break;
    // The distance between the two can exceed what a signed 64-bit number holds (a rowid near
    // the bottom of the range and the top of it), so it is taken unsigned.
    const auto gap = [&] {
      return static_cast<std::uint64_t>(good) - static_cast<std::uint64_t>(bad);
    };
    while (gap() > 1) {
      const auto mid = static_cast<std::int64_t>(static_cast<std::uint64_t>(bad) + gap() / 2);
      (seek(mid, found) ? good : bad) = mid;
    }
    // The row at `good` itself may be readable though its neighbour's page is not.
    row(good);
    after = good;
  }
  return skipped;
}

SalvageResult SalvageDatabase(const fs::path& damaged, const fs::path& fresh, const char* vfs) {
  SalvageResult result;
  sqlite3* db = nullptr;
  const std::string freshUri = FileUri(fresh, "?mode=rwc");
  if (sqlite3_open_v2(freshUri.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                          SQLITE_OPEN_NOFOLLOW,
                      vfs) != SQLITE_OK) {
    result.error = db ? sqlite3_errmsg(db) : "cannot create the file";
    sqlite3_close(db);
    return result;
  }
  auto fail = [&](const std::string& what) {
    result.error = what + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    std::error_code ec;
    fs::remove(fresh, ec);
    return result;
  };
  // The copy is written once and checked before it replaces anything: no journal needed.
  sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
  {
    Statement attach(db, "ATTACH ?1 AS damaged");
    const std::string damagedUri = FileUri(damaged, "?mode=ro");
    if (!attach.s) return fail("attach");
    sqlite3_bind_text(attach.s, 1, damagedUri.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(attach.s) != SQLITE_DONE) return fail("attach");
  }

  struct Entry {
    std::string type, name, sql;
  };
  std::vector<Entry> schema;
  {
    Statement read(db,
                   "SELECT type, name, sql FROM damaged.sqlite_schema WHERE sql IS NOT NULL "
                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!read.s) return fail("read the schema");
    int rc;
    while ((rc = sqlite3_step(read.s)) == SQLITE_ROW) {
      schema.push_back({Text(read.s, 0), Text(read.s, 1), Text(read.s, 2)});
    }
    if (rc != SQLITE_DONE) return fail("read the schema");
  }

  // Row by row without one enclosing transaction: an error reading the damaged file may end a
  // transaction, and with it the rows copied so far.
  for (const Entry& e : schema) {
    if (e.type != "table") continue;
    if (sqlite3_exec(db, e.sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      result.damagedTables.push_back(e.name);
      continue;
    }
    const std::string name = QuoteIdentifier(e.name);
    Statement copy(db, "INSERT INTO main." + name + " SELECT * FROM damaged." + name +
                           " WHERE rowid = ?1");
    long failed = 0;
    long kept = 0;
    long skipped = -1;
    if (copy.s) {
      skipped = WalkRowids(db, "damaged", e.name, [&](std::int64_t rowid) {
        sqlite3_reset(copy.s);
        sqlite3_bind_int64(copy.s, 1, rowid);
        const int rc = sqlite3_step(copy.s);
        if (rc != SQLITE_DONE) {
          ++failed;
        } else if (sqlite3_changes(db) == 1) {
          ++kept;
        }
      });
    }
    if (skipped < 0) {
      // No rowid to walk by (or none readable): take the rows in order until the first failure.
      Statement all(db, "INSERT INTO main." + name + " SELECT * FROM damaged." + name);
      const bool whole = all.s && sqlite3_step(all.s) == SQLITE_DONE;
      kept += whole ? sqlite3_changes(db) : 0;
      skipped = whole ? 0 : 1;
    }
    result.keptRows += kept;
    result.failedRows += failed;
    result.skippedRanges += skipped;
    if (failed > 0 || skipped > 0) result.damagedTables.push_back(e.name);
  }
  // Indexes (and anything else) from the rows as they came over; a unique index that the rescued
  // rows break cannot be made, which costs its speed but none of the rows.
  for (const Entry& e : schema) {
    if (e.type != "table") sqlite3_exec(db, e.sql.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_exec(db, "DETACH damaged", nullptr, nullptr, nullptr);

  {
    Statement check(db, "PRAGMA quick_check");
    if (!check.s || sqlite3_step(check.s) != SQLITE_ROW || Text(check.s, 0) != "ok") {
      return fail("check the copy");
    }
  }
  if (sqlite3_close(db) != SQLITE_OK) {
    result.error = "close the copy";
    return result;
  }
  result.made = true;
  return result;
}

}  // namespace bs
