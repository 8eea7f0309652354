#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bs {

// The stored form of the upgrade catalogues' levels: "index?level!" per index. Its own unit, so
// that the readers of outside data (a save file) check levels exactly as the catalogues do.
struct ParsedLevels {
  std::map<int, int> levels;
  std::string problem;  // empty when every piece was index?level
};

// Splits at "!" (empty pieces skipped) and each piece at "?"; both halves must be plain decimal
// integers and the level at most maxLevel (maxLevel < 0: no bound).
ParsedLevels ParseLevelList(std::string_view text, int maxLevel);

}  // namespace bs
