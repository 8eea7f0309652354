/*
 * Checks the path from a key/value sheet to the game's config table. In-memory CSV goes through
 * Convert, which chains the parser and the row rules, and the result is compared with expected
 * rows or with the exact error text. The last two tests work on paths under the source tree: a
 * missing sheet must give an error, and the committed JSON must equal what the committed sheet
 * converts to and load back through the game's own reader.
 */
#include <gtest/gtest.h>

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

std::filesystem::path Repo() { return BILLSTACK_SOURCE_DIR; }

// Returns nothing when either step fails, and `error` then holds the message of the step that
// failed. ConfigRows runs on a sheet that parsed, so a syntax error is never mixed with row
// errors.
std::optional<Rows> Convert(std::string_view csv, std::string& error) {
  const auto sheet = ExcelTool::ParseCsv(csv, error);
  if (!sheet) return std::nullopt;
  return ExcelTool::ConfigRows(*sheet, error);
}

TEST(ExcelToolConfig, KeepsValuesAsWrittenAndLeavesNotesOut) {
  struct Case {
    const char* name;
    std::string csv;
    Rows rows;
  };
  // In "A,1,," the two empty cells have no value after them and are dropped, leaving {"A", "1"}.
  // In "B,5,7,,9" the empty cell stays, because dropping it would move 9 to another position in
  // the list.
  const std::vector<Case> cases = {
      {"scalar and list", "Key,Value\nA,1\nB,5,7,9\n", {{"A", "1"}, {"B", "5", "7", "9"}}},
      {"padding after the last value dropped", "Key,Value,,\nA,1,,\n", {{"A", "1"}}},
      {"a gap inside a list kept", "Key,Value\nB,5,7,,9\n", {{"B", "5", "7", "", "9"}}},
      {"a key without a value kept", "Key,Value\nEmptyList,,\n", {{"EmptyList"}}},
      {"notes and blank rows left out",
       "Key,Value\n\"# about A, and more\"\nA,1\n,,\n\nB,2\n",
       {{"A", "1"}, {"B", "2"}}},
      {"quoted cells with commas",
       "Key,Value\nNames,\"Smith, J\",Doe\n",
       {{"Names", "Smith, J", "Doe"}}},
      {"header only", "Key,Value\n", {}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto rows = Convert(c.csv, error);
    // Has to stop the test on failure, since the next line dereferences `rows`.
    ASSERT_TRUE(rows) << c.name << ": " << error;
    EXPECT_EQ(*rows, c.rows) << c.name;
  }
}

// Rows the game could never read as meant stop the conversion, each named by its sheet row.
TEST(ExcelToolConfig, RefusesRowsTheGameCouldNotRead) {
  struct Case {
    const char* name;
    std::string csv;
    std::string error;
  };
  // Rows are counted from 1 with the header as row 1, so ",5" after the header and "A,1" is row 3.
  const std::vector<Case> cases = {
      {"values without a key", "Key,Value\nA,1\n,5\n", "row 3: values without a key"},
      {"blank before the key", "Key,Value\n ExtraData_TimeLeft,180\n",
       "row 2: key \" ExtraData_TimeLeft\" has blanks around it"},
      {"blank after the key", "Key,Value\nA ,1\n", "row 2: key \"A \" has blanks around it"},
      {"key given twice", "Key,Value\nA,1\nB,2\nA,3\n", "row 4: key \"A\" was given in row 2"},
      {"every problem listed", "Key,Value\nA,1\n,2\nA,3\n",
       "row 3: values without a key\nrow 4: key \"A\" was given in row 2"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Convert(c.csv, error)) << c.name;
    // Compares the whole message, so the order of the problems and the line break between them are
    // checked too.
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(ExcelToolConfig, FileErrorsNameTheSheet) {
  std::string error;
  EXPECT_FALSE(ExcelTool::CreateConfigItemArray(Repo() / "no-such-sheet.csv", error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

// The committed table is what the converter makes of the committed sheet (regenerate with the
// `extra_data_config` target), in the form the game reads.
TEST(ExcelToolConfig, CommittedTableMatchesTheSheet) {
  const auto sheetPath = Repo() / ExcelConfig::ExcelsFolder / ExcelConfig::ExtraDataSheet;
  const auto assetPath = Repo() / ExcelConfig::AssetFolder / ExcelConfig::ExtraDataAsset;
  std::string error;
  const auto rows = ExcelTool::CreateConfigItemArray(sheetPath, error);
  ASSERT_TRUE(rows) << error;
  // Binary mode keeps line endings as stored, which the byte-for-byte comparison below relies on.
  std::ifstream in(assetPath, std::ios::binary);
  std::ostringstream asset;
  asset << in.rdbuf();
  EXPECT_EQ(asset.str(), ExcelTool::LanguageConfigJson(*rows));

  const auto table = ExcelManager::FromJson(asset.str(), error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->_dataArray.size(), rows->size());
  // Spot-checks the first row after loading; the other rows are covered by the count and by the
  // text comparison above.
  EXPECT_EQ(table->_dataArray.front().Items, rows->front());
}

}  // namespace
}  // namespace bs
