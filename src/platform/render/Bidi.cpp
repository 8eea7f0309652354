#include "platform/render/Bidi.h"

#include <fribidi.h>

#include <algorithm>

namespace bs {
namespace {

// Arabic letters count as plain right-to-left ones. After an Arabic letter the algorithm would
// turn European digits into Arabic numbers, which a currency sign does not stick to, and "$1.23K"
// would show its dollar after the amount; this way the amounts read as they do everywhere else.
std::vector<FriBidiCharType> TypesOf(std::u32string_view text) {
  std::vector<FriBidiCharType> types(text.size());
  fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(text.data()),
                         static_cast<FriBidiStrIndex>(text.size()), types.data());
  std::replace(types.begin(), types.end(), static_cast<FriBidiCharType>(FRIBIDI_TYPE_AL),
               static_cast<FriBidiCharType>(FRIBIDI_TYPE_RTL));
  return types;
}

}  // namespace

bool IsRtlParagraph(std::u32string_view paragraph) {
  std::vector<FriBidiCharType> types = TypesOf(paragraph);
  return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size())) ==
         FRIBIDI_PAR_RTL;
}

std::vector<BidiRun> VisualRuns(std::u32string_view line, bool rtlParagraph) {
  std::vector<BidiRun> runs;
  if (line.empty()) return runs;
  const auto length = static_cast<FriBidiStrIndex>(line.size());
  const auto* chars = reinterpret_cast<const FriBidiChar*>(line.data());
  std::vector<FriBidiCharType> types = TypesOf(line);
  std::vector<FriBidiBracketType> brackets(line.size());
  fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
  std::vector<FriBidiLevel> levels(line.size());
  FriBidiParType direction = rtlParagraph ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                          levels.data()) == 0)
    std::fill(levels.begin(), levels.end(), rtlParagraph ? 1 : 0);

  for (size_t i = 0; i < line.size(); ++i) {
    if (runs.empty() || runs.back().level != levels[i])
      runs.push_back({i, i, static_cast<int>(levels[i])});
    runs.back().end = i + 1;
  }

  // From the highest level down to the lowest odd one, every stretch of runs at that level or
  // above turns around.
  int highest = 0, lowestOdd = 1 << 30;
  for (const BidiRun& run : runs) {
    highest = std::max(highest, run.level);
    if (run.rtl()) lowestOdd = std::min(lowestOdd, run.level);
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return runs;
}

}  // namespace bs
