/*
 * Parses "key=value" text by cutting one line at a time off the front of a view.
 */
#include "ads/SdkUtils.h"

namespace bs {

std::map<std::string, std::string> SdkUtils::PropsStringToDict(std::string_view text) {
  std::map<std::string, std::string> props;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a line feed empties the view, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    // "a=1=2" gives the key "a" and the value "1=2".
    props.try_emplace(std::string(line.substr(0, equals)), line.substr(equals + 1));
  }
  return props;
}

}  // namespace bs
