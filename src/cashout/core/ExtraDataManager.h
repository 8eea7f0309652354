#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/LanguageConfig.h"
#include "platform/engine/Component.h"

namespace bs {

// The reward layer's tuning table: key-value rows loaded once from "DataAssets/ExtraDataConfig"
// when the component is created, answered by typed lookups (ExtraDataNames holds the keys).
//
// Cell 0 of a row is its key, cells 1 and on its value. Scalars read cell 1: int, double and float
// parse it ("C" number format: a '.' decimal point, an optional sign, surrounding blanks
// ignored) and give 0 when it does not parse; bool is true only for exactly "True"; string is
// the cell as stored. Lists read cells 1, 2, ... up to the first empty cell, each cell converted
// like a scalar. A key that is not in the table gives false, 0, "" or no list (nullopt, which is
// not an empty list); so does a scalar read of a row that holds only its key.
class ExtraDataManager : public Component {
 public:
  template <class T>
  using List = std::optional<std::vector<T>>;

  static constexpr std::string_view ConfigPath = "DataAssets/ExtraDataConfig";

  // The first manager of the scene; a later one removes its own object.
  static ExtraDataManager* instance;
  static ExtraDataManager* Instance() { return instance; }

  ~ExtraDataManager() override;

  // Key (cell 0) -> its row. When two rows share a key, the first one is kept.
  std::map<std::string, ExcelItem, std::less<>> dicDataManager;

  // Supported: int, double, float, bool, std::string and List of int, double, float, string.
  template <class T>
  T GetValueByKey(std::string_view key) const {
    static_assert(!std::is_same_v<T, T>, "ExtraDataManager has no reading of this type");
    return T{};
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Load();
  // The row of `key`, or nullptr.
  const std::vector<std::string>* Row(std::string_view key) const;
  // Cells 1.. up to the first empty cell; nothing for an absent key.
  List<std::string> Cells(std::string_view key) const;
};

template <>
int ExtraDataManager::GetValueByKey<int>(std::string_view key) const;
template <>
double ExtraDataManager::GetValueByKey<double>(std::string_view key) const;
template <>
float ExtraDataManager::GetValueByKey<float>(std::string_view key) const;
template <>
bool ExtraDataManager::GetValueByKey<bool>(std::string_view key) const;
template <>
std::string ExtraDataManager::GetValueByKey<std::string>(std::string_view key) const;
template <>
ExtraDataManager::List<std::string>
ExtraDataManager::GetValueByKey<ExtraDataManager::List<std::string>>(std::string_view key) const;
template <>
ExtraDataManager::List<int> ExtraDataManager::GetValueByKey<ExtraDataManager::List<int>>(
    std::string_view key) const;
template <>
ExtraDataManager::List<double> ExtraDataManager::GetValueByKey<ExtraDataManager::List<double>>(
    std::string_view key) const;
template <>
ExtraDataManager::List<float> ExtraDataManager::GetValueByKey<ExtraDataManager::List<float>>(
    std::string_view key) const;

}  // namespace bs
