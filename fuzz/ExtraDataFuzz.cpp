// libFuzzer target for the reward layer's tuning table: the input is the text of the table asset,
// loaded by an ExtraDataManager and read back through every typed lookup. Any text gives a table
// (an empty one when it does not parse) and every lookup answers.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "cashout/core/ExtraDataManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace fs = std::filesystem;

namespace {

using bs::ExtraDataManager;

// The abort is what libFuzzer sees as a crash, so the failing input is kept. The detail is printed
// with an explicit length because a string_view need not end in a null.
[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The process id gives fuzzers running side by side a table of their own. Leftovers under the same
// name are removed first.
fs::path MakeRoot() {
  fs::path root =
      fs::temp_directory_path() / ("billstack-extra-data-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data");
  bs::Resources::SetRoot(root);
  return root;
}

// The expected length is that of the string list, so a typed list that dropped a cell it could not
// convert would fail here.
template <class T>
void CheckList(const ExtraDataManager& manager, const std::string& key, std::size_t cells) {
  const auto list = manager.GetValueByKey<ExtraDataManager::List<T>>(key);
  if (!list || list->size() != cells) Fail("list lookup has the wrong length", key);
  if constexpr (std::is_floating_point_v<T>) {
    for (T v : *list)
      if (!std::isfinite(v)) Fail("list value not finite", key);
  }
}

void CheckKey(const ExtraDataManager& manager, const std::string& key) {
  (void)manager.GetValueByKey<int>(key);
  (void)manager.GetValueByKey<bool>(key);
  if (!std::isfinite(manager.GetValueByKey<double>(key))) Fail("double not finite", key);
  if (!std::isfinite(manager.GetValueByKey<float>(key))) Fail("float not finite", key);
  const auto cells = manager.GetValueByKey<ExtraDataManager::List<std::string>>(key);
  // The raw table decides which answer is right: an absent key must give no list, a present one
  // must give a list, even an empty one.
  const auto row = manager.dicDataManager.find(key);
  if (row == manager.dicDataManager.end()) {
    if (cells) Fail("list for an absent key", key);
    return;
  }
  if (!cells) Fail("no list for a present key", key);
  for (const std::string& cell : *cells)
    if (cell.empty()) Fail("list holds an empty cell", key);
  const std::string text = manager.GetValueByKey<std::string>(key);
  // Cell 0 is the key itself, so the value is cell 1. A row holding only its key has no cell 1 and
  // is not compared.
  if (row->second.Items.size() > 1 && text != row->second.Items[1])
    Fail("string lookup is not cell 1", key);
  CheckList<int>(manager, key, cells->size());
  CheckList<double>(manager, key, cells->size());
  CheckList<float>(manager, key, cells->size());
}

}  // namespace

// BILLSTACK_FUZZ_LOG=1 shows the diagnostics, e.g. when replaying one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("BILLSTACK_FUZZ_LOG")) bs::Log::SetSink(bs::Log::StderrSink());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = MakeRoot();
  {
    // The enclosing block closes the stream, which flushes the bytes before the manager loads
    // them. Truncation drops the tail of a longer earlier input.
    std::ofstream out(root / "data" / "ExtraDataConfig.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The path is the same for each input, so a cached text would hide the new one.
  bs::Resources::ClearCache();

  bs::World world;
  auto* manager = world.CreateNode("ExtraDataManager")->AddComponent<ExtraDataManager>();
  if (ExtraDataManager::Instance() != manager) Fail("the manager is not the instance", "");
  for (const auto& [key, row] : manager->dicDataManager) {
    if (key.empty() || row.Items.empty() || row.Items[0] != key) Fail("row under another key", key);
    CheckKey(*manager, key);
  }
  // These keys are tried whether or not the table holds them; CheckKey handles both cases.
  for (std::string_view key : {"", "ExtraData_CountdownChestAwards", "Missing"})
    CheckKey(*manager, std::string(key));
  // The instance must be gone before the next input builds its own manager.
  world.Clear();
  if (ExtraDataManager::Instance() != nullptr) Fail("the instance outlives its world", "");
  return 0;
}
