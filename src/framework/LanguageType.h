#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace bs {

// The languages of the localisation table. The value is the table's column; the name is the
// picture folder ("Imgs/En/...").
enum class LanguageType : int {
  Key = 0,  // the key column
  En = 1,   // English, the fallback column
  PT = 2,
  JP = 3,
  Thai = 4,
  Ru = 5,
  My = 6,
  Vi = 7,
  Ar = 8,
  Tr = 9,
  Phi = 10,
  CN = 11,
  De = 12,
  IDN = 13,
  Es = 14,
  Fr = 15,
  TW = 16,
  Kr = 17,
  Br = 18,
  MX = 19,
};

// Members of LanguageType, the key column included.
inline constexpr int LanguageTypeCount = 20;

// "En", "JP", ...; "" for a value outside the enumeration.
std::string_view LanguageTypeName(LanguageType language);
// The language of a column number; nothing outside 0..19.
std::optional<LanguageType> LanguageTypeFromValue(int value);
// The start language for a country code ("JP" -> JP); English for any code not in the list.
LanguageType LanguageTypeForCountry(std::string_view countryCode);

}  // namespace bs
