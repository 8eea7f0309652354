#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bs {

// One stored value: 32-bit integer, 32-bit float or string. The alternative is the value's type.
using PrefValue = std::variant<std::int32_t, float, std::string>;

enum class PrefType { Int, Float, String };

PrefType TypeOf(const PrefValue& value);
// "int", "float" or "string": the words the automation script reads and prints.
std::string_view PrefTypeName(PrefType type);
// Locale-independent text of a value; a float prints in its shortest form that reads back exactly.
std::string PrefValueText(const PrefValue& value);

// Why the store's writes do not reach durable storage.
enum class SaveProblem {
  None,
  DiskFull,     // no space left; every later write tries again
  WriteError,   // an I/O error or a lock held too long; every later write tries again
  ReadOnly,     // the save can be read but not written: played from, never saved this run
  Unavailable,  // no save could be opened or made (a symbolic link, an uncreatable file ...)
};
std::string_view SaveProblemName(SaveProblem problem);
// Failed writes counted by kind, as a log line says them: "3 disk full, 1 write error".
std::string SaveFailureCounts(const std::map<SaveProblem, long>& failures);

// What a player may need to be told about their save.
struct SaveHealth {
  bool saving = true;  // the last write reached durable storage
  SaveProblem problem = SaveProblem::None;
  // Parts of a damaged save that could not be kept when it was repaired at start-up: "progress",
  // "wallets", "history" or "other".
  std::vector<std::string> lost;
};

struct PrefEntry {
  std::string key;
  PrefValue value;
  PrefType Type() const { return TypeOf(value); }
};

// The game's key-value store. Keys are case-sensitive byte strings; every key holds one typed value.
//
// Typing rules:
// - A read of an absent key gives the default passed (0, 0 or "" unless given).
// - A read with another type than the one stored also gives the default: an int read of a float
//   key does not convert, so a value written under the wrong type is noticed rather than rounded.
// - A write replaces the value and its type; HasKey is true whatever the type.
//
// Writes return whether the value reached durable storage. A value that could not be written is
// still kept for this run, so the game goes on consistently; it is lost when the process ends.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // The stored value of any type, or nothing when the key is absent.
  std::optional<PrefValue> Get(std::string_view key) const;
  bool HasKey(std::string_view key) const { return Lookup(key) != nullptr; }

  bool SetInt(std::string_view key, std::int32_t value) { return Set(key, PrefValue(value)); }
  bool SetFloat(std::string_view key, float value) { return Set(key, PrefValue(value)); }
  bool SetString(std::string_view key, std::string_view value) {
    return Set(key, PrefValue(std::string(value)));
  }
  virtual bool Set(std::string_view key, PrefValue value) = 0;

  // Deleting an absent key is not a failure.
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // Every write is already durable when it returns; Save only compacts what is on disk.
  virtual bool Save() = 0;

  // Every key with its value, sorted by key (byte order).
  virtual std::vector<PrefEntry> Entries() const = 0;

  // Whether writes are being saved, and what a repair at start-up could not keep. A store in
  // memory always saves (there is nowhere else to save to).
  virtual SaveHealth Health() const { return {}; }

  // Writes between BeginBatch and EndBatch go to disk together, in one transaction, when EndBatch
  // commits (a write in between returns whether it joined the batch). Nested batches join the
  // outermost one. For start-up, where nothing is acknowledged to the player before the batch
  // ends.
  virtual void BeginBatch() {}
  // Whether the batch reached durable storage.
  virtual bool EndBatch() { return true; }

 protected:
  // The stored value or nullptr; valid until the next write.
  virtual const PrefValue* Lookup(std::string_view key) const = 0;
};

// The process-wide store that framework and game code use.
//
// The app installs the SQLite store at start-up and test fixtures install a memory store; both go
// through SetPrefs, which takes ownership and hands back the store that was installed before (so a
// fixture can restore it). If nothing was installed, the first Prefs() call installs a memory
// store and says so once in the log: nothing crashes, but nothing persists either.
PreferenceStore& Prefs();
std::unique_ptr<PreferenceStore> SetPrefs(std::unique_ptr<PreferenceStore> store);

// A batch of Prefs() for the life of a scope: a start-up that writes many defaults at once.
class PreferenceBatch {
 public:
  PreferenceBatch() : store_(Prefs()) { store_.BeginBatch(); }
  ~PreferenceBatch() { store_.EndBatch(); }
  PreferenceBatch(const PreferenceBatch&) = delete;
  PreferenceBatch& operator=(const PreferenceBatch&) = delete;

 private:
  PreferenceStore& store_;
};

}  // namespace bs
