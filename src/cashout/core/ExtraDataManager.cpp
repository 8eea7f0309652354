/*
 * Loads a configuration table once, when the component awakes, and serves its rows as typed values
 * looked up by the text in their first cell. Awake also settles which instance is the shared one,
 * and only that instance loads. Reads go from the typed getters through the row lookup to the
 * number parser. They never report a problem to the caller: a missing key or malformed number
 * gives an empty or zero value, or no list, so reads made before loading look the same as reads of
 * absent keys.
 */
#include "cashout/core/ExtraDataManager.h"

#include <charconv>
#include <cmath>

#include "framework/SingletonRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(ExtraDataManager)

ExtraDataManager* ExtraDataManager::instance = nullptr;

namespace {

// The cell without surrounding blanks and without a leading '+', which from_chars refuses.
std::string_view NumberText(std::string_view cell) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
  // "+5" becomes "5", but "+-5" keeps its plus so that the parser refuses it instead of reading
  // -5.
  if (cell.size() > 1 && cell.front() == '+' && cell[1] != '-') cell.remove_prefix(1);
  return cell;
}

template <class T>
T ParseNumber(std::string_view cell) {
  const std::string_view text = NumberText(cell);
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole cell must be a number that fits the type. "12abc", an empty cell and, for a 32-bit
  // int, "3000000000" all give 0, as does "5.0" read as an int.
  if (error != std::errc() || stop != end) return T{};
  if constexpr (std::is_floating_point_v<T>) {
    // A duration or an amount of "inf" or "nan" would poison every sum it enters.
    if (!std::isfinite(value)) return T{};
  }
  return value;
}

template <class T>
ExtraDataManager::List<T> ParseList(const ExtraDataManager::List<std::string>& cells) {
  // A missing key stays distinct from a key without values, which gives an empty list.
  if (!cells) return std::nullopt;
  std::vector<T> values;
  values.reserve(cells->size());
  // A malformed cell becomes 0 instead of being dropped, so later values keep their positions.
  for (const std::string& cell : *cells) values.push_back(ParseNumber<T>(cell));
  return values;
}

}  // namespace

// The comparison keeps a rejected duplicate from clearing the pointer to the surviving instance
// when it goes away.
ExtraDataManager::~ExtraDataManager() {
  if (instance == this) instance = nullptr;
}

void ExtraDataManager::Awake() {
  if (instance && instance != this) {
    // A duplicate takes its whole node with it, and returning here keeps it from registering or
    // loading.
    node()->Destroy();
    return;
  }
  instance = this;
  SingletonRegistry::Add("ExtraDataManager", Life(), [this] {
    // The world is fetched before Destroy, so the flush does not depend on asking a destroyed
    // component for it.
    World* w = world();
    Destroy();
    if (w) w->FlushDestroys();
  });
  Load();
}

void ExtraDataManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ExtraDataManager::Load() {
  const std::optional<std::string> text = Resources::LoadText(ConfigPath);
  // A missing asset is reported by Resources; every key then reads as its default.
  if (!text) return;
  std::string error;
  const std::optional<ExcelManager> table = ExcelManager::FromJson(*text, error);
  if (!table) {
    Log::Error(FormatIndexed(
        "ExtraDataManager: \"{0}\" is not a configuration table ({1}); every key reads as its "
        "default",
        {ConfigPath, error}));
    return;
  }
  for (std::size_t r = 0; r < table->_dataArray.size(); ++r) {
    const ExcelItem& row = table->_dataArray[r];
    if (row.Items.empty() || row.Items[0].empty()) {
      Log::Warning(FormatIndexed("ExtraDataManager: row {0} has no key and is left out",
                                 {std::to_string(r)}));
      continue;
    }
    // try_emplace keeps the first row of a repeated key; later ones are ignored without a log
    // entry.
    dicDataManager.try_emplace(row.Items[0], row);
  }
}

// The result includes the key itself at position 0, so values start at 1. The pointer refers into
// the map and is valid only while that entry exists.
const std::vector<std::string>* ExtraDataManager::Row(std::string_view key) const {
  const auto it = dicDataManager.find(key);
  return it == dicDataManager.end() ? nullptr : &it->second.Items;
}

ExtraDataManager::List<std::string> ExtraDataManager::Cells(std::string_view key) const {
  const std::vector<std::string>* row = Row(key);
  if (!row) return std::nullopt;
  std::vector<std::string> cells;
  // The list ends at the first empty cell, even if filled cells follow: the row "k", "1", "", "3"
  // yields just "1".
  for (std::size_t c = 1; c < row->size() && !(*row)[c].empty(); ++c) cells.push_back((*row)[c]);
  return cells;
}

template <>
std::string ExtraDataManager::GetValueByKey<std::string>(std::string_view key) const {
  const std::vector<std::string>* row = Row(key);
  // Scalars come from the cell after the key. A missing key and a row holding only its key both
  // give an empty string, which the numeric getters turn into 0.
  return row && row->size() > 1 ? (*row)[1] : std::string();
}

template <>
int ExtraDataManager::GetValueByKey<int>(std::string_view key) const {
  return ParseNumber<int>(GetValueByKey<std::string>(key));
}

template <>
double ExtraDataManager::GetValueByKey<double>(std::string_view key) const {
  return ParseNumber<double>(GetValueByKey<std::string>(key));
}

template <>
float ExtraDataManager::GetValueByKey<float>(std::string_view key) const {
  return ParseNumber<float>(GetValueByKey<std::string>(key));
}

template <>
bool ExtraDataManager::GetValueByKey<bool>(std::string_view key) const {
  // The match is exact and untrimmed: "true", "1" and " True" all read as false.
  return GetValueByKey<std::string>(key) == "True";
}

template <>
ExtraDataManager::List<std::string>
ExtraDataManager::GetValueByKey<ExtraDataManager::List<std::string>>(std::string_view key) const {
  return Cells(key);
}

template <>
ExtraDataManager::List<int> ExtraDataManager::GetValueByKey<ExtraDataManager::List<int>>(
    std::string_view key) const {
  // A missing key passes through as nullopt, so callers must test the list before using it.
  return ParseList<int>(Cells(key));
}

template <>
ExtraDataManager::List<double> ExtraDataManager::GetValueByKey<ExtraDataManager::List<double>>(
    std::string_view key) const {
  return ParseList<double>(Cells(key));
}

template <>
ExtraDataManager::List<float> ExtraDataManager::GetValueByKey<ExtraDataManager::List<float>>(
    std::string_view key) const {
  return ParseList<float>(Cells(key));
}

}  // namespace bs
