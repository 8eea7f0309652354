/*
 * Turns JSON text into the localisation table, checking the shape of each level before reading it
 * and giving up at the first mismatch with a reason in error.
 */
#include "framework/LanguageConfig.h"

#include <nlohmann/json.hpp>

namespace bs {

std::optional<ExcelManager> ExcelManager::FromJson(std::string_view text, std::string& error) {
  // The false argument turns exceptions off: bad text comes back as a discarded value.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  const auto rows = json.find("_dataArray");
  if (!json.is_object() || rows == json.end() || !rows->is_array()) {
    error = "no \"_dataArray\" list";
    return std::nullopt;
  }
  ExcelManager table;
  table._dataArray.reserve(rows->size());
  for (std::size_t r = 0; r < rows->size(); ++r) {
    const nlohmann::json& row = (*rows)[r];
    const auto items = row.is_object() ? row.find("Items") : row.end();
    if (!row.is_object() || items == row.end() || !items->is_array()) {
      // Rows are counted from 0 in the messages.
      error = "row " + std::to_string(r) + " has no \"Items\" list";
      return std::nullopt;
    }
    ExcelItem item;
    // An empty list is accepted here; LanguageManager::LoadTable skips such rows.
    item.Items.reserve(items->size());
    for (const nlohmann::json& cell : *items) {
      if (!cell.is_string()) {
        error = "row " + std::to_string(r) + " has a cell that is not text";
        return std::nullopt;
      }
      item.Items.push_back(cell.get<std::string>());
    }
    table._dataArray.push_back(std::move(item));
  }
  return table;
}

}  // namespace bs
