#include "app/SaveTransfer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/reward/RewardLedger.h"
#include "platform/store/DataDirectory.h"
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

// The lock file holds nothing, but it lies among the player's files: made like them (0600, in a
// 0700 directory) and never opened through a link planted in its place.
int OpenLock(const fs::path& dataDir, std::string& error) {
  if (!DataDirectory::Create(dataDir, error)) return -1;
  const fs::path file = LockFile(dataDir);
  const int fd = DataDirectory::OpenPrivate(file, O_RDWR, error);
  if (fd < 0) error = file.filename().string() + ": " + error;
  return fd;
}

// The name's time and number ("prefs.db.backup-20250102-030405Z-2": the second one made that
// second), or nothing when it is not a backup's name.
std::optional<std::pair<std::string, long>> BackupOrder(const std::string& name,
                                                        const std::string& prefix) {
  constexpr size_t kStamp = sizeof "20250102-030405Z" - 1;
  if (!name.starts_with(prefix) || name.size() < prefix.size() + kStamp) return std::nullopt;
  const std::string stamp = name.substr(prefix.size(), kStamp);
  for (size_t i = 0; i < kStamp; ++i) {
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if (i == 8 ? stamp[i] != '-' : i == kStamp - 1 ? stamp[i] != 'Z' : !digit) return std::nullopt;
  }
  const std::string_view rest = std::string_view(name).substr(prefix.size() + kStamp);
  long number = 1;
  if (!rest.empty()) {
    const char* end = rest.data() + rest.size();
    const auto [stop, ec] = std::from_chars(rest.data() + 1, end, number);
    if (rest.front() != '-' || rest.size() < 2 || ec != std::errc() || stop != end)
      return std::nullopt;
  }
  return std::pair{stamp, number};
}

// Every backup of `db` with its time and number.
std::vector<std::pair<std::pair<std::string, long>, fs::path>> Backups(const fs::path& db) {
  const std::string prefix = db.filename().string() + ".backup-";
  std::vector<std::pair<std::pair<std::string, long>, fs::path>> backups;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(db.parent_path(), ec)) {
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    if (auto order = BackupOrder(entry.path().filename().string(), prefix))
      backups.emplace_back(std::move(*order), entry.path());
  }
  return backups;
}

// A name for a new backup that sorts after the others of this second, even one pruned since.
fs::path NextBackup(const fs::path& db) {
  const std::string stamp = UtcStamp();
  long last = 0;
  for (const auto& [order, path] : Backups(db))
    if (order.first == stamp) last = std::max(last, order.second);
  auto name = [&](long n) {
    return fs::path(db.string() + ".backup-" + stamp + (n <= 1 ? "" : "-" + std::to_string(n)));
  };
  // Past anything else that has the name (a link, a directory).
  std::error_code ec;
  long n = last + 1;
  while (fs::exists(fs::symlink_status(name(n), ec))) ++n;
  return name(n);
}

// Leaves the backup just made and the newest others, kBackupsKept in all.
void PruneBackups(const fs::path& db, const fs::path& kept) {
  if (kept.empty()) return;
  auto others = Backups(db);
  std::erase_if(others, [&](const auto& b) { return b.second == kept; });
  if (others.size() < static_cast<size_t>(kBackupsKept)) return;
  std::sort(others.begin(), others.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::error_code ec;
  for (size_t i = kBackupsKept - 1; i < others.size(); ++i) {
    fs::remove(others[i].second, ec);
    if (ec) Log::Warning("An old save backup cannot be removed: " + others[i].second.string());
  }
}

}  // namespace

RunningGameLock::RunningGameLock(const fs::path& dataDir) {
  std::string error;
  fd_ = OpenLock(dataDir, error);
  // A game that cannot take the lock still runs; it only loses the protection.
  if (fd_ >= 0 && ::flock(fd_, LOCK_SH) != 0) {
    error = std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) {
    Log::Warning("The save cannot be guarded against an import while the game runs (" + error +
                 ")");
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
  std::string lockError;
  const int lock = OpenLock(dataDir, lockError);
  if (lock < 0) {
    error = "cannot lock the save in " + dataDir.string() + " (" + lockError + ")";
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
    backup = NextBackup(db);
    fs::copy_file(db, backup, ec);
    if (ec) return refuse("cannot keep a backup of the save (" + ec.message() + ")");
  }
  fs::rename(staged, db, ec);
  if (ec) return refuse("cannot put the new save in place (" + ec.message() + ")");
  PruneBackups(db, backup);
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
