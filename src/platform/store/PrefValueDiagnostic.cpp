#include "platform/store/PrefValueDiagnostic.h"

namespace bs {

std::string PrefValueDiagnostic(const PrefValue& value, std::size_t limit) {
  // A long text is cut before it is copied.
  const std::string* stored = std::get_if<std::string>(&value);
  std::string text = stored ? stored->substr(0, limit + 4) : PrefValueText(value);
  if (text.size() <= limit) return text;
  const std::size_t length = stored ? stored->size() : text.size();
  // Cut at a character boundary, so the line stays valid UTF-8.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text + "... (" + std::to_string(length) + " bytes)";
}

}  // namespace bs
