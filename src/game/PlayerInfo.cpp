/*
 * Keeps the game's saved values in memory and in the preference store at the same time. Init reads
 * each key, checks what it finds and hands the result to the matching setter, so once Init has run
 * the fields and the store agree. Amounts of money travel as text and are accepted only if
 * BigNumAddition recognises them, while the schedule is a 32-bit integer.
 */
#include "game/PlayerInfo.h"

#include <variant>

#include "game/BigNumAddition.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/store/PrefValueDiagnostic.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(PlayerInfo)

void PlayerInfo::Init() {
  // The order is the one the game has always restored them in; nothing depends on it but the
  // order of the writes.
  LocalSafeBoxCurrent(RestoreMoney(kLocalSafeBoxCurrent, "0"));
  LocalSafeBoxSecond(RestoreMoney(kLocalSafeBoxSecond, "0"));
  LocalSafeBoxTotal(RestoreMoney(kLocalSafeBoxTotal, "0"));
  LocalTapMoney(RestoreMoney(kLocalTapMoney, "1"));
  LocalIncreasePerSecond(RestoreMoney(kLocalIncreasePerSecond, "0"));
  LocalScoreNum(RestoreMoney(kLocalScoreNum, "0"));

  // The store holds typed values. An absent key leaves 0 without a word; a value of another type,
  // such as the text "3", also gives 0 but logs a warning.
  std::int32_t schedule = 0;
  if (auto stored = Prefs().Get(kLocalCurrentSchedule)) {
    if (const auto* value = std::get_if<std::int32_t>(&*stored)) {
      schedule = *value;
    } else {
      Log::Warning(FormatIndexed("PlayerInfo: stored {0} is not an integer ({1}); using 0",
                                 {kLocalCurrentSchedule, PrefValueDiagnostic(*stored)}));
    }
  }
  // Written back even after a fallback, which replaces the unusable value, so the same warning
  // does not return at the next start.
  LocalCurrentSchedule(schedule);
}

// An absent key is normal on a first run and gives the default silently; only a value that is
// present but unusable is reported. Nothing is written here, the caller's setter does that.
std::string PlayerInfo::RestoreMoney(std::string_view key, std::string_view defaultValue) {
  auto stored = Prefs().Get(key);
  if (!stored) return std::string(defaultValue);
  // The type test has to come first, because the amount check can only look at text.
  if (const auto* text = std::get_if<std::string>(&*stored);
      text && BigNumAddition::IsHeldAmount(*text))
    return *text;
  Log::Warning(FormatIndexed("PlayerInfo: stored {0} is not an amount (\"{1}\"); using {2}",
                             {key, PrefValueDiagnostic(*stored), defaultValue}));
  return std::string(defaultValue);
}

void PlayerInfo::LocalTapMoney(std::string_view value) {
  localTapMoney = value;
  Prefs().SetString(kLocalTapMoney, value);
}

void PlayerInfo::LocalIncreasePerSecond(std::string_view value) {
  localIncreasePerSecond = value;
  Prefs().SetString(kLocalIncreasePerSecond, value);
}

void PlayerInfo::LocalScoreNum(std::string_view value) {
  localScoreNum = value;
  Prefs().SetString(kLocalScoreNum, value);
}

void PlayerInfo::LocalSafeBoxTotal(std::string_view value) {
  localSafeBoxTotal = value;
  Prefs().SetString(kLocalSafeBoxTotal, value);
}

void PlayerInfo::LocalSafeBoxSecond(std::string_view value) {
  localSafeBoxSecond = value;
  Prefs().SetString(kLocalSafeBoxSecond, value);
}

void PlayerInfo::LocalSafeBoxCurrent(std::string_view value) {
  localSafeBoxCurrent = value;
  Prefs().SetString(kLocalSafeBoxCurrent, value);
}

void PlayerInfo::LocalCurrentSchedule(std::int32_t value) {
  localCurrentSchedule = value;
  Prefs().SetInt(kLocalCurrentSchedule, value);
}

}  // namespace bs
