#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace bs {

// A stretch of a line at one embedding level. Odd levels read right to left: Arabic and Hebrew
// words, and the spaces between them; even levels left to right, such as "$1.23K" or an English
// word inside an Arabic sentence.
struct BidiRun {
  size_t begin = 0;  // code point offsets into the line
  size_t end = 0;
  int level = 0;
  bool rtl() const { return level % 2 == 1; }
};

// Whether a paragraph reads right to left: its first letter with a strong direction decides, and
// a paragraph without any (digits, punctuation) reads left to right.
bool IsRtlParagraph(std::u32string_view paragraph);

// The level runs of one line of a paragraph, in the order they stand on screen from left to
// right. The line is broken in reading order first; each run is then shaped in its own direction.
std::vector<BidiRun> VisualRuns(std::u32string_view line, bool rtlParagraph);

}  // namespace bs
