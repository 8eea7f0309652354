#include "platform/reward/RewardLedger.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/StoreVfs.h"

namespace bs {
namespace {

constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "PRAGMA journal_size_limit=262144;"
    "CREATE TABLE IF NOT EXISTS reward_balances ("
    "  currency TEXT PRIMARY KEY NOT NULL,"
    "  amount TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reward_moves ("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  currency TEXT NOT NULL,"
    "  kind TEXT NOT NULL,"
    "  delta TEXT NOT NULL,"
    "  balance TEXT NOT NULL,"
    "  note TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reward_reviews ("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind IN ('item', 'whole')),"
    "  email TEXT NOT NULL,"
    "  account TEXT NOT NULL,"
    "  currency TEXT NOT NULL,"
    "  item TEXT NOT NULL,"
    "  amount TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reward_event_days ("
    "  event TEXT NOT NULL,"
    "  day TEXT NOT NULL,"
    "  requests INTEGER NOT NULL,"
    "  offers INTEGER NOT NULL,"
    "  PRIMARY KEY (event, day));"
    "CREATE TABLE IF NOT EXISTS reward_ints ("
    "  tag TEXT PRIMARY KEY NOT NULL,"
    "  value INTEGER NOT NULL);";

constexpr const char* kUpsertBalance =
    "INSERT INTO reward_balances (currency, amount) VALUES (?1, ?2) "
    "ON CONFLICT (currency) DO UPDATE SET amount = excluded.amount";
constexpr const char* kInsertMove =
    "INSERT INTO reward_moves (time, currency, kind, delta, balance, note) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr const char* kInsertReview =
    "INSERT INTO reward_reviews (time, kind, email, account, currency, item, amount) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr const char* kSelectEventDay =
    "SELECT requests, offers FROM reward_event_days WHERE event = ?1 AND day = ?2";
constexpr const char* kUpsertEventDay =
    "INSERT INTO reward_event_days (event, day, requests, offers) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (event, day) DO UPDATE SET requests = excluded.requests, "
    "offers = excluded.offers";
constexpr const char* kSelectInt = "SELECT value FROM reward_ints WHERE tag = ?1";
constexpr const char* kUpsertInt =
    "INSERT INTO reward_ints (tag, value) VALUES (?1, ?2) "
    "ON CONFLICT (tag) DO UPDATE SET value = excluded.value";

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Resets a statement when the scope ends, so a read that returns early leaves it reusable.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

RewardLedger::RewardLedger(const std::filesystem::path& file, int busyTimeoutMs)
    : busyTimeoutMs_(busyTimeoutMs) {
  std::string error;
  const bool inMemory = file.empty() || file == kInMemory;
  if (!inMemory) {
    std::string dirError;
    if (file.has_parent_path()) DataDirectory::Create(file.parent_path(), dirError);
    if (DataDirectory::IsSymlink(file)) {
      error = "it is a symbolic link, which is not followed";
    } else if (OpenAt(file.string(), error)) {
      if (sqlite3_db_readonly(db_, "main") != 1) {
        persistent_ = true;
        StoreVfs::CountCommits(db_);
        // The journal is the preference store's too: the same checkpoints.
        checkpoints_.Install(db_);
        return;
      }
      Close();
      error = "it is read-only";
    }
    if (CopyIntoMemory(file, error)) {
      Log::Warning(FormatIndexed("Reward wallets cannot be saved to {0} ({1}); they are played "
                                 "from a copy in memory for this run",
                                 {file.string(), error}));
      return;
    }
    Log::Error(FormatIndexed(
        "Reward wallets cannot use the database {0} ({1}); they live in memory for this run",
        {file.string(), error}));
  }
  if (!OpenAt(kInMemory, error))
    Log::Error("Reward wallets have no database at all (" + error + "); nothing will be stored");
}

RewardLedger::~RewardLedger() { Close(); }

bool RewardLedger::CopyIntoMemory(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || DataDirectory::IsSymlink(file)) return false;
  std::string uri = "file:";
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  // With the journal when SQLite may share it, else the main file as it stands.
  std::string copyErrors;
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3* source = nullptr;
    const std::string name = uri + query;
    std::string copyError;
    const bool copied = sqlite3_open_v2(name.c_str(), &source,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI |
                                            SQLITE_OPEN_NOFOLLOW,
                                        nullptr) == SQLITE_OK &&
                        OpenAt(kInMemory, copyError, source);
    sqlite3_close(source);
    if (copied) return true;
    copyErrors += (copyErrors.empty() ? "" : "; ") + copyError;
  }
  error += "; no copy either: " + copyErrors;
  return false;
}

bool RewardLedger::OpenAt(const std::string& where, std::string& error, sqlite3* copyFrom) {
  int rc = sqlite3_open_v2(where.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           where == kInMemory ? nullptr : StoreVfs::Name());
  if (rc == SQLITE_OK && copyFrom) {
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", copyFrom, "main");
    rc = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
  }
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    upsertBalance_ = Prepare(kUpsertBalance);
    insertMove_ = Prepare(kInsertMove);
    insertReview_ = Prepare(kInsertReview);
    selectEventDay_ = Prepare(kSelectEventDay);
    upsertEventDay_ = Prepare(kUpsertEventDay);
    selectInt_ = Prepare(kSelectInt);
    upsertInt_ = Prepare(kUpsertInt);
    if (upsertBalance_ && insertMove_ && insertReview_ && selectEventDay_ && upsertEventDay_ &&
        selectInt_ && upsertInt_) {
      return true;
    }
  }
  error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Close();
  return false;
}

void RewardLedger::Close() {
  for (sqlite3_stmt** s : {&upsertBalance_, &insertMove_, &insertReview_, &selectEventDay_,
                           &upsertEventDay_, &selectInt_, &upsertInt_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

sqlite3_stmt* RewardLedger::Prepare(const char* sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
  return statement;
}

bool RewardLedger::Exec(const char* sql) {
  return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RewardLedger::Step(sqlite3_stmt* statement, std::string_view what) {
  ResetOnExit reset{statement};
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  Log::Error(FormatIndexed("Reward wallets: {0} failed ({1})", {what, sqlite3_errmsg(db_)}));
  return false;
}

template <typename Body>
bool RewardLedger::InTransaction(std::string_view what, Body body) {
  if (!db_) return false;
  if (!Exec("BEGIN IMMEDIATE")) {
    Log::Error(
        FormatIndexed("Reward wallets: {0} cannot start ({1})", {what, sqlite3_errmsg(db_)}));
    return false;
  }
  if (body() && Exec("COMMIT")) return true;
  Exec("ROLLBACK");
  return false;
}

std::map<std::string, std::string> RewardLedger::Balances() const {
  std::map<std::string, std::string> balances;
  if (!db_) return balances;
  sqlite3_stmt* select = Prepare("SELECT currency, amount FROM reward_balances");
  if (!select) return balances;
  while (sqlite3_step(select) == SQLITE_ROW)
    balances[ColumnText(select, 0)] = ColumnText(select, 1);
  sqlite3_finalize(select);
  return balances;
}

bool RewardLedger::Move(std::string_view currency, std::string_view delta, std::string_view balance,
                        std::string_view kind, std::string_view note, std::int64_t time) {
  return InTransaction("storing a balance", [&] {
    BindText(upsertBalance_, 1, currency);
    BindText(upsertBalance_, 2, balance);
    if (!Step(upsertBalance_, "storing a balance")) return false;
    sqlite3_bind_int64(insertMove_, 1, time);
    BindText(insertMove_, 2, currency);
    BindText(insertMove_, 3, kind);
    BindText(insertMove_, 4, delta);
    BindText(insertMove_, 5, balance);
    BindText(insertMove_, 6, note);
    return Step(insertMove_, "recording a movement");
  });
}

std::optional<std::int64_t> RewardLedger::AddReview(const RewardReview& review,
                                                    std::string_view balance) {
  std::int64_t id = 0;
  const bool stored = InTransaction("storing a review", [&] {
    BindText(upsertBalance_, 1, review.currency);
    BindText(upsertBalance_, 2, balance);
    if (!Step(upsertBalance_, "storing a balance")) return false;
    sqlite3_bind_int64(insertReview_, 1, review.time);
    BindText(insertReview_, 2, review.kind);
    BindText(insertReview_, 3, review.email);
    BindText(insertReview_, 4, review.account);
    BindText(insertReview_, 5, review.currency);
    BindText(insertReview_, 6, review.item);
    BindText(insertReview_, 7, review.amount);
    if (!Step(insertReview_, "storing a review")) return false;
    id = sqlite3_last_insert_rowid(db_);
    return true;
  });
  if (!stored) return std::nullopt;
  return id;
}

std::vector<RewardReview> RewardLedger::Reviews() const {
  std::vector<RewardReview> reviews;
  if (!db_) return reviews;
  sqlite3_stmt* select = Prepare(
      "SELECT id, time, kind, email, account, currency, item, amount FROM reward_reviews "
      "ORDER BY id");
  if (!select) return reviews;
  while (sqlite3_step(select) == SQLITE_ROW) {
    reviews.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1),
                       ColumnText(select, 2), ColumnText(select, 3), ColumnText(select, 4),
                       ColumnText(select, 5), ColumnText(select, 6), ColumnText(select, 7)});
  }
  sqlite3_finalize(select);
  return reviews;
}

int RewardLedger::CountMoves(std::string_view kind) const {
  if (!db_) return 0;
  sqlite3_stmt* select = Prepare("SELECT COUNT(*) FROM reward_moves WHERE kind = ?1");
  if (!select) return 0;
  BindText(select, 1, kind);
  const int count = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
  sqlite3_finalize(select);
  return count;
}

RewardEventDay RewardLedger::EventDay(std::string_view event, std::string_view day) const {
  RewardEventDay counts;
  if (!db_) return counts;
  ResetOnExit reset{selectEventDay_};
  BindText(selectEventDay_, 1, event);
  BindText(selectEventDay_, 2, day);
  if (sqlite3_step(selectEventDay_) == SQLITE_ROW) {
    counts.requests = sqlite3_column_int(selectEventDay_, 0);
    counts.collected = sqlite3_column_int(selectEventDay_, 1);
  }
  return counts;
}

bool RewardLedger::SetEventDay(std::string_view event, std::string_view day,
                               const RewardEventDay& counts) {
  return InTransaction("storing event counts", [&] {
    BindText(upsertEventDay_, 1, event);
    BindText(upsertEventDay_, 2, day);
    sqlite3_bind_int(upsertEventDay_, 3, counts.requests);
    sqlite3_bind_int(upsertEventDay_, 4, counts.collected);
    return Step(upsertEventDay_, "storing event counts");
  });
}

std::optional<std::int64_t> RewardLedger::StoredInt(std::string_view tag) const {
  if (!db_) return std::nullopt;
  ResetOnExit reset{selectInt_};
  BindText(selectInt_, 1, tag);
  if (sqlite3_step(selectInt_) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(selectInt_, 0);
}

bool RewardLedger::SetStoredInt(std::string_view tag, std::int64_t value) {
  return InTransaction("storing an integer", [&] {
    BindText(upsertInt_, 1, tag);
    sqlite3_bind_int64(upsertInt_, 2, value);
    return Step(upsertInt_, "storing an integer");
  });
}

RewardLedgerRows RewardLedger::Rows() const {
  RewardLedgerRows rows;
  if (!db_) return rows;
  rows.balances = Balances();
  rows.reviews = Reviews();
  if (sqlite3_stmt* select = Prepare(
          "SELECT id, time, currency, kind, delta, balance, note FROM reward_moves ORDER BY id")) {
    while (sqlite3_step(select) == SQLITE_ROW) {
      rows.moves.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1),
                            ColumnText(select, 2), ColumnText(select, 3), ColumnText(select, 4),
                            ColumnText(select, 5), ColumnText(select, 6)});
    }
    sqlite3_finalize(select);
  }
  if (sqlite3_stmt* select = Prepare(
          "SELECT event, day, requests, offers FROM reward_event_days ORDER BY event, day")) {
    while (sqlite3_step(select) == SQLITE_ROW) {
      rows.eventDays.push_back(
          {ColumnText(select, 0), ColumnText(select, 1),
           RewardEventDay{sqlite3_column_int(select, 2), sqlite3_column_int(select, 3)}});
    }
    sqlite3_finalize(select);
  }
  if (sqlite3_stmt* select = Prepare("SELECT tag, value FROM reward_ints ORDER BY tag")) {
    while (sqlite3_step(select) == SQLITE_ROW)
      rows.ints[ColumnText(select, 0)] = sqlite3_column_int64(select, 1);
    sqlite3_finalize(select);
  }
  return rows;
}

bool RewardLedger::ReplaceRows(const RewardLedgerRows& rows) {
  return InTransaction("replacing the wallets", [&] {
    if (!Exec("DELETE FROM reward_balances; DELETE FROM reward_moves; DELETE FROM reward_reviews;"
              "DELETE FROM reward_event_days; DELETE FROM reward_ints;"))
      return false;
    for (const auto& [currency, amount] : rows.balances) {
      BindText(upsertBalance_, 1, currency);
      BindText(upsertBalance_, 2, amount);
      if (!Step(upsertBalance_, "storing a balance")) return false;
    }
    sqlite3_stmt* move = Prepare(
        "INSERT INTO reward_moves (id, time, currency, kind, delta, balance, note) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    sqlite3_stmt* review = Prepare(
        "INSERT INTO reward_reviews (id, time, kind, email, account, currency, item, amount) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    bool ok = move && review;
    for (const RewardMove& m : rows.moves) {
      if (!ok) break;
      sqlite3_bind_int64(move, 1, m.id);
      sqlite3_bind_int64(move, 2, m.time);
      BindText(move, 3, m.currency);
      BindText(move, 4, m.kind);
      BindText(move, 5, m.delta);
      BindText(move, 6, m.balance);
      BindText(move, 7, m.note);
      ok = Step(move, "recording a movement");
    }
    for (const RewardReview& r : rows.reviews) {
      if (!ok) break;
      sqlite3_bind_int64(review, 1, r.id);
      sqlite3_bind_int64(review, 2, r.time);
      BindText(review, 3, r.kind);
      BindText(review, 4, r.email);
      BindText(review, 5, r.account);
      BindText(review, 6, r.currency);
      BindText(review, 7, r.item);
      BindText(review, 8, r.amount);
      ok = Step(review, "storing a review");
    }
    sqlite3_finalize(move);
    sqlite3_finalize(review);
    for (const RewardEventDayRow& d : rows.eventDays) {
      if (!ok) break;
      BindText(upsertEventDay_, 1, d.event);
      BindText(upsertEventDay_, 2, d.day);
      sqlite3_bind_int(upsertEventDay_, 3, d.counts.requests);
      sqlite3_bind_int(upsertEventDay_, 4, d.counts.collected);
      ok = Step(upsertEventDay_, "storing event counts");
    }
    for (const auto& [tag, value] : rows.ints) {
      if (!ok) break;
      BindText(upsertInt_, 1, tag);
      sqlite3_bind_int64(upsertInt_, 2, value);
      ok = Step(upsertInt_, "storing an integer");
    }
    return ok;
  });
}

}  // namespace bs
