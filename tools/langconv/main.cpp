// langconv <sheet.csv> <LanguageConfig.json>: converts the localisation sheet into the data asset.
#include <cstdio>
#include <fstream>
#include <string>

#include "langconv/ExcelTool.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: langconv <sheet.csv> <LanguageConfig.json>\n");
    return 2;
  }
  std::string error;
  const auto items = bs::ExcelTool::CreateItemArrayWithExcel(argv[1], error);
  if (!items) {
    std::fprintf(stderr, "langconv: %s\n", error.c_str());
    return 1;
  }
  const std::string json = bs::ExcelTool::LanguageConfigJson(*items);
  // Write beside the target and rename, so a failed run never leaves half an asset behind.
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << json;
    if (!out.flush()) {
      std::fprintf(stderr, "langconv: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "langconv: cannot replace %s\n", argv[2]);
    std::remove(temporary.c_str());
    return 1;
  }
  std::printf("langconv: %zu texts -> %s\n", items->size(), argv[2]);
  return 0;
}
