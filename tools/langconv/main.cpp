// langconv [--config] <sheet.csv> <asset.json>: converts a sheet into the data asset the game
// loads. Without a flag the sheet is the localisation sheet (a key and one text per language);
// with --config it is a key-value configuration sheet such as ExtraDataConfig.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "langconv/ExcelTool.h"

int main(int argc, char** argv) {
  const bool config = argc == 4 && std::string_view(argv[1]) == "--config";
  if (argc != 3 && !config) {
    std::fprintf(stderr,
                 "usage: langconv <sheet.csv> <LanguageConfig.json>\n"
                 "       langconv --config <sheet.csv> <asset.json>\n");
    return 2;
  }
  const char* sheetPath = argv[argc - 2];
  const char* assetPath = argv[argc - 1];
  std::string error;
  const auto items = config ? bs::ExcelTool::CreateConfigItemArray(sheetPath, error)
                            : bs::ExcelTool::CreateItemArrayWithExcel(sheetPath, error);
  if (!items) {
    std::fprintf(stderr, "langconv: %s\n", error.c_str());
    return 1;
  }
  const std::string json = bs::ExcelTool::LanguageConfigJson(*items);
  // Write beside the target and rename, so a failed run never leaves half an asset behind.
  const std::string temporary = std::string(assetPath) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << json;
    if (!out.flush()) {
      std::fprintf(stderr, "langconv: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), assetPath) != 0) {
    std::fprintf(stderr, "langconv: cannot replace %s\n", assetPath);
    std::remove(temporary.c_str());
    return 1;
  }
  std::printf("langconv: %zu %s -> %s\n", items->size(), config ? "rows" : "texts", assetPath);
  return 0;
}
