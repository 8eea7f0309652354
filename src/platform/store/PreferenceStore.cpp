/*
 * Turns preference values into types, names and text, gives typed reads on top of a store's
 * Lookup, and owns the one store the process uses. The getters work with whichever store is
 * installed, since only Lookup differs between them. SetPrefs should run before the first Prefs
 * call, or early writes land in the in-memory fallback.
 */
#include "platform/store/PreferenceStore.h"

#include <charconv>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace bs {

// Relies on the order of the alternatives in PrefValue: reordering them would silently change the
// reported types.
PrefType TypeOf(const PrefValue& value) {
  switch (value.index()) {
    case 0:
      return PrefType::Int;
    case 1:
      return PrefType::Float;
    default:
      return PrefType::String;
  }
}

std::string_view PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "string";
}

// Three DiskFull failures give "3 disk full"; further entries follow after ", " in the order of
// the enum, and an empty map gives an empty string.
std::string SaveFailureCounts(const std::map<SaveProblem, long>& failures) {
  std::string counts;
  for (const auto& [problem, count] : failures) {
    counts += (counts.empty() ? "" : ", ") + std::to_string(count) + " " +
              std::string(SaveProblemName(problem));
  }
  return counts;
}

std::string_view SaveProblemName(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::None:
      return "none";
    case SaveProblem::DiskFull:
      return "disk full";
    case SaveProblem::WriteError:
      return "write error";
    case SaveProblem::ReadOnly:
      return "read-only";
    case SaveProblem::Unavailable:
      return "unavailable";
  }
  return "unavailable";
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives "0.1"; 64 bytes hold any int32 or float in this form.
std::string PrefValueText(const PrefValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  char buffer[64];
  std::to_chars_result result;
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    result = std::to_chars(buffer, buffer + sizeof buffer, *i);
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
  }
  return std::string(buffer, result.ptr);
}

// A value stored under another type is not converted: a float 3.0 read here gives defaultValue,
// just as a missing key does.
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const PrefValue* v = Lookup(key);
  const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* v = Lookup(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* v = Lookup(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

std::optional<PrefValue> PreferenceStore::Get(std::string_view key) const {
  const PrefValue* v = Lookup(key);
  if (!v) return std::nullopt;
  return *v;
}

namespace {
// A function-local static is built on first use, so code running during static initialization can
// already reach it.
std::unique_ptr<PreferenceStore>& Installed() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

PreferenceStore& Prefs() {
  auto& store = Installed();
  if (!store) {
    Log::Warning("No preference store installed; keeping preferences in memory only");
    store = std::make_unique<MemoryPreferenceStore>();
  }
  return *store;
}

// Hands the previous store to the caller; references obtained from Prefs() dangle once that store
// is destroyed. After a null store, the next Prefs() call creates a new in-memory one.
std::unique_ptr<PreferenceStore> SetPrefs(std::unique_ptr<PreferenceStore> store) {
  return std::exchange(Installed(), std::move(store));
}

}  // namespace bs
