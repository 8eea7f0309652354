/*
 * Cuts script lines into words and converts the words to numbers and keys. The views returned by
 * Trim and NextWord point into the caller's text, which must outlive them.
 */
#include "app/ScriptWords.h"

#include <cmath>

namespace bs::ScriptWords {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};
// Serves both directions, KeyNamed and KeyName, so a key added here can be read and written alike.
// Names match exactly, in lower case.
constexpr NamedKey kKeys[] = {
    {"space", Key::Space},   {"escape", Key::Escape}, {"backspace", Key::Backspace},
    {"delete", Key::Delete}, {"enter", Key::Enter},   {"tab", Key::Tab},
    {"left", Key::Left},     {"right", Key::Right},   {"up", Key::Up},
    {"down", Key::Down},     {"home", Key::Home},     {"end", Key::End},
    {"m", Key::M},
};

}  // namespace

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string_view NextWord(std::string_view& s) {
  s = Trim(s);
  size_t end = s.find_first_of(" \t");
  std::string_view word = s.substr(0, end);
  // Leaves the rest ready for the next call: "tap  //Buy" gives "tap" and leaves "//Buy". After
  // the last word the rest is empty, and a further call returns an empty word.
  s = end == std::string_view::npos ? std::string_view() : Trim(s.substr(end));
  return word;
}

bool ParseFinite(std::string_view text, float& out) {
  // std::from_chars also accepts "inf" and "nan", hence the second test. `out` may already have
  // been written when this returns false.
  return ParseNumber(text, out) && std::isfinite(out);
}

std::optional<Key> KeyNamed(std::string_view name) {
  for (const NamedKey& k : kKeys)
    if (k.name == name) return k.key;
  return std::nullopt;
}

std::optional<std::string_view> KeyName(Key key) {
  for (const NamedKey& k : kKeys)
    if (k.key == key) return k.name;
  return std::nullopt;
}

}  // namespace bs::ScriptWords
