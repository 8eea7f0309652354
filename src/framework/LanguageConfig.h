#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

// One row of the localisation table: cell 0 is the key, cell n the text for LanguageType n.
struct ExcelItem {
  std::vector<std::string> Items;
};

// The localisation table as the data asset "DataAssets/LanguageConfig" holds it:
// {"_dataArray": [{"Items": ["key", "English", ...]}, ...]}.
struct ExcelManager {
  std::vector<ExcelItem> _dataArray;

  // Nothing, with the reason in `error`, for text that is not such a table. A row that is not an
  // object with an "Items" list of strings makes the whole table unreadable: a half-read table
  // would show wrong texts without anyone noticing.
  static std::optional<ExcelManager> FromJson(std::string_view text, std::string& error);
};

}  // namespace bs
