#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/SaveFile.h"

namespace bs {

class PreferenceStore;

// Moving a player's save between a data directory and a save file (SaveFile).
namespace SaveTransfer {

// Held by a running game on its data directory: a shared lock on "<dir>/prefs.db.lock", so that
// an import from another process is refused while the game has the save open (a game starting
// during an import waits the moment it takes).
class RunningGameLock {
 public:
  explicit RunningGameLock(const std::filesystem::path& dataDir);
  ~RunningGameLock();
  RunningGameLock(const RunningGameLock&) = delete;
  RunningGameLock& operator=(const RunningGameLock&) = delete;

 private:
  int fd_ = -1;
};

// How many backups of the save imports leave in the data directory: the newest ones.
inline constexpr int kBackupsKept = 3;

// The name of the import the settings panel has accepted, applied at the next start.
inline constexpr const char* kPendingFileName = "billstack-save.pending.json";

// The save held by open stores.
SaveContents Collect(const PreferenceStore& prefs, const RewardLedger& ledger);
// Writes a save file beside its place and renames it there, so a file is whole or absent.
bool WriteFile(const SaveContents& save, const std::filesystem::path& file, std::string& error);
// Exports the save of a data directory whose game is not running.
bool Export(const std::filesystem::path& dataDir, const std::filesystem::path& file,
            std::string& error);

// Imports a save file into a data directory whose game is not running. The whole file is
// checked first; a file that does not pass changes nothing. An accepted one is built as a
// database of its own beside the save and read back; the current database is then copied to
// "prefs.db.backup-<UTC time>" and the new one renamed over it in one step, so the directory
// holds either the old save or the new one, never a mix; of the backups only the kBackupsKept
// newest stay (the one just made always among them). Refused while a game runs on the directory
// (RunningGameLock). Gives the backup's path ("" when there was no save before), or nothing
// with the reason.
std::optional<std::filesystem::path> Import(const std::filesystem::path& dataDir,
                                            const std::filesystem::path& file, std::string& error);

// An import the settings panel accepted while the game ran waits in the data directory; this
// applies it (and removes it) before the store opens. A pending file that no longer passes is
// kept aside as "<name>.refused" with one diagnostic line.
void ApplyPending(const std::filesystem::path& dataDir);

}  // namespace SaveTransfer
}  // namespace bs
