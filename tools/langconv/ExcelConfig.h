#pragma once

#include <string_view>

namespace bs {

// Where the localisation inputs and the generated asset live, relative to the repository root.
struct ExcelConfig {
  // The sheets (UTF-8 CSV, one per table).
  static constexpr std::string_view ExcelsFolder = "assets/sheets/";
  // Pictures that carry text, one folder per language member name ("Imgs/En/...").
  static constexpr std::string_view ImgsFolder = "assets/imgs/";
  // The folder "DataAssets/..." resolves to at run time.
  static constexpr std::string_view AssetFolder = "assets/data/";
  static constexpr std::string_view LanguageSheet = "Language.csv";
  static constexpr std::string_view LanguageAsset = "LanguageConfig.json";
};

}  // namespace bs
