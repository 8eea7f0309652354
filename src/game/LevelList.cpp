/*
 * Turns stored level text into an index-to-level map, stopping at the first malformed piece;
 * "0?3!1?2!" gives 0 to 3 and 1 to 2.
 */
#include "game/LevelList.h"

#include <charconv>

namespace bs {
namespace {

// The digit check comes first because from_chars would accept a minus sign; a number too large for
// int fails through its error code.
bool ParseDecimal(std::string_view text, int& out) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

ParsedLevels ParseLevelList(std::string_view text, int maxLevel) {
  ParsedLevels parsed;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('!', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const size_t mark = piece.find('?');
    int index = 0, level = 0;
    if (mark == std::string_view::npos || !ParseDecimal(piece.substr(0, mark), index) ||
        !ParseDecimal(piece.substr(mark + 1), level) || (maxLevel >= 0 && level > maxLevel)) {
      // Levels read before the bad piece stay in the result, so callers must look at problem.
      parsed.problem = std::string(piece);
      return parsed;
    }
    // A repeated index keeps its last level.
    parsed.levels[index] = level;
  }
  return parsed;
}

}  // namespace bs
