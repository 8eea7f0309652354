/*
 * Supplies the non-template parts of the JSON record store: key names, conversion of the sound
 * switches, compact text output and the warning for an unreadable record.
 */
#include "framework/LocalDataModel.h"

#include <array>

namespace bs {

namespace {
// Indexed by the enumerator's number, so the order must follow LocalDataKey. Changing an entry
// changes the stored key, and records saved under the old one would read as absent.
constexpr std::array<std::string_view, 8> kKeyNames = {
    "Coin", "AttackLv", "AttackSpeedLv", "AttackAddLv", "MaxMapLv", "LocalMusicInfo", "DailyDay",
    "Today"};
}  // namespace

std::string LocalDataKeyName(LocalDataKey key) {
  // A negative value wraps to a huge index and so takes the numeric branch: -1 gives "-1".
  const auto index = static_cast<size_t>(key);
  if (index < kKeyNames.size()) return std::string(kKeyNames[index]);
  return std::to_string(static_cast<int>(key));
}

void to_json(nlohmann::json& json, const LocalMusicInfo& info) {
  json = {{"IsBgMusic", info.IsBgMusic},
          {"IsEffectMusic", info.IsEffectMusic},
          {"IsShake", info.IsShake}};
}

void from_json(const nlohmann::json& json, LocalMusicInfo& info) {
  const LocalMusicInfo defaults;
  // A field of the wrong type, or JSON that is not an object, throws here; Parse catches it and
  // returns T{}.
  info.IsBgMusic = json.value("IsBgMusic", defaults.IsBgMusic);
  info.IsEffectMusic = json.value("IsEffectMusic", defaults.IsEffectMusic);
  info.IsShake = json.value("IsShake", defaults.IsShake);
}

std::string LocalDataModel::JsonText(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalDataModel::ReportUnreadable(const std::string& recordKey, std::string_view reason) {
  Log::Warning(FormatIndexed("Stored record {0} is unreadable ({1}); using the default record",
                             {recordKey, reason}));
}

}  // namespace bs
