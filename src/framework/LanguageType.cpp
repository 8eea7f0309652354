/*
 * Converts between language values, their names and country codes. Names are found by using the
 * enum value as an index, and both conversions from a value check its range first.
 */
#include "framework/LanguageType.h"

#include <utility>

namespace bs {

namespace {
// The order must match the enum: index 3 is "JP". One name too many fails to compile, but one too
// few leaves an empty name at the end.
constexpr std::array<std::string_view, LanguageTypeCount> kNames = {
    "Key", "En", "PT", "JP",  "Thai", "Ru", "My", "Vi", "Ar", "Tr",
    "Phi", "CN", "De", "IDN", "Es",   "Fr", "TW", "Kr", "Br", "MX"};
}  // namespace

std::string_view LanguageTypeName(LanguageType language) {
  const int value = static_cast<int>(language);
  return value >= 0 && value < LanguageTypeCount ? kNames[value] : std::string_view{};
}

std::optional<LanguageType> LanguageTypeFromValue(int value) {
  if (value < 0 || value >= LanguageTypeCount) return std::nullopt;
  return static_cast<LanguageType>(value);
}

LanguageType LanguageTypeForCountry(std::string_view countryCode) {
  // My, Ar, Tr and CN have no country here, so they are never start languages.
  static constexpr std::pair<std::string_view, LanguageType> kCountries[] = {
      {"US", LanguageType::En},   {"PT", LanguageType::PT}, {"JP", LanguageType::JP},
      {"TH", LanguageType::Thai}, {"RU", LanguageType::Ru}, {"VN", LanguageType::Vi},
      {"PH", LanguageType::Phi},  {"DE", LanguageType::De}, {"ID", LanguageType::IDN},
      {"ES", LanguageType::Es},   {"FR", LanguageType::Fr}, {"TW", LanguageType::TW},
      {"KR", LanguageType::Kr},   {"BR", LanguageType::Br}, {"MX", LanguageType::MX}};
  // The comparison is exact: "jp" matches nothing and gives En.
  for (const auto& [code, language] : kCountries)
    if (code == countryCode) return language;
  return LanguageType::En;
}

}  // namespace bs
