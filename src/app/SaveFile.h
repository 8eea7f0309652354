#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reward/RewardLedger.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

// Everything a player's save holds: the game's stored values and the reward layer's tables.
struct SaveContents {
  std::vector<PrefEntry> prefs;  // sorted by key
  RewardLedgerRows reward;
};

// The save file: one JSON object (docs/automation.md, "Save export and import")
//   {"format": "billstack-save", "version": 1, "prefs": [...], "reward": {...},
//    "checksum": "sha256:<hex>"}
// where the checksum is the SHA-256 of the object without "checksum", written compactly with its
// keys sorted. Floats are written as their shortest exact text, so every value reads back as
// itself.
class SaveFile {
 public:
  static constexpr std::string_view kFormat = "billstack-save";
  static constexpr int kVersion = 1;
  // A file of this size or more is refused unread.
  static constexpr std::uintmax_t kMaxBytes = 10u * 1024 * 1024;
  // The file the settings panel writes and reads, in the data directory.
  static constexpr const char* kPanelFileName = "billstack-save.json";

  static std::string Write(const SaveContents& save);
  // Checks the whole text (form, version, checksum, then every entry through the checks the game
  // makes when it reads the value) and gives the contents, or nothing with `error` naming the
  // first thing that is wrong.
  static std::optional<SaveContents> Read(std::string_view text, std::string& error);
  // The same for a file: a regular file under kMaxBytes.
  static std::optional<SaveContents> ReadFile(const std::filesystem::path& file,
                                              std::string& error);

  // What the game would refuse in a stored value when it reads it back ("" when nothing): the
  // balance board's amounts, the upgrade catalogues' level lists, the schedule's integer, the
  // number format, reduced motion and mute all (int 0 or 1).
  static std::string ValueProblem(std::string_view key, const PrefValue& value);
};

}  // namespace bs
