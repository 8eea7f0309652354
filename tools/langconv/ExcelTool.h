#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

// Reads the localisation sheet and writes the data asset "DataAssets/LanguageConfig".
//
// The sheet is a UTF-8 CSV file (RFC 4180: fields separated by commas, a field in double quotes
// may hold commas, line breaks and doubled quotes; CRLF or LF line ends; an optional BOM). Its
// first row is a header; every later row is one text: the key, then one cell per language in
// LanguageType order.
class ExcelTool {
 public:
  using Row = std::vector<std::string>;

  // One cell per LanguageType member: the key column and the 19 languages.
  static constexpr std::size_t LanguageColumns = 20;

  struct Sheet {
    std::vector<Row> rows;  // every row, header included, cells as written
    int columnNum = 0;      // cells of the widest row
    int rowNum = 0;         // rows, header included
  };

  // Parses CSV text. Nothing, with a message naming the line, for text that is not UTF-8, a
  // quoted field that never ends, or a quote inside an unquoted field.
  static std::optional<Sheet> ParseCsv(std::string_view text, std::string& error);
  // Reads and parses a file.
  static std::optional<Sheet> ReadExcel(const std::filesystem::path& filePath, int& columnNum,
                                        int& rowNum, std::string& error);

  // The text rows (header skipped) with exactly LanguageColumns cells each: longer rows are cut,
  // shorter ones padded with empty cells (which fall back to English in the game). Rows with an
  // empty key are left out: nothing can look them up.
  static std::optional<std::vector<Row>> CreateItemArrayWithExcel(
      const std::filesystem::path& filePath, std::string& error);
  // The same rows with every column of the sheet kept as written.
  static std::optional<std::vector<Row>> CreateItemArrayWithExcel_New(
      const std::filesystem::path& filePath, std::string& error);

  // The text rows of a parsed sheet: header skipped, empty keys left out, and, when `columns` is
  // given, cut or padded to that many cells.
  static std::vector<Row> ItemRows(const Sheet& sheet, std::optional<std::size_t> columns);

  // The rows of a key-value configuration sheet (header skipped): each row's cells as written, up
  // to its last non-empty cell. Blank rows and notes (a key starting with "#") are left out.
  // Nothing, with every problem listed by sheet row in `error`, when a row has values but no key,
  // a key has blanks around it (no lookup would find it), or a key was given before (the game
  // would only ever read the first).
  static std::optional<std::vector<Row>> ConfigRows(const Sheet& sheet, std::string& error);
  // Reads a configuration sheet file into its rows.
  static std::optional<std::vector<Row>> CreateConfigItemArray(
      const std::filesystem::path& filePath, std::string& error);

  // The data asset: {"_dataArray": [{"Items": [...]}, ...]}, one row per line, UTF-8 kept as is.
  static std::string LanguageConfigJson(const std::vector<Row>& items);
};

}  // namespace bs
