/*
 * Turns the three catalogue texts into maps of typed entries. Init cuts each text into rows and
 * cells with ParseTable and numbers the rows from 0, and that number is both the map key and the
 * entry's index. The maps are emptied first, so calling Init again rebuilds them instead of mixing
 * old and new rows.
 */
#include "game/ReadingData.h"

#include <algorithm>

#include "game/BigNumAddition.h"
#include "game/GameDataInfo.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(ReadingData)

namespace {

// Empty pieces are kept, so "a,,b" gives three and later cells stay in their columns. The pieces
// are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// Cell `i` of a row, or "" for a short row.
const std::string& Cell(const std::vector<std::string>& row, size_t i) {
  static const std::string empty;
  return i < row.size() ? row[i] : empty;
}

}  // namespace

std::vector<std::vector<std::string>> ReadingData::ParseTable(std::string_view table) {
  std::vector<std::vector<std::string>> rows;
  bool header = true;
  for (std::string_view line : Split(table, '!')) {
    // Skipped before the header test, so a leading separator is not taken for the header and a
    // trailing one adds no row.
    if (line.empty()) continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> cells;
    for (std::string_view cell : Split(line, ',')) cells.emplace_back(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::string ReadingData::CashPerSecond(std::string_view cashPerHour) {
  // Slightly more than 1/3600, so large hourly amounts never pay a hair less than their rate.
  std::string perSecond = BigNumAddition::ProductString(cashPerHour, "0.0002777777778");
  // Digits are cut, not rounded: 3600 an hour gives 1.00000000008 and becomes 1.00. With a factor
  // just under 1/3600 the same cut would leave 0.99.
  if (size_t point = perSecond.find('.'); point != std::string::npos)
    perSecond.resize(std::min(perSecond.size(), point + 3));
  return perSecond;
}

void ReadingData::Init() {
  BusinessDataDic.clear();
  FinantialDataDic.clear();
  SafeBoxDataDic.clear();

  int r = 0;
  for (auto& row : ParseTable(GameDataInfo::Business)) {
    BusinessDataDic[r] = BusinessData{Cell(row, 0), r, {Cell(row, 1), Cell(row, 2), Cell(row, 3)}};
    ++r;
  }
  r = 0;
  for (auto& row : ParseTable(GameDataInfo::Finantial)) {
    FinantialDataDic[r] =
        FinantialData{Cell(row, 0), r, Cell(row, 1), Cell(row, 2), CashPerSecond(Cell(row, 3))};
    ++r;
  }
  r = 0;
  for (auto& row : ParseTable(GameDataInfo::Political)) {
    // Everything but the exact word "rate" counts as capacity, including a missing cell.
    RewardType type = Cell(row, 3) == "rate" ? RewardType::rate : RewardType::capacity;
    SafeBoxDataDic[r] = SafeBoxData{Cell(row, 0), r, Cell(row, 1), type, Cell(row, 2)};
    ++r;
  }
}

}  // namespace bs
