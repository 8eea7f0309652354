#pragma once

#include <string_view>

namespace bs {

// Where the sheets and the generated assets live, relative to the repository root.
struct ExcelConfig {
  // The sheets (UTF-8 CSV, one per table).
  static constexpr std::string_view ExcelsFolder = "assets/sheets/";
  // Pictures that carry text, one folder per language member name ("Imgs/En/...").
  static constexpr std::string_view ImgsFolder = "assets/imgs/";
  // The folder "DataAssets/..." resolves to at run time.
  static constexpr std::string_view AssetFolder = "assets/data/";
  static constexpr std::string_view LanguageSheet = "Language.csv";
  static constexpr std::string_view LanguageAsset = "LanguageConfig.json";
  // The reward layer's tuning table, "DataAssets/ExtraDataConfig".
  static constexpr std::string_view ExtraDataSheet = "ExtraDataConfig.csv";
  static constexpr std::string_view ExtraDataAsset = "ExtraDataConfig.json";
};

}  // namespace bs
