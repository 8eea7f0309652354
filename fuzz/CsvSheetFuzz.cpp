// libFuzzer target for the sheet reader of langconv: any bytes either parse or give a message;
// a parsed sheet written back as CSV reads as the same rows, and the data asset made from it
// reads back as the same texts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/LanguageConfig.h"
#include "langconv/ExcelTool.h"

namespace {

using bs::ExcelTool;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  // The detail is a string_view with no terminating zero, so its length goes in through the
  // precision; the abort that follows is what makes libFuzzer report the input as a crash.
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// Every field quoted, quotes doubled, LF line ends.
std::string WriteCsv(const std::vector<ExcelTool::Row>& rows) {
  // Quoting every cell lets commas, quotes and line breaks inside it survive the second parse; the
  // cell a"b is written as "a""b".
  std::string out;
  for (const ExcelTool::Row& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += ',';
      out += '"';
      for (char ch : row[c]) {
        if (ch == '"') out += '"';
        out += ch;
      }
      out += '"';
    }
    out += '\n';
  }
  return out;
}

void CheckAsset(const std::vector<ExcelTool::Row>& items) {
  std::string error;
  const auto table = bs::ExcelManager::FromJson(ExcelTool::LanguageConfigJson(items), error);
  if (!table) Fail("data asset does not read back", error);
  if (table->_dataArray.size() != items.size()) Fail("data asset lost rows", "");
  // The row counts were found equal above, so r is a valid index on both sides.
  for (std::size_t r = 0; r < items.size(); ++r)
    if (table->_dataArray[r].Items != items[r]) Fail("data asset changed a row", items[r][0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto sheet = ExcelTool::ParseCsv(text, error);
  if (!sheet) {
    // Refusing the input is a valid outcome, but only with a message.
    if (error.empty()) Fail("refused without a message", text);
    return 0;
  }
  if (sheet->rowNum != static_cast<int>(sheet->rows.size()))
    Fail("rowNum is not the row count", text);
  for (const ExcelTool::Row& row : sheet->rows) {
    if (row.empty()) Fail("a row without cells", text);
    if (static_cast<int>(row.size()) > sheet->columnNum) Fail("columnNum is not the widest", text);
  }

  std::string again;
  // The comparison covers rows alone, so the rewritten text may differ from the input in quoting
  // and line ends.
  const auto reread = ExcelTool::ParseCsv(WriteCsv(sheet->rows), again);
  if (!reread) Fail("written sheet does not parse", again);
  if (reread->rows != sheet->rows) Fail("written sheet reads as other rows", text);

  const auto items = ExcelTool::ItemRows(*sheet, ExcelTool::LanguageColumns);
  for (const ExcelTool::Row& row : items)
    if (row.size() != ExcelTool::LanguageColumns || row[0].empty()) Fail("item row shape", text);
  CheckAsset(items);
  // Without a fixed column count the row shape is not checked here, only that the rows survive the
  // JSON round trip.
  CheckAsset(ExcelTool::ItemRows(*sheet, std::nullopt));

  std::string problems;
  // Problems reported next to an accepted config are tolerated; only a refusal must explain
  // itself.
  if (const auto config = ExcelTool::ConfigRows(*sheet, problems)) {
    // The order of the tests matters: row[0] needs a non-empty row, and front() a non-empty first
    // cell.
    for (const ExcelTool::Row& row : *config)
      if (row.empty() || row[0].empty() || row[0].front() == '#' || row.back().empty())
        Fail("config row shape", text);
  } else if (problems.empty()) {
    Fail("config refused without a message", text);
  }
  return 0;
}
