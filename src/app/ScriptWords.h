#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/engine/Input.h"

namespace bs::ScriptWords {

// The words of an automation script line, as every command reads its arguments.

// Without the spaces and tabs around it (and a line's carriage return).
std::string_view Trim(std::string_view s);
// Splits off the first word; `s` keeps the rest, trimmed.
std::string_view NextWord(std::string_view& s);

// The whole text as a number of type T, nothing left over.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}
// A number that is neither infinite nor NaN.
bool ParseFinite(std::string_view text, float& out);

// The key a script names: space, escape, backspace, delete, enter, tab, left, right, up, down,
// home, end or m.
std::optional<Key> KeyNamed(std::string_view name);
// The name a script gives a key; nothing for a key scripts cannot press.
std::optional<std::string_view> KeyName(Key key);

}  // namespace bs::ScriptWords
