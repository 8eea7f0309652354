#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bs {

// Static helpers of the framework, one group per theme. Each group keeps its definitions in a
// source file of its own (Tool.cpp: string lists), so groups can be added without touching others.
class Tool {
 public:
  Tool() = delete;

  // --- String lists in the preference store ---
  // Elements are joined with one separator character (line feed unless given) and stored as one
  // string. The separator is not escaped: an element containing it reads back as several.

  // False, and nothing stored, for an empty list; false if the store could not write it.
  static bool SetStringArray(std::string_view key, char separator,
                             const std::vector<std::string>& strings);
  static bool SetStringArray(std::string_view key, const std::vector<std::string>& strings);

  // Empty for an absent key; otherwise every piece between separators, empty pieces included.
  static std::vector<std::string> GetStringArray(std::string_view key, char separator);
  static std::vector<std::string> GetStringArray(std::string_view key);

  // For an absent key, defaultSize copies of defaultValue (none if defaultSize is negative).
  static std::vector<std::string> GetStringArray(std::string_view key, char separator,
                                                 std::string_view defaultValue, int defaultSize);
  static std::vector<std::string> GetStringArray(std::string_view key,
                                                 std::string_view defaultValue, int defaultSize);
};

}  // namespace bs
