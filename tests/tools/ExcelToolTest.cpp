/*
 * Tests the converter behind the language table in the order data moves through it: CSV text to a
 * sheet, sheet to item rows, rows to JSON, and JSON back through the game's reader. The first
 * tests use small in-memory inputs, while the file tests read the committed sheet and asset. Those
 * last ones also guard the content itself, so a translator's edit can fail them without any change
 * to the code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/LanguageConfig.h"
#include "langconv/ExcelConfig.h"
#include "langconv/ExcelTool.h"

namespace bs {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads bytes unchanged, without line-ending translation. A file that can't be opened yields an
// empty string, which then shows up as a mismatch in the caller.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path Repo() { return BILLSTACK_SOURCE_DIR; }

struct CsvCase {
  const char* name;
  std::string text;
  Rows rows;
};

TEST(ExcelToolCsv, ParsesRfc4180Fields) {
  // A final line break ends the last row and doesn't open another, so "a\n\nb\n" is three rows,
  // not four. A quoted line break belongs to its cell and keeps its CRLF.
  const std::vector<CsvCase> cases = {
      {"plain rows, LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"CRLF and no final break", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"empty cells kept", "a,,\n,b,\n", {{"a", "", ""}, {"", "b", ""}}},
      {"quoted comma", "\"x, y\",z\n", {{"x, y", "z"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",q\n", {{"say \"hi\"", "q"}}},
      {"line break inside quotes", "\"one\r\ntwo\",3\n", {{"one\r\ntwo", "3"}}},
      {"empty quoted field", "\"\",a\n", {{"", "a"}}},
      {"byte order mark skipped", "\xEF\xBB\xBFKey,En\n", {{"Key", "En"}}},
      {"inner spaces kept", "Apartment house    for,x\n", {{"Apartment house    for", "x"}}},
      {"blank line is a row of one empty cell", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"multi-byte text", "日本,ไทย,العربية\n", {{"日本", "ไทย", "العربية"}}},
  };
  for (const CsvCase& c : cases) {
    std::string error;
    const auto sheet = ExcelTool::ParseCsv(c.text, error);
    ASSERT_TRUE(sheet) << c.name << ": " << error;
    EXPECT_EQ(sheet->rows, c.rows) << c.name;
    // The stored row count must agree with the rows themselves, as ReadExcel's callers loop by
    // count.
    EXPECT_EQ(sheet->rowNum, static_cast<int>(c.rows.size())) << c.name;
  }
}

TEST(ExcelToolCsv, RefusesMalformedText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a,b\n\"never closed,c\n", "line 2: a quoted field never ends"},
      {"a,b\nab\"c,d\n", "line 2: a quote inside an unquoted field"},
      {"\"x\"y,z\n", "line 1: text after a closing quote"},
      {"ok\nbad \xC3(\n", "line 2: not UTF-8 text"},
      {"\xED\xA0\x80\n", "line 1: not UTF-8 text"},  // a UTF-16 surrogate
      {"\xC0\xAF\n", "line 1: not UTF-8 text"},      // overlong "/"
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ExcelTool::ParseCsv(text, error)) << message;
    EXPECT_EQ(error, message);
  }
}

TEST(ExcelToolRows, SkipsHeaderAndEmptyKeysAndShapesRows) {
  std::string error;
  const auto sheet =
      ExcelTool::ParseCsv("Key,En,PT\nHello,Hello,Olá,extra\n,orphan,x\nShort\n", error);
  ASSERT_TRUE(sheet) << error;
  // The width is that of the widest row: the header has three cells, the "Hello" row four.
  EXPECT_EQ(sheet->columnNum, 4);

  // With no column count each row keeps its own length. The header goes, and so does ",orphan,x",
  // whose key is empty.
  EXPECT_EQ(ExcelTool::ItemRows(*sheet, std::nullopt),
            (Rows{{"Hello", "Hello", "Olá", "extra"}, {"Short"}}));

  // With a column count, short rows are filled up with empty cells, so every language column can
  // be indexed.
  const Rows fixed = ExcelTool::ItemRows(*sheet, ExcelTool::LanguageColumns);
  ASSERT_EQ(fixed.size(), 2u);
  for (const auto& row : fixed) EXPECT_EQ(row.size(), ExcelTool::LanguageColumns);
  EXPECT_EQ(fixed[0][2], "Olá");
  EXPECT_EQ(fixed[0][3], "extra");  // cells past the header are kept up to the column count
  EXPECT_EQ(fixed[0][4], "");
  EXPECT_EQ(fixed[1][0], "Short");
  EXPECT_EQ(fixed[1][1], "");

  // The opposite case: a row of 25 cells must be cut down to the column count.
  Rows wide = {std::vector<std::string>(25, "c")};
  wide[0][0] = "k";
  std::string csv = "h\n";
  // The comma goes before each cell but the first, giving "k,c,c" and so on with no empty cell at
  // either end.
  for (std::size_t i = 0; i < wide[0].size(); ++i) csv += (i ? "," : "") + wide[0][i];
  const auto wideSheet = ExcelTool::ParseCsv(csv, error);
  ASSERT_TRUE(wideSheet);
  EXPECT_EQ(ExcelTool::ItemRows(*wideSheet, ExcelTool::LanguageColumns)[0].size(),
            ExcelTool::LanguageColumns);
}

TEST(ExcelToolJson, WritesTheTableTheGameReads) {
  // The quotes need escaping in JSON, and the empty last cell must come back as a cell instead of
  // vanishing.
  const Rows items = {{"Time left: *", "Time left: *", "Tempo \"restante\": *"}, {"x", ""}};
  const std::string json = ExcelTool::LanguageConfigJson(items);
  std::string error;
  const auto table = ExcelManager::FromJson(json, error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->_dataArray.size(), 2u);
  EXPECT_EQ(table->_dataArray[0].Items, items[0]);
  EXPECT_EQ(table->_dataArray[1].Items, items[1]);

  // A table without rows must still be a document the reader accepts, not an error.
  const auto empty = ExcelManager::FromJson(ExcelTool::LanguageConfigJson({}), error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->_dataArray.empty());
}

TEST(ExcelToolFiles, MissingSheetIsAnError) {
  std::string error;
  EXPECT_FALSE(ExcelTool::CreateItemArrayWithExcel(Repo() / "no-such-sheet.csv", error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

// The committed asset is what the converter makes of the committed sheet: an edit of one without
// regenerating the other fails here (regenerate with the `language_config` target).
TEST(ExcelToolFiles, CommittedAssetMatchesTheSheet) {
  const auto sheetPath = Repo() / ExcelConfig::ExcelsFolder / ExcelConfig::LanguageSheet;
  const auto assetPath = Repo() / ExcelConfig::AssetFolder / ExcelConfig::LanguageAsset;
  std::string error;
  const auto items = ExcelTool::CreateItemArrayWithExcel(sheetPath, error);
  ASSERT_TRUE(items) << error;
  EXPECT_EQ(ReadFile(assetPath), ExcelTool::LanguageConfigJson(*items));
}

// Every text of the sheet is translated: no empty cell, one cell per language, unique keys.
TEST(ExcelToolFiles, SheetIsCompleteInEveryLanguage) {
  const auto sheetPath = Repo() / ExcelConfig::ExcelsFolder / ExcelConfig::LanguageSheet;
  // ReadExcel fills both counts; `rows` includes the header.
  int columns = 0, rows = 0;
  std::string error;
  const auto sheet = ExcelTool::ReadExcel(sheetPath, columns, rows, error);
  ASSERT_TRUE(sheet) << error;
  // Demands at least one row below the header, since the loop would otherwise check nothing.
  ASSERT_GT(rows, 1);
  // The column order is part of the format, because a language is found by its position in the
  // row.
  EXPECT_EQ(sheet->rows[0], (std::vector<std::string>{"Key", "En", "PT", "JP",  "Thai", "Ru", "My",
                                                      "Vi",  "Ar", "Tr", "Phi", "CN",   "De", "IDN",
                                                      "Es",  "Fr", "TW", "Kr",  "Br",   "MX"}));
  std::vector<std::string> keys;
  for (int r = 1; r < rows; ++r) {
    const auto& row = sheet->rows[r];
    // Stops here on a wrong width, as the loops below use the same index for this row and the
    // header.
    ASSERT_EQ(row.size(), ExcelTool::LanguageColumns) << "row " << r;
    for (std::size_t c = 0; c < row.size(); ++c)
      EXPECT_FALSE(row[c].empty()) << row[0] << ", column " << sheet->rows[0][c];
    // A value marker in the key must survive translation, or the value would be lost.
    if (row[0].find('*') != std::string::npos) {
      // Starts at 1 because column 0 is the key that was just searched.
      for (std::size_t c = 1; c < row.size(); ++c)
        EXPECT_NE(row[c].find('*'), std::string::npos) << row[0] << ", " << sheet->rows[0][c];
    }
    keys.push_back(row[0]);
  }
  // Sorting puts equal keys next to each other, which is what adjacent_find needs to see a
  // duplicate.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "duplicated key";
}

}  // namespace
}  // namespace bs
