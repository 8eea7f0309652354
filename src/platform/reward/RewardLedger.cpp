/*
 * Keeps reward balances, their history of moves, reviews, event counts per day and tagged integers
 * in an SQLite database, or in memory when the file cannot be used. The constructor settles which
 * of the two it is, and OpenAt prepares the statements that later calls share. Public writes run
 * their Store helpers inside InTransaction, which commits everything or nothing and passes the
 * outcome to Succeeded or Failed. After a storage failure of a persistent ledger, CheckSaving
 * probes the file at intervals until it takes writes again. Without a database, reads give empty
 * or default results and writes return false.
 */
#include "platform/reward/RewardLedger.h"

#include <sqlite3.h>

#include <cstdio>
#include <initializer_list>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/StoreVfs.h"

namespace bs {
namespace {

// Runs at every open, on an in-memory copy too, so each statement has to be repeatable. A changed
// column list here does not alter a table that already exists. Amounts are TEXT, which keeps the
// decimal text exactly as it was passed in. With WAL and synchronous=NORMAL, a power cut may lose
// the latest commits but does not corrupt the database.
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

// Sets the amount instead of adding to it, so the caller passes the new total.
constexpr const char* kUpsertBalance =
    "INSERT INTO reward_balances (currency, amount) VALUES (?1, ?2) "
    "ON CONFLICT (currency) DO UPDATE SET amount = excluded.amount";
// An id left NULL takes the next rowid.
constexpr const char* kInsertMove =
    "INSERT INTO reward_moves (id, time, currency, kind, delta, balance, note) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr const char* kInsertReview =
    "INSERT INTO reward_reviews (id, time, kind, email, account, currency, item, amount) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr const char* kSelectEventDay =
    "SELECT requests, offers FROM reward_event_days WHERE event = ?1 AND day = ?2";
// The counts are replaced, not increased, so a caller has to read the day and pass its new totals.
constexpr const char* kUpsertEventDay =
    "INSERT INTO reward_event_days (event, day, requests, offers) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (event, day) DO UPDATE SET requests = excluded.requests, "
    "offers = excluded.offers";
constexpr const char* kSelectInt = "SELECT value FROM reward_ints WHERE tag = ?1";
constexpr const char* kUpsertInt =
    "INSERT INTO reward_ints (tag, value) VALUES (?1, ?2) "
    "ON CONFLICT (tag) DO UPDATE SET value = excluded.value";

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may refer to a temporary. The
// length is passed because a view need not end in a zero byte.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A record of the history (a move or a review): its id (left NULL for 0, so it takes the next),
// its time and its texts, in the order of the columns.
void BindRecord(sqlite3_stmt* statement, std::int64_t id, std::int64_t time,
                std::initializer_list<std::string_view> texts) {
  // Leaving the parameter alone gives NULL only because ResetOnExit cleared the bindings after the
  // last use; otherwise the id of an earlier record would still be bound.
  if (id != 0) sqlite3_bind_int64(statement, 1, id);
  sqlite3_bind_int64(statement, 2, time);
  int index = 3;
  for (const std::string_view text : texts) BindText(statement, index++, text);
}

// The text is copied because SQLite's pointer ends with the next step or reset. The length is
// asked for after the text, so it counts the bytes of the text form. NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The column numbers follow the SELECT in Rows, and the values are listed in the field order of
// RewardMove; a change to one needs the others.
RewardMove MoveAt(sqlite3_stmt* row) {
  return {sqlite3_column_int64(row, 0),
          sqlite3_column_int64(row, 1),
          ColumnText(row, 2),
          ColumnText(row, 3),
          ColumnText(row, 4),
          ColumnText(row, 5),
          ColumnText(row, 6)};
}

// Tied in the same way to the SELECT in Reviews.
RewardReview ReviewAt(sqlite3_stmt* row) {
  return {sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1),
          ColumnText(row, 2),           ColumnText(row, 3),
          ColumnText(row, 4),           ColumnText(row, 5),
          ColumnText(row, 6),           ColumnText(row, 7)};
}

// Failures of the disk or of the access to the file, as opposed to a row the tables refuse: the
// ones that mean the ledger cannot save now.
bool SaysStorage(int code) {
  // The low byte is the primary result code. SQLITE_IOERR_WRITE, for example, is 778, and 778 &
  // 0xff is 10, which is SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

// Resets a statement when the scope ends, so a read that returns early leaves it reusable.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    // A read that is not reset keeps its transaction open and can hold back checkpoints. Resetting
    // does not clear the bindings, hence the second call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

// Tries three homes in turn: the file itself, a copy of the file in memory, and an empty database
// in memory. Only the first sets persistent_, and only then do later failures and recoveries
// change health_. An empty path or kInMemory goes straight to the last one without a warning.
RewardLedger::RewardLedger(const std::filesystem::path& file, Options options)
    : file_(file.empty() ? kInMemory : file.string()), options_(std::move(options)) {
  std::string error;
  const bool inMemory = file.empty() || file == kInMemory;
  if (!inMemory) {
    std::string dirError;
    // The outcome is not checked here: if the directory is still missing, the open below fails and
    // gives its own error.
    if (file.has_parent_path()) DataDirectory::Create(file.parent_path(), dirError);
    if (DataDirectory::IsSymlink(file)) {
      error = "it is a symbolic link, which is not followed";
    } else if (OpenAt(file.string(), error)) {
      // SQLite may open a write-protected file for reading only and still report success, so this
      // has to be asked separately.
      if (sqlite3_db_readonly(db_, "main") != 1) {
        persistent_ = true;
        StoreVfs::CountCommits(db_);
        // The journal is the preference store's too: the same checkpoints.
        checkpoints_.Install(db_);
        return;
      }
      // The handle has to be closed before the fallbacks, because OpenAt writes a new one into db_
      // and the old one would leak.
      Close();
      error = "it is read-only";
    }
    // Before it returns false, this may append its own reasons to the error, so that the message
    // below can give both.
    if (CopyIntoMemory(file, error)) {
      health_ = {false, SaveProblem::ReadOnly, {}};
      Log::Warning(FormatIndexed("Reward wallets cannot be saved to {0} ({1}); they are played "
                                 "from a copy in memory for this run",
                                 {file.string(), error}));
      return;
    }
    health_ = {false, SaveProblem::Unavailable, {}};
    Log::Error(FormatIndexed(
        "Reward wallets cannot use the database {0} ({1}); they live in memory for this run",
        {file.string(), error}));
  }
  // If even this fails, db_ stays null, which every read and write below tests for.
  if (!OpenAt(kInMemory, error))
    Log::Error("Reward wallets have no database at all (" + error + "); nothing will be stored");
}

RewardLedger::~RewardLedger() {
  // For a persistent ledger these are the refusals since its last recovery, as Succeeded empties
  // the map.
  for (const auto& [problem, count] : failures_) {
    Log::Warning(FormatIndexed("Reward wallets {0}: {1} write(s) were refused this run ({2})",
                               {file_, std::to_string(count), SaveProblemName(problem)}));
  }
  Close();
}

// Opens the file read-only through a URI and lets OpenAt copy its pages into an in-memory
// database. Returns true with db_ ready for use, or false with db_ closed.
bool RewardLedger::CopyIntoMemory(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || DataDirectory::IsSymlink(file)) return false;
  std::string uri = "file:";
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    // These characters would end or alter the path part of the URI: "a?b.db" has to become
    // "a%3Fb.db". The byte is unsigned so that non-ASCII ones are not taken for control
    // characters.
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
    // SQLite can hand out a handle even when the open failed, so it is closed either way. OpenAt
    // has finished its backup by now, so nothing holds the source open.
    sqlite3_close(source);
    if (copied) return true;
    copyErrors += (copyErrors.empty() ? "" : "; ") + copyError;
  }
  error += "; no copy either: " + copyErrors;
  return false;
}

// Works as a whole or not at all: on success db_ and the seven statements are ready, and on
// failure Close has released whatever was opened. The caller has to make sure that db_ is not
// already open.
bool RewardLedger::OpenAt(const std::string& where, std::string& error, sqlite3* copyFrom) {
  int rc = sqlite3_open_v2(where.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           where == kInMemory ? nullptr : StoreVfs::Name(options_.vfs));
  // The copy comes before the setup, because a backup replaces the entire target, including tables
  // just created. The setup then adds what an older file lacks.
  if (rc == SQLITE_OK && copyFrom) {
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", copyFrom, "main");
    // A step of -1 copies all pages in one call; any result but SQLITE_DONE, such as a busy
    // source, counts as failure.
    rc = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
  }
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    // The statements can only be prepared after the setup, since SQLite looks up their tables
    // while compiling them.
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
  // The message belongs to the connection and has to be copied before Close. There is no handle at
  // all if SQLite could not allocate one.
  error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Close();
  return false;
}

// The statements go first, because sqlite3_close refuses a connection that still has some.
// Everything is set to null afterwards, so a second call does nothing.
void RewardLedger::Close() {
  for (sqlite3_stmt** s : {&upsertBalance_, &insertMove_, &insertReview_, &selectEventDay_,
                           &upsertEventDay_, &selectInt_, &upsertInt_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

// Returns null on failure and leaves the reason in db_. The caller owns the statement and has to
// finalize it.
sqlite3_stmt* RewardLedger::Prepare(const char* sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
  return statement;
}

bool RewardLedger::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  // Taken down at once, because the next call on the connection, such as the ROLLBACK, overwrites
  // it.
  failure_ = {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
  return false;
}

// Runs a statement whose parameters are already bound. They are cleared on the way out, after the
// error has been read, so every use has to bind all of them again.
bool RewardLedger::Step(sqlite3_stmt* statement) {
  ResetOnExit reset{statement};
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  failure_ = {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
  return false;
}

// Runs the body between BEGIN and COMMIT; a body that returns false undoes everything it wrote.
// Calls cannot be nested, since SQLite refuses a BEGIN inside a transaction.
template <typename Body>
bool RewardLedger::InTransaction(std::string_view what, Body body) {
  if (!db_) return false;
  failure_ = {};
  // IMMEDIATE takes the write lock at the start, so another writer is met before the body has done
  // any work.
  if (Exec("BEGIN IMMEDIATE") && body() && Exec("COMMIT")) {
    Succeeded();
    return true;
  }
  if (failure_.code == 0) failure_ = {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
  // SQLite rolls back by itself after some errors, such as a full disk, and a failed BEGIN opens
  // nothing. Autocommit being off shows that a transaction is still open.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Failed(what);
  return false;
}

// Errors end the loop quietly, so to the caller a failed read looks like fewer rows or none. The
// row is valid only during the callback.
template <typename Row>
void RewardLedger::ForEachRow(const char* sql, Row row) const {
  if (!db_) return;
  sqlite3_stmt* select = Prepare(sql);
  if (!select) return;
  while (sqlite3_step(select) == SQLITE_ROW) row(select);
  sqlite3_finalize(select);
}

void RewardLedger::Failed(std::string_view what) {
  // A row refused by a constraint says nothing about the disk, so it is logged each time and
  // leaves the health as it is.
  if (!SaysStorage(failure_.code)) {
    Log::Error(FormatIndexed("Reward wallets: {0} failed ({1})", {what, failure_.message}));
    return;
  }
  const SaveProblem problem =
      (failure_.code & 0xff) == SQLITE_FULL ? SaveProblem::DiskFull : SaveProblem::WriteError;
  // A new entry starts at 0, so the first failure of each kind is logged in full and the later
  // ones only raise the count.
  if (failures_[problem]++ == 0) {
    Log::Error(
        FormatIndexed("Reward wallets cannot save to {0} ({1}: {2}); {3} is refused, and "
                      "further failures are only counted",
                      {file_, SaveProblemName(problem), failure_.message, what}));
  }
  // A ledger in memory keeps the health the constructor gave it, and there is no file to try
  // again.
  if (!persistent_) return;
  health_ = {false, problem, {}};
  nextCheck_ = std::chrono::steady_clock::now() + options_.retryInterval;
}

// Meant to be called often: it returns at once while saving works or the next check is not yet
// due.
void RewardLedger::CheckSaving() {
  if (!persistent_ || health_.saving || !db_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextCheck_) return;
  nextCheck_ = now + options_.retryInterval;
  std::int64_t version = 0;
  ForEachRow("PRAGMA user_version",
             [&](sqlite3_stmt* row) { version = sqlite3_column_int64(row, 0); });
  const std::string write =
      "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(version) + "; COMMIT;";
  // A frame does not wait for a lock another process holds: the next try comes soon enough.
  sqlite3_busy_timeout(db_, 0);
  // Goes past Exec and Failed on purpose of the counts: a refused probe is neither logged nor
  // added to the failed writes.
  const bool written = sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!written && !sqlite3_get_autocommit(db_))
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Restored on both outcomes, or ordinary writes would no longer wait for a lock.
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  if (written) Succeeded();
}

// Runs after every commit, but does something only when a persistent ledger was marked as not
// saving.
void RewardLedger::Succeeded() {
  if (!persistent_ || health_.saving) return;
  health_ = {};
  // The counts are put into text before the map is emptied, since the message needs them.
  const std::string counts = SaveFailureCounts(failures_);
  failures_.clear();
  Log::Warning(FormatIndexed("Reward wallets save to {0} again; failed writes before: {1}",
                             {file_, counts}));
}

// Like the other Store helpers, this neither opens a transaction nor reports a failure; it has to
// run inside InTransaction.
bool RewardLedger::StoreBalance(std::string_view currency, std::string_view amount) {
  BindText(upsertBalance_, 1, currency);
  BindText(upsertBalance_, 2, amount);
  return Step(upsertBalance_);
}

bool RewardLedger::StoreMove(const RewardMove& m) {
  BindRecord(insertMove_, m.id, m.time, {m.currency, m.kind, m.delta, m.balance, m.note});
  return Step(insertMove_);
}

bool RewardLedger::StoreReview(const RewardReview& r) {
  BindRecord(insertReview_, r.id, r.time,
             {r.kind, r.email, r.account, r.currency, r.item, r.amount});
  return Step(insertReview_);
}

bool RewardLedger::StoreEventDay(std::string_view event, std::string_view day,
                                 const RewardEventDay& counts) {
  BindText(upsertEventDay_, 1, event);
  BindText(upsertEventDay_, 2, day);
  sqlite3_bind_int(upsertEventDay_, 3, counts.requests);
  // The field `collected` is kept in the column named offers, which EventDay and Rows read back
  // the same way.
  sqlite3_bind_int(upsertEventDay_, 4, counts.collected);
  return Step(upsertEventDay_);
}

bool RewardLedger::StoreInt(std::string_view tag, std::int64_t value) {
  BindText(upsertInt_, 1, tag);
  sqlite3_bind_int64(upsertInt_, 2, value);
  return Step(upsertInt_);
}

std::map<std::string, std::string> RewardLedger::Balances() const {
  std::map<std::string, std::string> balances;
  ForEachRow("SELECT currency, amount FROM reward_balances",
             [&](sqlite3_stmt* row) { balances[ColumnText(row, 0)] = ColumnText(row, 1); });
  return balances;
}

// Balance and history change in one transaction, so neither is stored without the other. The new
// balance is taken as given and not checked against the delta: going from "10.00" by "2.50", the
// caller passes "12.50" itself.
bool RewardLedger::Move(std::string_view currency, std::string_view delta, std::string_view balance,
                        std::string_view kind, std::string_view note, std::int64_t time) {
  return InTransaction("storing a balance", [&] {
    return StoreBalance(currency, balance) &&
           StoreMove({0, time, std::string(currency), std::string(kind), std::string(delta),
                      std::string(balance), std::string(note)});
  });
}

// Stores the review together with the balance that results from it, and returns the new review's
// id. No row is added to the moves.
std::optional<std::int64_t> RewardLedger::AddReview(const RewardReview& review,
                                                    std::string_view balance) {
  std::int64_t id = 0;
  const bool stored = InTransaction("storing a review", [&] {
    RewardReview added = review;
    // Whatever id the caller filled in is ignored, so the table assigns the next one.
    added.id = 0;
    if (!StoreBalance(review.currency, balance) || !StoreReview(added)) return false;
    // Has to follow StoreReview directly: inserting a new balance sets the last rowid too, so with
    // the two stores swapped this could be the wrong id.
    id = sqlite3_last_insert_rowid(db_);
    return true;
  });
  // The id is set before the COMMIT, so it counts only if the transaction went through.
  if (!stored) return std::nullopt;
  return id;
}

std::vector<RewardReview> RewardLedger::Reviews() const {
  std::vector<RewardReview> reviews;
  ForEachRow(
      "SELECT id, time, kind, email, account, currency, item, amount FROM reward_reviews "
      "ORDER BY id",
      [&](sqlite3_stmt* row) { reviews.push_back(ReviewAt(row)); });
  return reviews;
}

// Gives 0 for an unknown kind and also when the query cannot run.
int RewardLedger::CountMoves(std::string_view kind) const {
  if (!db_) return 0;
  sqlite3_stmt* select = Prepare("SELECT COUNT(*) FROM reward_moves WHERE kind = ?1");
  if (!select) return 0;
  BindText(select, 1, kind);
  const int count = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
  sqlite3_finalize(select);
  return count;
}

// A day without a row gives a default RewardEventDay, just as a missing database does.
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
  return InTransaction("storing event counts", [&] { return StoreEventDay(event, day, counts); });
}

// Nothing means no row, no database or a failed read. The value is taken before `reset` clears the
// row at the end of the scope.
std::optional<std::int64_t> RewardLedger::StoredInt(std::string_view tag) const {
  if (!db_) return std::nullopt;
  ResetOnExit reset{selectInt_};
  BindText(selectInt_, 1, tag);
  if (sqlite3_step(selectInt_) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(selectInt_, 0);
}

bool RewardLedger::SetStoredInt(std::string_view tag, std::int64_t value) {
  return InTransaction("storing an integer", [&] { return StoreInt(tag, value); });
}

// Collects all five tables in the form ReplaceRows takes. Moves and reviews carry their ids, so
// writing them back keeps their identity and order.
RewardLedgerRows RewardLedger::Rows() const {
  RewardLedgerRows rows;
  rows.balances = Balances();
  rows.reviews = Reviews();
  ForEachRow("SELECT id, time, currency, kind, delta, balance, note FROM reward_moves ORDER BY id",
             [&](sqlite3_stmt* row) { rows.moves.push_back(MoveAt(row)); });
  ForEachRow("SELECT event, day, requests, offers FROM reward_event_days ORDER BY event, day",
             [&](sqlite3_stmt* row) {
               rows.eventDays.push_back(
                   {ColumnText(row, 0), ColumnText(row, 1),
                    RewardEventDay{sqlite3_column_int(row, 2), sqlite3_column_int(row, 3)}});
             });
  ForEachRow("SELECT tag, value FROM reward_ints ORDER BY tag", [&](sqlite3_stmt* row) {
    rows.ints[ColumnText(row, 0)] = sqlite3_column_int64(row, 1);
  });
  return rows;
}

// Everything happens in one transaction, so a single refused row, such as a repeated move id,
// brings all the former rows back.
bool RewardLedger::ReplaceRows(const RewardLedgerRows& rows) {
  return InTransaction("replacing the wallets", [&] {
    // The tables are emptied first because moves and reviews are plain inserts, and their ids
    // would collide with the rows already there.
    if (!Exec("DELETE FROM reward_balances; DELETE FROM reward_moves; DELETE FROM reward_reviews;"
              "DELETE FROM reward_event_days; DELETE FROM reward_ints;"))
      return false;
    for (const auto& [currency, amount] : rows.balances)
      if (!StoreBalance(currency, amount)) return false;
    for (const RewardMove& move : rows.moves)
      if (!StoreMove(move)) return false;
    for (const RewardReview& review : rows.reviews)
      if (!StoreReview(review)) return false;
    for (const RewardEventDayRow& day : rows.eventDays)
      if (!StoreEventDay(day.event, day.day, day.counts)) return false;
    for (const auto& [tag, value] : rows.ints)
      if (!StoreInt(tag, value)) return false;
    return true;
  });
}

}  // namespace bs
