/*
 * Joins string lists into one preference value and splits them again. The overloads without a
 * separator forward to those that take one, passing a line feed; a list has to be read with the
 * separator it was written with.
 */
#include "framework/Tool.h"

#include "platform/store/PreferenceStore.h"

namespace bs {

namespace {
constexpr char kLineFeed = '\n';
}  // namespace

bool Tool::SetStringArray(std::string_view key, char separator,
                          const std::vector<std::string>& strings) {
  // An empty list would be stored as "", which reads back as one empty element. Refusing it leaves
  // the value already under the key as it was.
  if (strings.empty()) return false;
  std::string joined = strings.front();
  for (size_t i = 1; i < strings.size(); ++i) {
    joined += separator;
    joined += strings[i];
  }
  return Prefs().SetString(key, joined);
}

bool Tool::SetStringArray(std::string_view key, const std::vector<std::string>& strings) {
  return SetStringArray(key, kLineFeed, strings);
}

std::vector<std::string> Tool::GetStringArray(std::string_view key, char separator) {
  std::vector<std::string> pieces;
  if (!Prefs().HasKey(key)) return pieces;
  const std::string stored = Prefs().GetString(key);
  size_t start = 0;
  for (size_t at = stored.find(separator); at != std::string::npos;
       at = stored.find(separator, start)) {
    pieces.emplace_back(stored, start, at - start);
    start = at + 1;
  }
  // The rest after the last separator, possibly empty: with a comma, "a,,b" gives "a", "" and "b",
  // and "a," gives "a" and "".
  pieces.emplace_back(stored, start);
  return pieces;
}

std::vector<std::string> Tool::GetStringArray(std::string_view key) {
  return GetStringArray(key, kLineFeed);
}

std::vector<std::string> Tool::GetStringArray(std::string_view key, char separator,
                                              std::string_view defaultValue, int defaultSize) {
  // The defaults replace a missing key only; a stored list shorter than defaultSize is not padded.
  if (!Prefs().HasKey(key)) {
    return std::vector<std::string>(defaultSize > 0 ? static_cast<size_t>(defaultSize) : 0,
                                    std::string(defaultValue));
  }
  return GetStringArray(key, separator);
}

std::vector<std::string> Tool::GetStringArray(std::string_view key, std::string_view defaultValue,
                                              int defaultSize) {
  return GetStringArray(key, kLineFeed, defaultValue, defaultSize);
}

}  // namespace bs
