/*
 * Turns colour-tagged text into runs in three passes: Tokenize cuts the input into text, opening
 * and closing pieces, ParseRichText then pairs the tags with a stack of token indices, and a last
 * pass emits text while a colour stack follows the matched tags. Tokens are views into the input,
 * so they hold only while that input lives; the runs own copies.
 */
#include "platform/engine/RichText.h"

#include <optional>

namespace bs {
namespace {

struct Token {
  enum class Kind { Text, Open, Close } kind;
  std::string_view source;  // what to show if the tag stays unmatched
  Color color{};
  bool matched = false;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Six digits leave alpha at 1, eight set it; any other length or a non-hex digit gives nothing.
// "FF8000" becomes 1, 128/255 (about 0.5), 0, 1.
std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  float parts[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  auto flushText = [&](size_t end) {
    if (end > textStart)
      tokens.push_back({Token::Kind::Text, text.substr(textStart, end - textStart)});
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::string_view rest = text.substr(i);
    if (rest.starts_with(kClose)) {
      flushText(i);
      tokens.push_back({Token::Kind::Close, rest.substr(0, kClose.size())});
      i += kClose.size();
      textStart = i;
      continue;
    }
    if (rest.starts_with(kOpen)) {
      size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        if (auto color = ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
          flushText(i);
          tokens.push_back({Token::Kind::Open, rest.substr(0, end + 1), *color});
          i += end + 1;
          textStart = i;
          continue;
        }
      }
    }
    ++i;  // not a tag we know: the '<' is ordinary text
  }
  flushText(text.size());
  return tokens;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
  std::vector<Token> tokens = Tokenize(text);
  // Pair tags first, so an opening tag that is never closed shows as written.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Kind::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
      // A close takes the nearest open tag: in "<color=#FF0000>a<color=#00FF00>b</color>" the
      // green tag is matched and the red one stays literal.
      tokens[i].matched = true;
      tokens[open.back()].matched = true;
      open.pop_back();
    }
  }

  std::vector<TextRun> runs;
  std::vector<Color> stack{baseColor};
  auto emit = [&](std::string_view s) {
    if (s.empty()) return;
    if (!runs.empty() && runs.back().color == stack.back()) {
      runs.back().text.append(s);
    } else {
      runs.push_back({std::string(s), stack.back()});
    }
  };
  for (const Token& t : tokens) {
    if (t.kind == Token::Kind::Text || !t.matched) {
      emit(t.source);
    } else if (t.kind == Token::Kind::Open) {
      // Only the base alpha is multiplied in, not an enclosing tag's: base 0.5 and a tag alpha of
      // 0.5 give 0.25 at any depth.
      stack.push_back({t.color.r, t.color.g, t.color.b, t.color.a * baseColor.a});
    } else {
      // Each matched close has its own matched open before it, so the base colour at the bottom is
      // never popped.
      stack.pop_back();
    }
  }
  return runs;
}

}  // namespace bs
