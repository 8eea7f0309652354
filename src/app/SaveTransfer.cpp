#include "app/SaveTransfer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/reward/RewardLedger.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs::SaveTransfer {
namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
  return text;
}

// A database file with the journal files SQLite keeps beside it.
void RemoveDatabase(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    fs::remove(fs::path(file.string() + suffix), ec);
}

bool JournalLeft(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::path(file.string() + "-wal"), ec);
}

fs::path LockFile(const fs::path& dataDir) {
  return fs::path(SqlitePreferenceStore::PathIn(dataDir).string() + ".lock");
}

int OpenLock(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  return ::open(LockFile(dataDir).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace

RunningGameLock::RunningGameLock(const fs::path& dataDir) : fd_(OpenLock(dataDir)) {
  // A game that cannot take the lock still runs; it only loses the protection.
  if (fd_ >= 0 && ::flock(fd_, LOCK_SH) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RunningGameLock::~RunningGameLock() {
  if (fd_ >= 0) ::close(fd_);
}

SaveContents Collect(const PreferenceStore& prefs, const RewardLedger& ledger) {
  return SaveContents{prefs.Entries(), ledger.Rows()};
}

bool WriteFile(const SaveContents& save, const fs::path& file, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << SaveFile::Write(save);
    out.flush();
    if (!out) {
      fs::remove(part, ec);
      error = "cannot write " + file.string();
      return false;
    }
  }
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    error = "cannot write " + file.string() + " (" + ec.message() + ")";
    return false;
  }
  return true;
}

bool Export(const fs::path& dataDir, const fs::path& file, std::string& error) {
  const fs::path db = SqlitePreferenceStore::PathIn(dataDir);
  std::error_code ec;
  if (!fs::exists(db, ec)) {
    error = "there is no save in " + dataDir.string();
    return false;
  }
  SqlitePreferenceStore prefs(db);
  RewardLedger ledger(db);
  return WriteFile(Collect(prefs, ledger), file, error);
}

std::optional<fs::path> Import(const fs::path& dataDir, const fs::path& file,
                               std::string& error) {
  std::optional<SaveContents> save = SaveFile::ReadFile(file, error);
  if (!save) return std::nullopt;

  std::error_code ec;
  const int lock = OpenLock(dataDir);
  if (lock < 0) {
    error = "cannot lock the save in " + dataDir.string();
    return std::nullopt;
  }
  struct Unlock {
    int fd;
    ~Unlock() { ::close(fd); }
  } unlock{lock};
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    error = "the save is in use; close the game first";
    return std::nullopt;
  }
  const fs::path db = SqlitePreferenceStore::PathIn(dataDir);
  const fs::path staged = db.string() + ".import";
  RemoveDatabase(staged);
  auto refuse = [&](std::string why) -> std::optional<fs::path> {
    RemoveDatabase(staged);
    error = std::move(why);
    return std::nullopt;
  };

  // The new save as a database of its own, read back before it may replace anything.
  {
    SqlitePreferenceStore prefs(staged);
    RewardLedger ledger(staged);
    if (!prefs.Persistent() || !ledger.Persistent())
      return refuse("cannot build the new save beside " + db.string());
    bool stored = true;
    for (const PrefEntry& e : save->prefs) stored = stored && prefs.Set(e.key, e.value);
    if (!stored || !ledger.ReplaceRows(save->reward))
      return refuse("cannot store the new save beside " + db.string());
  }
  {
    SqlitePreferenceStore prefs(staged);
    RewardLedger ledger(staged);
    SaveContents back = Collect(prefs, ledger);
    bool same = back.reward == save->reward && back.prefs.size() == save->prefs.size();
    for (size_t i = 0; same && i < back.prefs.size(); ++i)
      same = back.prefs[i].key == save->prefs[i].key &&
             PrefValueText(back.prefs[i].value) == PrefValueText(save->prefs[i].value) &&
             back.prefs[i].Type() == save->prefs[i].Type();
    if (!same) return refuse("the new save did not read back as the file");
  }
  if (JournalLeft(staged)) return refuse("the new save was not closed cleanly");

  fs::path backup;
  if (fs::exists(db, ec)) {
    // Opened and closed once, so that what its journal held is in the file itself.
    { SqlitePreferenceStore current(db); }
    if (JournalLeft(db)) return refuse("the save's journal could not be folded into it");
  }
  // A damaged save has been moved aside by the store as it opened; it needs no backup.
  if (fs::exists(db, ec)) {
    backup = db.string() + ".backup-" + UtcStamp();
    for (int n = 2; fs::exists(backup, ec); ++n)
      backup = db.string() + ".backup-" + UtcStamp() + "-" + std::to_string(n);
    fs::copy_file(db, backup, ec);
    if (ec) return refuse("cannot keep a backup of the save (" + ec.message() + ")");
  }
  fs::rename(staged, db, ec);
  if (ec) return refuse("cannot put the new save in place (" + ec.message() + ")");
  return backup;
}

void ApplyPending(const fs::path& dataDir) {
  const fs::path pending = dataDir / kPendingFileName;
  std::error_code ec;
  if (!fs::exists(pending, ec)) return;
  std::string error;
  if (std::optional<fs::path> backup = Import(dataDir, pending, error)) {
    fs::remove(pending, ec);
    Log::Info("The imported save is in place" +
              (backup->empty() ? std::string() : "; the one before is kept as " + backup->string()));
    return;
  }
  fs::rename(pending, fs::path(pending.string() + ".refused"), ec);
  Log::Error("The save imported from the settings was not applied: " + error);
}

}  // namespace bs::SaveTransfer
