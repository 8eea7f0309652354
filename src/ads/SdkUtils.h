#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bs {

class SdkUtils {
 public:
  SdkUtils() = delete;

  // "key=value" lines (split at line feeds) as a map. A line without '=', or starting with it,
  // is skipped; the value is the rest of the line after the first '=', possibly empty; a key
  // that comes again keeps its first value. Empty text gives an empty map.
  static std::map<std::string, std::string> PropsStringToDict(std::string_view text);
};

}  // namespace bs
