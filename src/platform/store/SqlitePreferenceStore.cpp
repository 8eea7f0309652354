#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace bs {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    "  value"
    ");";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// Failures that mean the file itself cannot serve as our database; anything else (locks, a full
// disk, I/O errors) may pass and must not cost the player their file.
bool SaysFileUnusable(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
      return true;
    default:
      return false;
  }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The stored row as a value, or nothing when the row does not hold what its type says.
std::optional<PrefValue> RowValue(sqlite3_stmt* statement) {
  const std::string type = ColumnText(statement, 1);
  const int storage = sqlite3_column_type(statement, 2);
  if (type == "int" && storage == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return PrefValue(static_cast<std::int32_t>(v));
  }
  if (type == "float") {
    if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
      return PrefValue(static_cast<float>(sqlite3_column_double(statement, 2)));
    }
  }
  if (type == "string" && storage == SQLITE_TEXT) return PrefValue(ColumnText(statement, 2));
  return std::nullopt;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
  return text;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, int busyTimeoutMs)
    : path_(std::move(file)), busyTimeoutMs_(busyTimeoutMs) {
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);

  std::string error;
  const OpenResult first = TryOpen(error);
  if (first == OpenResult::Opened) return;

  const std::string where = path_.string();
  if (first == OpenResult::Unusable && fs::exists(fs::symlink_status(path_, ec))) {
    std::string movedTo;
    std::string moveError;
    if (!MoveAside(movedTo, moveError)) {
      Log::Error(FormatIndexed(
          "Preference store {0} is unusable ({1}) and cannot be moved aside ({2}); keeping "
          "preferences in memory for this run",
          {where, error, moveError}));
      return;
    }
    std::string freshError;
    if (TryOpen(freshError) == OpenResult::Opened) {
      Log::Warning(FormatIndexed(
          "Preference store {0} is unusable ({1}); moved it aside to {2} and started a fresh one",
          {where, error, movedTo}));
    } else {
      Log::Error(FormatIndexed(
          "Preference store {0} is unusable ({1}); moved it aside to {2}, but a fresh one cannot "
          "be created ({3}); keeping preferences in memory for this run",
          {where, error, movedTo, freshError}));
    }
    return;
  }
  Log::Error(FormatIndexed(
      "Preference store {0} cannot be opened ({1}); keeping preferences in memory for this run",
      {where, error}));
}

fs::path SqlitePreferenceStore::PathIn(const fs::path& dataDir) { return dataDir / kFileName; }

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(std::string& error) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  auto fail = [&](int code) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Close();
    cache_.DeleteAll();
    return SaysFileUnusable(code) ? OpenResult::Unusable : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs_);

  if ((rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

  // Corruption in pages nobody reads at start-up would otherwise surface only mid-game.
  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) {
    return fail(rc);
  }
  rc = sqlite3_step(check);
  const std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (verdict != "ok") {
    Close();
    error = "integrity check failed: " + verdict;
    return OpenResult::Unusable;
  }

  for (auto [sql, statement] : {std::pair{kUpsert, &upsert_}, std::pair{kDelete, &delete_},
                                std::pair{kDeleteAll, &deleteAll_}}) {
    if ((rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) !=
        SQLITE_OK) {
      return fail(rc);
    }
  }

  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr)) != SQLITE_OK) {
    return fail(rc);
  }
  int unreadable = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    if (auto value = RowValue(select)) {
      cache_.Set(ColumnText(select, 0), std::move(*value));
    } else {
      ++unreadable;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail(rc);
  if (unreadable > 0) {
    Log::Warning(FormatIndexed("Preference store {0}: ignored {1} row(s) whose value does not match "
                               "their type",
                               {path_.string(), std::to_string(unreadable)}));
  }
  return OpenResult::Opened;
}

void SqlitePreferenceStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqlitePreferenceStore::MoveAside(std::string& movedTo, std::string& error) {
  const std::string base = path_.string() + ".corrupt-" + UtcStamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
    target = base + "-" + std::to_string(n);
  }
  fs::rename(path_, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // Stale journal files next to a fresh database would be read as part of it.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = path_.string() + suffix;
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, target + suffix, ec);
    if (ec) fs::remove(side, ec);
  }
  movedTo = target;
  return true;
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view what) {
  const int rc = sqlite3_step(statement);
  std::string error;
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  Log::Error(FormatIndexed("Preference store {0} failed to {1}: {2}",
                           {path_.string(), what, error}));
  return false;
}

bool SqlitePreferenceStore::Set(std::string_view key, PrefValue value) {
  bool stored = false;
  if (db_) {
    const PrefType type = TypeOf(value);
    const std::string_view typeName = PrefTypeName(type);
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(upsert_, 2, typeName.data(), typeName.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      if (std::isnan(*f)) {
        sqlite3_bind_null(upsert_, 3);
      } else {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
      }
    } else {
      const auto& s = std::get<std::string>(value);
      sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    stored = Run(upsert_, "write \"" + std::string(key) + "\"");
  }
  cache_.Set(key, std::move(value));
  return stored;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
  bool stored = false;
  if (db_) {
    sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    stored = Run(delete_, "delete \"" + std::string(key) + "\"");
  }
  cache_.DeleteKey(key);
  return stored;
}

bool SqlitePreferenceStore::DeleteAll() {
  const bool stored = db_ && Run(deleteAll_, "delete all keys");
  cache_.DeleteAll();
  return stored;
}

bool SqlitePreferenceStore::Save() {
  if (!db_) return false;
  // Writes are committed already; a checkpoint only folds the journal back into the file, and a
  // busy reader elsewhere merely postpones it.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return true;
}

const PrefValue* SqlitePreferenceStore::Lookup(std::string_view key) const {
  return cache_.Lookup(key);
}

}  // namespace bs
