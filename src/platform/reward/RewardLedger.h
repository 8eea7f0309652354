#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/WalCheckpoints.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bs {

// A withdrawal the service was asked for, as it recorded it. A row stored with id 0 takes the
// next id.
struct RewardReview {
  std::int64_t id = 0;
  std::int64_t time = 0;  // Unix seconds
  std::string kind;       // "item" or "whole"
  std::string email;
  std::string account;
  std::string currency;
  std::string item;    // item name; "" for a whole-balance review
  std::string amount;  // exact decimal text
  bool operator==(const RewardReview&) const = default;
};

// Counts of one reward event name on one local day: decisions asked for, and offers collected
// (stored in the column "offers").
struct RewardEventDay {
  int requests = 0;
  int collected = 0;
};

// One recorded movement of money. A row stored with id 0 takes the next id.
struct RewardMove {
  std::int64_t id = 0;
  std::int64_t time = 0;
  std::string currency;
  std::string kind;
  std::string delta;
  std::string balance;
  std::string note;
  bool operator==(const RewardMove&) const = default;
};

// The counts of one event name on one day, with their keys.
struct RewardEventDayRow {
  std::string event;
  std::string day;
  RewardEventDay counts;
  bool operator==(const RewardEventDayRow& o) const {
    return event == o.event && day == o.day && counts.requests == o.counts.requests &&
           counts.collected == o.counts.collected;
  }
};

// Everything a ledger holds, every table in its stored order: what a save file carries.
struct RewardLedgerRows {
  std::map<std::string, std::string> balances;
  std::vector<RewardMove> moves;
  std::vector<RewardReview> reviews;
  std::vector<RewardEventDayRow> eventDays;
  std::map<std::string, std::int64_t> ints;
  bool operator==(const RewardLedgerRows&) const = default;
};

// What the embedded cash-reward service keeps: wallet balances, every movement of money, the
// reviews, per-day event counters and stored integers, in its own tables of the preference
// database (its own connection; WAL with synchronous=NORMAL, a busy timeout, one transaction per
// write). Amounts are exact decimal text. A database that can be read but not written is copied
// into memory, so the run plays with the wallets it holds; one that cannot be opened at all is
// replaced by an empty one in memory for the run. Either says so in one diagnostic line.
//
// A write that cannot reach the file (a full disk, an I/O error, a write lock held too long) is
// rolled back and returns false: the caller refuses the change, so nothing the ledger has
// acknowledged is ever missing from the file, and there is nothing to write later. Such a failure
// is logged once per kind, and its count when a write reaches the file again (or when the ledger
// closes); Health() says whether the last write reached it, for the player's notice. As no
// change waits to be written, CheckSaving tries now and then whether the file takes a write
// again, so the notice can say so before the next change.
class RewardLedger {
 public:
  static constexpr const char* kInMemory = ":memory:";
  static constexpr int kBusyTimeoutMs = 5000;

  struct Options {
    int busyTimeoutMs = kBusyTimeoutMs;
    // The SQLite file layer to go through (counted by StoreVfs); "" for the default one.
    std::string vfs;
    // While writes fail, how often CheckSaving tries whether the file takes one again.
    std::chrono::milliseconds retryInterval{1000};
  };

  // An empty path or ":memory:" keeps everything in memory.
  explicit RewardLedger(const std::filesystem::path& file) : RewardLedger(file, Options{}) {}
  RewardLedger(const std::filesystem::path& file, Options options);
  ~RewardLedger();
  RewardLedger(const RewardLedger&) = delete;
  RewardLedger& operator=(const RewardLedger&) = delete;

  // False when the data lives in memory only.
  bool Persistent() const { return persistent_; }
  // Whether the last write reached the file; a file played from a copy in memory (read-only) or
  // not at all (unusable) never saves. A ledger in memory by choice always saves.
  SaveHealth Health() const { return health_; }
  // While writes fail, at most once a retry interval after the last failure: writes one page
  // (the schema's own counter, unchanged) to find out whether the file takes writes again.
  void CheckSaving();

  // Stored balance text per currency.
  std::map<std::string, std::string> Balances() const;
  // Sets a balance and records the movement that led to it, in one transaction. `kind` says what
  // moved the money ("collect", "add", "subtract"); `note` says why.
  bool Move(std::string_view currency, std::string_view delta, std::string_view balance,
            std::string_view kind, std::string_view note, std::int64_t time);
  // Records a review together with the balance it leaves; its id, or nothing when not stored.
  std::optional<std::int64_t> AddReview(const RewardReview& review, std::string_view balance);
  std::vector<RewardReview> Reviews() const;
  // Number of recorded movements of a kind.
  int CountMoves(std::string_view kind) const;

  RewardEventDay EventDay(std::string_view event, std::string_view day) const;
  bool SetEventDay(std::string_view event, std::string_view day, const RewardEventDay& counts);

  std::optional<std::int64_t> StoredInt(std::string_view tag) const;
  bool SetStoredInt(std::string_view tag, std::int64_t value);

  // Every row of every table.
  RewardLedgerRows Rows() const;
  // Replaces every table with `rows` in one transaction: all of it is stored, or nothing changes.
  bool ReplaceRows(const RewardLedgerRows& rows);

 private:
  // What went wrong in the last statement that failed.
  struct Failure {
    int code = 0;
    std::string message;
  };

  // Opens `where` (a copy of `copyFrom` when given) and prepares the tables and statements.
  bool OpenAt(const std::string& where, std::string& error, sqlite3* copyFrom = nullptr);
  // A save that can be read but not written: its tables copied into memory for the run.
  bool CopyIntoMemory(const std::filesystem::path& file, std::string& error);
  void Close();
  sqlite3_stmt* Prepare(const char* sql) const;
  bool Exec(const char* sql);
  // Runs one statement to completion and resets it; false (the reason kept) on failure.
  bool Step(sqlite3_stmt* statement);
  // Runs `body` inside BEGIN IMMEDIATE .. COMMIT, rolling back when it fails.
  template <typename Body>
  bool InTransaction(std::string_view what, Body body);
  // Calls `row` for each row `sql` selects.
  template <typename Row>
  void ForEachRow(const char* sql, Row row) const;
  void Failed(std::string_view what);
  void Succeeded();

  // The statements each table's rows are written with; a move or review of id 0 takes the next.
  bool StoreBalance(std::string_view currency, std::string_view amount);
  bool StoreMove(const RewardMove& move);
  bool StoreReview(const RewardReview& review);
  bool StoreEventDay(std::string_view event, std::string_view day, const RewardEventDay& counts);
  bool StoreInt(std::string_view tag, std::int64_t value);

  std::string file_;
  WalCheckpoints checkpoints_;  // outlives db_: Close() runs in the destructor
  sqlite3* db_ = nullptr;
  bool persistent_ = false;
  Options options_;
  SaveHealth health_;
  std::chrono::steady_clock::time_point nextCheck_{};
  Failure failure_;
  // Failed writes per kind since a write last reached the file; the first of each kind is logged.
  std::map<SaveProblem, long> failures_;
  sqlite3_stmt* upsertBalance_ = nullptr;
  sqlite3_stmt* insertMove_ = nullptr;
  sqlite3_stmt* insertReview_ = nullptr;
  sqlite3_stmt* selectEventDay_ = nullptr;
  sqlite3_stmt* upsertEventDay_ = nullptr;
  sqlite3_stmt* selectInt_ = nullptr;
  sqlite3_stmt* upsertInt_ = nullptr;
};

}  // namespace bs
