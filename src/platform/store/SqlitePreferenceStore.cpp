/*
 * Keeps the game's preferences in a memory cache backed by the `prefs` table of a SQLite file.
 * Construction tries to open and load the file, and on failure goes on to repairing it, reading it
 * without writing, or moving it aside for a fresh one. Reads use only the cache. A write changes
 * the cache first, notes the key as pending, and then Flush takes the pending keys to disk, so a
 * failed write can be repeated from the cache later. A null db_ means that the run lives in
 * memory, and health_ carries the reason.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/StoreSalvage.h"

namespace bs {
namespace fs = std::filesystem;

namespace {

// NORMAL in WAL mode syncs only at checkpoints: a commit is in the journal (and survives the
// process) as soon as it returns, without a disk flush per write.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    "  value"
    ");";
// The type is replaced together with the value, so a key can change from int to string without its
// row being deleted first.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// Failures that mean the file itself cannot serve as our database; anything else (locks, a full
// disk, I/O errors) may pass and must not cost the player their file.
bool SaysFileUnusable(int rc) {
  // The low byte is the primary result code, so extended variants fall into the same case.
  // SQLITE_ERROR belongs here because preparing the statements against a `prefs` table with other
  // columns reports it.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
      return true;
    default:
      return false;
  }
}

bool SaysDamaged(int rc) { return (rc & 0xff) == SQLITE_CORRUPT; }

// The two shared-memory codes are compared whole, not by their low byte: as primary codes they are
// plain SQLITE_IOERR, which must not be taken for a read-only file. This works only once extended
// result codes are switched on.
bool SaysReadOnly(int rc) {
  return (rc & 0xff) == SQLITE_READONLY || rc == SQLITE_IOERR_SHMOPEN ||
         rc == SQLITE_IOERR_SHMSIZE;
}

// Asks for a regular file, so a directory in the file's place does not count as readable and is
// not tried as a read-only save.
bool IsReadableFile(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), R_OK) == 0;
}

// The directory must be writable too, because SQLite makes its journal files there and both repair
// and moving aside rename entries in it. A bare file name such as "prefs.db" has no parent, so "."
// is checked.
bool CanWrite(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return ::access(file.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

// Everything but a full disk counts as a write error, including a lock that outlasted the busy
// timeout.
SaveProblem ProblemOf(int rc) {
  return (rc & 0xff) == SQLITE_FULL ? SaveProblem::DiskFull : SaveProblem::WriteError;
}

// Tells whether writing b over a would change nothing. Floats are compared by their bits: with ==,
// NaN would differ from itself and be written each time, while 0.0 and -0.0 would pass as equal
// and the change of sign would be dropped.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// The part of the game a table of the save holds, as a player would call it.
std::string PartOf(const std::string& table) {
  if (table == "prefs") return "progress";
  if (table == "reward_balances" || table == "reward_ints" || table == "reward_event_days") {
    return "wallets";
  }
  if (table == "reward_moves" || table == "reward_reviews") return "history";
  return "other";
}

// A rename is an entry in the directory, so the directory itself has to be synced for the rename
// to outlast a power loss. This is best effort: a directory that cannot be opened is passed over.
void SyncDirectory(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Makes a file of ours that is not there yet, 0600, never through a link.
void CreatePrivate(const fs::path& file) {
  // O_EXCL makes this fail on anything already there, which is then left as it is. The failure is
  // not reported here; the SQLite open that follows shows whether the path is usable.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

// SQLite keeps the write-ahead log and its shared-memory index beside the database under these
// endings, so they have to be checked and moved along with it.
const char* SidecarSuffixes[] = {"-wal", "-shm"};

// The text is fetched before its length, since the byte count then refers to the UTF-8 form just
// returned. Using the count keeps zero bytes inside a string. A NULL column gives an empty string.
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
    // An integer column holds 64 bits, so the range is checked before narrowing: 3000000000 is
    // above 2147483647 and makes the row unreadable instead of wrapping to a negative number.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return PrefValue(static_cast<std::int32_t>(v));
  }
  if (type == "float") {
    // NULL stands for NaN here, matching what WriteKey binds. For the other two types a NULL is a
    // mismatch.
    if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
      return PrefValue(static_cast<float>(sqlite3_column_double(statement, 2)));
    }
  }
  if (type == "string" && storage == SQLITE_TEXT) return PrefValue(ColumnText(statement, 2));
  return std::nullopt;
}

// Gives 16 characters, year down to second plus a Z, with no colon or space, so that it can be
// part of a file name. Two calls within one second give the same text, which MoveAside allows for.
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
    : SqlitePreferenceStore(std::move(file),
                            Options{busyTimeoutMs, {}, std::chrono::seconds(1), {}}) {}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, Options options)
    : path_(std::move(file)), options_(std::move(options)) {
  Open();
}

// Works down from the best outcome to the worst, and the order matters: links are refused before
// anything touches the file, repair comes before reading only, and moving aside is the last
// resort. Leaving health_ untouched means that saving works; the paths that end without a writable
// database set it.
void SqlitePreferenceStore::Open() {
  const std::string where = path_.string();
  std::string error;
  if (path_.has_parent_path() && !DataDirectory::Create(path_.parent_path(), error)) {
    health_ = {false, SaveProblem::Unavailable, {}};
    Log::Error(FormatIndexed(
        "Preference store {0} cannot be opened ({1}); keeping preferences in memory for this run",
        {where, error}));
    return;
  }
  // The journals are checked as well as the main file, as SQLite would open and write them by
  // name. One link among the three is enough to give up on the file.
  for (const std::string& name : {where, where + "-wal", where + "-shm"}) {
    if (!DataDirectory::IsSymlink(name)) continue;
    health_ = {false, SaveProblem::Unavailable, {}};
    Log::Error(FormatIndexed("Preference store {0} is a symbolic link, which is not followed; "
                             "keeping preferences in memory for this run",
                             {name}));
    return;
  }
  std::error_code ec;
  // symlink_status looks at the entry itself, so a dangling link counts as present. A missing file
  // is made here first, so that its mode is ours and not the one SQLite would choose when creating
  // it.
  if (!fs::exists(fs::symlink_status(path_, ec))) {
    CreatePrivate(path_);
  } else {
    DataDirectory::Tighten(path_);
    for (const char* suffix : SidecarSuffixes) DataDirectory::Tighten(where + suffix);
  }

  OpenResult result = TryOpen(error);
  if (result == OpenResult::Opened) return;

  // Repair has to rename files, so it is tried only where the directory and file can be written.
  // If it fails, or the repaired copy does not open, the result becomes Unusable and the file is
  // later moved aside.
  if (result == OpenResult::Damaged && CanWrite(path_)) {
    std::string report;
    if (Repair(report)) {
      std::string reopenError;
      // On success health_ keeps its default of saving, together with the lost parts that Repair
      // has just added.
      if (TryOpen(reopenError) == OpenResult::Opened) {
        Log::Warning(FormatIndexed("Preference store {0} was damaged ({1}); {2}",
                                   {where, error, report}));
        return;
      }
      error = reopenError;
      result = OpenResult::Unusable;
    } else {
      error += "; it could not be repaired: " + report;
      result = OpenResult::Unusable;
    }
  }

  // Damaged can still stand here only if the file was not writable, since the branch above turns
  // it into Unusable otherwise. The last condition catches files that failed for another reason
  // but could not have been written anyway.
  if (result == OpenResult::ReadOnly || result == OpenResult::Damaged ||
      (IsReadableFile(path_) && !CanWrite(path_))) {
    std::string readError;
    if (LoadReadOnly(readError)) {
      health_ = {false, SaveProblem::ReadOnly, {}};
      Log::Warning(FormatIndexed("Preference store {0} can be read but not written ({1}); the game "
                                 "plays with what it holds and saves nothing this run",
                                 {where, error}));
      return;
    }
    error += "; reading it failed too: " + readError;
  }

  // Failed does not come in here: a lock or an I/O error says nothing against the file, so it
  // stays where it is and the run continues in memory.
  if (result == OpenResult::Unusable && fs::exists(fs::symlink_status(path_, ec))) {
    std::string movedTo;
    std::string moveError;
    if (!MoveAside(movedTo, moveError)) {
      health_ = {false, SaveProblem::Unavailable, {}};
      Log::Error(FormatIndexed(
          "Preference store {0} is unusable ({1}) and cannot be moved aside ({2}); keeping "
          "preferences in memory for this run",
          {where, error, moveError}));
      return;
    }
    CreatePrivate(path_);
    std::string freshError;
    if (TryOpen(freshError) == OpenResult::Opened) {
      health_.lost = {"all"};
      Log::Warning(FormatIndexed(
          "Preference store {0} is unusable ({1}); moved it aside to {2} and started a fresh one",
          {where, error, movedTo}));
    } else {
      health_ = {false, SaveProblem::Unavailable, {"all"}};
      Log::Error(FormatIndexed(
          "Preference store {0} is unusable ({1}); moved it aside to {2}, but a fresh one cannot "
          "be created ({3}); keeping preferences in memory for this run",
          {where, error, movedTo, freshError}));
    }
    return;
  }
  health_ = {false, SaveProblem::Unavailable, {}};
  Log::Error(FormatIndexed(
      "Preference store {0} cannot be opened ({1}); keeping preferences in memory for this run",
      {where, error}));
}

fs::path SqlitePreferenceStore::PathIn(const fs::path& dataDir) { return dataDir / kFileName; }

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // The depth is set to zero first because Flush does nothing while a batch is open, and the
  // batch's writes would be lost. Flushing before the report below matters too: a success clears
  // failures_, so nothing that was saved late is reported as unsaved.
  if (batchDepth_ > 0) {
    batchDepth_ = 0;
    Flush();
  }
  for (const auto& [problem, count] : failures_) {
    Log::Warning(FormatIndexed("Preference store {0}: {1} write(s) were not saved this run ({2})",
                               {path_.string(), std::to_string(count), SaveProblemName(problem)}));
  }
  Close();
}

// Only Opened leaves db_ set and the cache filled. Every other result leaves both empty, so Open
// can call this again after changing the file.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(std::string& error) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           StoreVfs::Name(options_.vfs));
  // The message and the read-only state are taken before Close, which sets db_ to null. The cache
  // is emptied because rows may already have been loaded when the error came. Damage is judged
  // before read-only, so a corrupt file on a read-only disk is reported as Damaged.
  auto fail = [&](int code) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    const bool readOnly = SaysReadOnly(code) || (db_ && sqlite3_db_readonly(db_, "main") == 1);
    Close();
    cache_.DeleteAll();
    if (SaysDamaged(code)) return OpenResult::Damaged;
    if (readOnly) return OpenResult::ReadOnly;
    return SaysFileUnusable(code) ? OpenResult::Unusable : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // Without this the calls below would return only primary codes, and SaysReadOnly could not tell
  // a shared-memory failure from other I/O errors.
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  // A file we may not write opens read-only without a word: say so before anything is tried.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    Close();
    error = "the file or its directory is read-only";
    return OpenResult::ReadOnly;
  }

  if ((rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  // A bounded journal: a nearly full disk still takes the writes (the default lets it grow to
  // some 4 MB before it is folded back, whatever the disk).
  const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kJournalLimitBytes);
  if ((rc = sqlite3_exec(db_, limit.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(rc);
  }
  checkpoints_.Install(db_, options_.freeSpace);

  // Corruption in pages nobody reads at start-up would otherwise surface only mid-game.
  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) {
    return fail(rc);
  }
  // The first row is "ok" for a sound file, otherwise it describes a problem. It is copied before
  // the statement is finalized, which ends the life of the column text.
  rc = sqlite3_step(check);
  const std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  // The check itself ran without an error code, so there is none to sort through fail; the result
  // is set directly.
  if (verdict != "ok") {
    Close();
    error = "integrity check failed: " + verdict;
    return OpenResult::Damaged;
  }

  // Preparing these also tests the table's shape. CREATE TABLE IF NOT EXISTS accepts any existing
  // `prefs`, but one without the right columns or without a unique key fails here, and the file is
  // judged Unusable.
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
  // The loop ends on any code but a row, so the check after it must separate a finished read from
  // one broken off halfway. Mismatched rows are only left out of the cache; they stay in the table
  // until their key is written or deleted.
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
  StoreVfs::CountCommits(db_);
  return OpenResult::Opened;
}

// Uses a connection of its own and closes it again, so db_ stays null. Later writes therefore
// change the cache and are counted as failures in Flush.
bool SqlitePreferenceStore::LoadReadOnly(std::string& error) {
  cache_.DeleteAll();
  std::string uri = "file:";
  for (const unsigned char c : fs::absolute(path_).string()) {
    // These characters have a meaning in a URI or cannot stand in one: "a?b" becomes "a%3Fb", as
    // otherwise "b" would be read as a parameter. The byte is unsigned so that UTF-8 bytes from
    // 0x80 up are not mistaken for control characters. Four chars hold the percent sign, two
    // digits and the terminator.
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  // With the journal if the directory lets SQLite share it, else the main file as it stands.
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3* db = nullptr;
    const std::string name = uri + query;
    int rc = sqlite3_open_v2(name.c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                             StoreVfs::Name(options_.vfs));
    sqlite3_stmt* row = nullptr;
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs WHERE rowid = ?1", -1, &row,
                              nullptr);
    }
    // Minus one means that this way of opening did not work. Zero or more is the number the walk
    // reports as skipped, so an empty but sound table still counts as loaded.
    long skipped = -1;
    if (rc == SQLITE_OK) {
      // Rows are fetched one at a time by rowid, so a row that fails to read costs only itself and
      // not the rest of the scan.
      skipped = WalkRowids(db, "main", "prefs", [&](std::int64_t rowid) {
        sqlite3_reset(row);
        sqlite3_bind_int64(row, 1, rowid);
        if (sqlite3_step(row) != SQLITE_ROW) return;
        if (auto value = RowValue(row)) cache_.Set(ColumnText(row, 0), std::move(*value));
      });
      // A walk that read nothing at all may have failed at the journal: try the next way.
      if (skipped != 0 && cache_.Entries().empty()) skipped = -1;
    }
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_finalize(row);
    sqlite3_close(db);
    if (skipped >= 0) {
      if (skipped > 0) health_.lost = {"progress"};
      return true;
    }
    cache_.DeleteAll();
  }
  return false;
}

// The copy is finished under another name before the damaged file is touched, so a failed salvage
// leaves the original in place. Only then is the original moved aside and the copy renamed to its
// name.
bool SqlitePreferenceStore::Repair(std::string& report) {
  const fs::path fresh = path_.string() + ".repair";
  std::error_code ec;
  // A leftover from an interrupted repair has to go first, because CreatePrivate does not replace
  // a file and the copy should start empty.
  fs::remove(fresh, ec);
  CreatePrivate(fresh);
  const SalvageResult result = SalvageDatabase(path_, fresh, StoreVfs::Name(options_.vfs));
  if (!result.made) {
    fs::remove(fresh, ec);
    report = result.error;
    return false;
  }
  std::string movedTo;
  std::string moveError;
  if (!MoveAside(movedTo, moveError)) {
    fs::remove(fresh, ec);
    report = "the damaged file cannot be moved aside: " + moveError;
    return false;
  }
  fs::rename(fresh, path_, ec);
  if (ec) {
    report = "the copy cannot take its place: " + ec.message();
    fs::rename(movedTo, path_, ec);
    return false;
  }
  SyncDirectory(path_);
  std::string tables;
  for (const std::string& table : result.damagedTables) {
    tables += (tables.empty() ? "" : ", ") + table;
    const std::string part = PartOf(table);
    // Several tables can belong to one part: damage to both reward_moves and reward_reviews adds
    // "history" once.
    if (std::find(health_.lost.begin(), health_.lost.end(), part) == health_.lost.end()) {
      health_.lost.push_back(part);
    }
  }
  report = FormatIndexed(
      "repaired it: {0} row(s) kept, {1} run(s) of unreadable rows and {2} damaged row(s) left "
      "out{3}; the damaged file is kept as {4}",
      {std::to_string(result.keptRows), std::to_string(result.skippedRanges),
       std::to_string(result.failedRows), tables.empty() ? "" : " (in " + tables + ")", movedTo});
  return true;
}

// Finalizing a null statement does nothing, so this also works after an open that stopped halfway.
// The pointers are cleared, so a second call has no effect.
void SqlitePreferenceStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Renames the file within its own directory and never overwrites an earlier one. If the name is
// taken, "-2" is added, then "-3" and so on.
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
  for (const char* suffix : SidecarSuffixes) {
    const fs::path side = path_.string() + suffix;
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    // The ending goes after the whole new name, so SQLite still finds the log that belongs to the
    // kept file. If the rename fails the journal is removed, since it must not stay beside the
    // next database.
    fs::rename(side, target + suffix, ec);
    if (ec) fs::remove(side, ec);
  }
  movedTo = target;
  return true;
}

// Bindings are cleared because they point into the caller's strings without copying them, and the
// statement outlives those strings. The result is that of the step, taken before the reset.
bool SqlitePreferenceStore::RunStatement(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

// A pending key says only that the disk is behind; what to write is looked up now. A key set to 1
// and then 2 in a batch is written once, as 2, and a key missing from the cache is deleted from
// the table.
bool SqlitePreferenceStore::WriteKey(const std::string& key) {
  const PrefValue* value = cache_.Lookup(key);
  if (!value) {
    sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    return RunStatement(delete_);
  }
  const std::string_view typeName = PrefTypeName(TypeOf(*value));
  sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_text64(upsert_, 2, typeName.data(), typeName.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* i = std::get_if<std::int32_t>(value)) {
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const auto* f = std::get_if<float>(value)) {
    if (std::isnan(*f)) {
      sqlite3_bind_null(upsert_, 3);
    } else {
      // Each float is exactly representable as a double, so the cast back in RowValue restores the
      // same value.
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    }
  } else {
    const auto& s = std::get<std::string>(*value);
    sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return RunStatement(upsert_);
}

// Either all pending work reaches the disk and is forgotten, or all of it stays pending. True
// means saved, nothing to do, or, inside a batch, joined to it.
bool SqlitePreferenceStore::Flush() {
  if (batchDepth_ > 0) return true;
  if (pending_.empty() && !pendingDeleteAll_) return true;
  if (!db_) {
    ++failures_[health_.problem];
    return false;
  }
  // While the disk refuses, a write is tried at most once a retry interval; the ones in between
  // stay pending and go with the next try.
  const auto now = std::chrono::steady_clock::now();
  // With a one-second interval, a failed write followed by two more within that second counts
  // three failures but touches the disk once.
  if (!health_.saving && now < nextRetry_) {
    ++failures_[health_.problem];
    return false;
  }
  // A lone statement is a transaction by itself, so BEGIN and COMMIT are needed only when several
  // must succeed together.
  const bool single = pending_.size() == 1 && !pendingDeleteAll_;
  // IMMEDIATE takes the write lock at the start, so waiting for another connection happens here
  // and not after some keys have been written.
  bool ok = single || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The deletion must run before the keys: DeleteAll empties pending_, so any key in it now was
  // changed afterwards and has to survive.
  if (ok && pendingDeleteAll_) ok = RunStatement(deleteAll_);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = WriteKey(*it);
  if (ok && !single) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    pending_.clear();
    pendingDeleteAll_ = false;
    Succeeded();
    return true;
  }
  // The code and message are read before the rollback, which would replace them with its own
  // result.
  const int rc = sqlite3_extended_errcode(db_);
  const std::string message = sqlite3_errmsg(db_);
  // SQLite ends the transaction itself on some errors, such as a full disk. Being back in
  // autocommit mode shows that, and a ROLLBACK would then only fail.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Failed(rc, message.c_str());
  nextRetry_ = now + options_.retryInterval;
  return false;
}

void SqlitePreferenceStore::Failed(int rc, const char* message) {
  const SaveProblem problem = ProblemOf(rc);
  // The increment returns the old count, so only the first failure of a kind is logged.
  if (failures_[problem]++ == 0) {
    Log::Error(FormatIndexed("Preference store {0} cannot save ({1}: {2}); the game goes on with "
                             "its values in memory, and further failures are only counted",
                             {path_.string(), SaveProblemName(problem), message}));
  }
  health_.saving = false;
  health_.problem = problem;
}

void SqlitePreferenceStore::Succeeded() {
  if (health_.saving) return;
  health_.saving = true;
  health_.problem = SaveProblem::None;
  // The text is built before the counts are cleared. Clearing them also lets the next failure of
  // the same kind be logged again.
  const std::string counts = SaveFailureCounts(failures_);
  failures_.clear();
  Log::Warning(FormatIndexed("Preference store {0} saves again; failed writes before: {1}",
                             {path_.string(), counts}));
}

bool SqlitePreferenceStore::Set(std::string_view key, PrefValue value) {
  const PrefValue* old = cache_.Lookup(key);
  // An equal value in the cache is not enough to skip the write: the disk must hold it too. That
  // is so only while saving works and neither this key nor a full deletion is waiting.
  if (old && SameValue(*old, value) && db_ && health_.saving && !pendingDeleteAll_ &&
      !pending_.contains(key)) {
    StoreVfs::CountSkippedWrite();
    return true;
  }
  cache_.Set(key, std::move(value));
  if (!pending_.contains(key)) pending_.emplace(key);
  return Flush();
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
  // A key absent from the cache may still have a row on disk if its deletion failed earlier, so
  // the shortcut is taken only when nothing is pending for it.
  if (!cache_.Lookup(key) && !pending_.contains(key) && !pendingDeleteAll_ && db_) {
    return health_.saving;
  }
  cache_.DeleteKey(key);
  if (!pending_.contains(key)) pending_.emplace(key);
  return Flush();
}

// Earlier pending keys are dropped because the deletion covers them. A key set after this becomes
// pending again and is written after the DELETE in the same flush.
bool SqlitePreferenceStore::DeleteAll() {
  cache_.DeleteAll();
  pending_.clear();
  pendingDeleteAll_ = true;
  return Flush();
}

bool SqlitePreferenceStore::Save() {
  if (!db_) return false;
  // A value that could not be written before may go now; this does not wait for the next write.
  if (!pending_.empty() || pendingDeleteAll_) {
    // Resets the retry time to the clock's epoch, so Flush does not hold back because of a recent
    // failure.
    nextRetry_ = {};
    Flush();
  }
  // Writes are committed already; a checkpoint only folds the journal back into the file. A
  // reader elsewhere merely postpones it: the game does not wait for one.
  sqlite3_busy_timeout(db_, 0);
  // Starts at a value other than zero, so a checkpoint that did not run is not mistaken for one
  // that emptied the journal.
  int logPages = -1;
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logPages, nullptr);
  // Zero pages means that the journal was truncated. StartJournal must run before the normal
  // timeout is restored, so that it does not wait for a lock either.
  if (logPages == 0 && health_.saving) StartJournal();
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  return health_.saving;
}

void SqlitePreferenceStore::StartJournal() {
  // The header page rewritten as it is: the smallest write there is, on any save.
  sqlite3_stmt* read = nullptr;
  const bool known = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) ==
                         SQLITE_OK &&
                     sqlite3_step(read) == SQLITE_ROW;
  const int version = known ? sqlite3_column_int(read, 0) : 0;
  sqlite3_finalize(read);
  // If the version could not be read, writing the fallback 0 would change the stored number, so
  // nothing is written.
  if (!known) return;
  const std::string write = "PRAGMA user_version=" + std::to_string(version);
  sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr);
}

SaveHealth SqlitePreferenceStore::Health() const { return health_; }

void SqlitePreferenceStore::BeginBatch() { ++batchDepth_; }

bool SqlitePreferenceStore::EndBatch() {
  // An EndBatch without a matching BeginBatch must not take the depth below zero; it just reports
  // the current state.
  if (batchDepth_ == 0) return health_.saving;
  if (--batchDepth_ > 0) return true;
  // Flush also returns true when nothing is pending, even in a run that cannot save, so the health
  // is asked as well.
  return Flush() && health_.saving;
}

// During a batch this also lists keys that are merely waiting for its end. A pending DeleteAll has
// no key and does not show here.
std::vector<std::string> SqlitePreferenceStore::PendingKeys() const {
  return {pending_.begin(), pending_.end()};
}

StoreStats SqlitePreferenceStore::Stats() { return StoreVfs::Stats(); }

const PrefValue* SqlitePreferenceStore::Lookup(std::string_view key) const {
  return cache_.Lookup(key);
}

}  // namespace bs
