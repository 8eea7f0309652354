/*
 * Turns CSV sheets into rows of cells, and rows into the JSON text of a data asset. A file goes
 * through ReadExcel and ParseCsv into a Sheet; ItemRows then picks the rows of a text sheet, while
 * ConfigRows picks and checks those of a key-value sheet. LanguageConfigJson is a separate last
 * step that the caller runs on the rows it got. The functions share no state: a failure travels up
 * as an empty optional plus a message in error, to which the file readers add the path.
 */
#include "langconv/ExcelTool.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bs {

namespace {

// Byte offset of the first byte that breaks UTF-8, or npos when the text is well formed
// (overlong forms, surrogates and code points past U+10FFFF are refused too).
std::size_t FirstInvalidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return i;
    }
    // A sequence cut off by the end of the text is reported at its lead byte, before the loop
    // below could read past the end.
    if (i + len > s.size()) return i;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs this length. The bytes C0 AF decode to 0x2F, which is
    // under 0x80 and fits in one byte, so they are refused as overlong.
    const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += len;
  }
  return std::string_view::npos;
}

int LineOf(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace

// Works in one pass over the bytes: outside quotes, commas and line breaks close fields and rows;
// inside, only a quote has meaning. Going byte by byte cannot split a character, because the bytes
// of a multi-byte UTF-8 sequence are all 0x80 or higher.
std::optional<ExcelTool::Sheet> ExcelTool::ParseCsv(std::string_view text, std::string& error) {
  // A BOM is valid UTF-8, so if left in place it would become part of the first header cell.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
    error = "line " + std::to_string(LineOf(text, bad)) + ": not UTF-8 text";
    return std::nullopt;
  }

  Sheet sheet;
  Row row;
  std::string field;
  bool quoted = false;     // inside a quoted field
  bool wasQuoted = false;  // the current field was quoted and has been closed
  // Needed at the end of the text: a last line holding just "" leaves both field and row empty,
  // yet it is a row.
  bool rowStarted = false;
  int line = 1;
  int quoteLine = 1;  // where the open quoted field began
  const auto endField = [&] {
    row.push_back(std::move(field));
    field.clear();
    wasQuoted = false;
  };
  // The pending field is always closed first, so a blank line becomes a row with one empty cell.
  // ItemRows and ConfigRows drop such rows.
  const auto endRow = [&] {
    endField();
    sheet.rows.push_back(std::move(row));
    row.clear();
    rowStarted = false;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote stands for one: "a""b" gives a"b. The second quote is skipped so that it
        // does not close the field.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
          wasQuoted = true;
        }
      } else {
        // Breaks inside a cell still count, or later messages would name too early a line.
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == ',') {
      endField();
      rowStarted = true;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // A CR with no LF after it does not get here; it is treated as ordinary text.
      continue;  // the LF ends the row
    } else if (c == '\n') {
      endRow();
      ++line;
    } else if (c == '"') {
      if (!field.empty() || wasQuoted) {
        error = "line " + std::to_string(line) + ": a quote inside an unquoted field";
        return std::nullopt;
      }
      quoted = true;
      // By the time an unclosed field is noticed, line has moved on to the end of the text.
      quoteLine = line;
      rowStarted = true;
    } else {
      if (wasQuoted) {
        error = "line " + std::to_string(line) + ": text after a closing quote";
        return std::nullopt;
      }
      field += c;
      rowStarted = true;
    }
  }
  if (quoted) {
    error = "line " + std::to_string(quoteLine) + ": a quoted field never ends";
    return std::nullopt;
  }
  // The last line needs no line break.
  if (rowStarted || !field.empty() || !row.empty()) endRow();

  for (const Row& r : sheet.rows)
    sheet.columnNum = std::max(sheet.columnNum, static_cast<int>(r.size()));
  sheet.rowNum = static_cast<int>(sheet.rows.size());
  return sheet;
}

std::optional<ExcelTool::Sheet> ExcelTool::ReadExcel(const std::filesystem::path& filePath,
                                                     int& columnNum, int& rowNum,
                                                     std::string& error) {
  // Binary mode keeps line ends as they are in the file; the parser handles both kinds.
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    error = filePath.string() + ": cannot be opened";
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  auto sheet = ParseCsv(content.str(), error);
  if (!sheet) {
    error = filePath.string() + ": " + error;
    return std::nullopt;
  }
  columnNum = sheet->columnNum;
  rowNum = sheet->rowNum;
  return sheet;
}

std::vector<ExcelTool::Row> ExcelTool::ItemRows(const Sheet& sheet,
                                                std::optional<std::size_t> columns) {
  std::vector<Row> items;
  // Row 0 is the header, so an empty sheet or one with just a header gives no items.
  for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
    Row row = sheet.rows[r];
    if (row.empty() || row[0].empty()) continue;
    // With 20 columns, a row of 3 cells gains 17 empty ones and a row of 22 loses its last 2.
    if (columns) row.resize(*columns);
    items.push_back(std::move(row));
  }
  return items;
}

std::optional<std::vector<ExcelTool::Row>> ExcelTool::CreateItemArrayWithExcel(
    const std::filesystem::path& filePath, std::string& error) {
  int columnNum = 0, rowNum = 0;
  auto sheet = ReadExcel(filePath, columnNum, rowNum, error);
  if (!sheet) return std::nullopt;
  return ItemRows(*sheet, LanguageColumns);
}

std::optional<std::vector<ExcelTool::Row>> ExcelTool::CreateItemArrayWithExcel_New(
    const std::filesystem::path& filePath, std::string& error) {
  int columnNum = 0, rowNum = 0;
  auto sheet = ReadExcel(filePath, columnNum, rowNum, error);
  if (!sheet) return std::nullopt;
  return ItemRows(*sheet, std::nullopt);
}

std::optional<std::vector<ExcelTool::Row>> ExcelTool::ConfigRows(const Sheet& sheet,
                                                                 std::string& error) {
  std::vector<Row> items;
  std::vector<std::pair<std::string, std::size_t>> seen;  // key, sheet row
  std::string problems;
  // Problems are gathered instead of stopping at the first. Index r counts from 0, so r = 1 is
  // reported as row 2. Rows are counted, not text lines, and the two differ once a cell holds a
  // line break.
  const auto problem = [&](std::size_t r, const std::string& what) {
    if (!problems.empty()) problems += '\n';
    problems += "row " + std::to_string(r + 1) + ": " + what;
  };
  for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
    // Trimmed on a copy: a, empty, b, empty becomes a, empty, b. A row of empty cells shrinks to
    // nothing and is skipped.
    Row row = sheet.rows[r];
    while (!row.empty() && row.back().empty()) row.pop_back();
    if (row.empty()) continue;
    const std::string& key = row[0];
    // Tested before the key checks, so notes may repeat or end in a blank.
    if (key.starts_with('#')) continue;
    if (key.empty()) {
      problem(r, "values without a key");
      continue;
    }
    // The key is known to be non-empty here, as front and back require. The cast matters because
    // isspace is undefined for negative values, which non-ASCII bytes can be as plain char.
    if (std::isspace(static_cast<unsigned char>(key.front())) ||
        std::isspace(static_cast<unsigned char>(key.back()))) {
      problem(r, "key \"" + key + "\" has blanks around it");
      continue;
    }
    const auto earlier = std::find_if(seen.begin(), seen.end(),
                                      [&](const auto& entry) { return entry.first == key; });
    if (earlier != seen.end()) {
      problem(r, "key \"" + key + "\" was given in row " + std::to_string(earlier->second + 1));
      continue;
    }
    // key refers into row, so it is copied before row is moved away.
    seen.emplace_back(key, r);
    items.push_back(std::move(row));
  }
  // A single bad row withholds the whole sheet.
  if (!problems.empty()) {
    error = problems;
    return std::nullopt;
  }
  return items;
}

std::optional<std::vector<ExcelTool::Row>> ExcelTool::CreateConfigItemArray(
    const std::filesystem::path& filePath, std::string& error) {
  int columnNum = 0, rowNum = 0;
  auto sheet = ReadExcel(filePath, columnNum, rowNum, error);
  if (!sheet) return std::nullopt;
  auto items = ConfigRows(*sheet, error);
  if (!items) error = filePath.string() + ":\n" + error;
  return items;
}

std::string ExcelTool::LanguageConfigJson(const std::vector<Row>& items) {
  std::string out = "{\n  \"_dataArray\": [";
  for (std::size_t i = 0; i < items.size(); ++i) {
    // dump without an indent gives one line, such as {"Items":["a","b"]}, and escapes line breaks
    // within cells. By default it throws on invalid UTF-8, which ParseCsv has already refused for
    // rows that come from a sheet.
    nlohmann::json row = {{"Items", items[i]}};
    out += i == 0 ? "\n    " : ",\n    ";
    out += row.dump();
  }
  out += items.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace bs
