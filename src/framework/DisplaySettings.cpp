#include "framework/DisplaySettings.h"

#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

// The stored 0 or 1 under `key`; nothing when the key is absent or holds anything else (then
// with one warning, and the value left for the player's next choice to replace).
std::optional<std::int32_t> StoredChoice(std::string_view key) {
  const std::optional<PrefValue> stored = Prefs().Get(key);
  if (!stored) return std::nullopt;
  if (const auto* value = std::get_if<std::int32_t>(&*stored); value && (*value == 0 || *value == 1))
    return *value;
  Log::Warning("DisplaySettings: stored \"" + std::string(key) + "\" is " +
               PrefValueText(*stored) + ", not 0 or 1; using the default");
  return std::nullopt;
}

}  // namespace

DisplaySettings::DisplaySettings() {
  if (auto format = StoredChoice(NumberFormatKey)) numberFormat_ = static_cast<NumberFormat>(*format);
  if (auto reduced = StoredChoice(ReducedMotionKey)) reducedMotion_ = *reduced == 1;
}

void DisplaySettings::SetNumberFormat(NumberFormat format) {
  if (format == numberFormat_) return;
  numberFormat_ = format;
  Prefs().SetInt(NumberFormatKey, static_cast<std::int32_t>(format));
  onChanged.Invoke();
}

void DisplaySettings::SetReducedMotion(bool reduced) {
  if (reduced == reducedMotion_) return;
  reducedMotion_ = reduced;
  Prefs().SetInt(ReducedMotionKey, reduced ? 1 : 0);
  onChanged.Invoke();
}

NumberFormat DisplaySettings::CurrentNumberFormat() { return Instance()->numberFormat(); }

bool DisplaySettings::ReducedMotion() { return Instance()->reducedMotion(); }

}  // namespace bs
