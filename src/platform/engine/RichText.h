#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace bs {

// One stretch of text drawn in one colour.
struct TextRun {
  std::string text;
  Color color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits "<color=#RRGGBB>..</color>" markup (also #RRGGBBAA) into runs; tags nest, the innermost
// colour wins. A tag that is unknown, malformed or unmatched is shown literally. The base colour's
// alpha multiplies every run. Adjacent runs of one colour are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

}  // namespace bs
