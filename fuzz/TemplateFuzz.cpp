// libFuzzer target for the template loader: the input is the text of a template file, built into
// a world with the engine's widgets and run for a frame. Any text either builds a tree under the
// world's root or fails with a message and leaves nothing behind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// An assets root of its own whose templates folder holds only the input; every other folder is
// the real one, so the sprites and fonts a template names exist.
fs::path MakeRoot() {
  fs::path root =
      fs::temp_directory_path() / ("billstack-template-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "prefabs");
  const fs::path assets = fs::path(BILLSTACK_SOURCE_DIR) / "assets";
  for (const fs::directory_entry& entry : fs::directory_iterator(assets))
    if (entry.is_directory() && entry.path().filename() != "prefabs")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  bs::Resources::SetRoot(root);
  return root;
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
    std::ofstream out(root / "prefabs" / "F.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  bs::Resources::ClearCache();  // templates are cached by path

  bs::World world;
  bs::Node* built = bs::Resources::Instantiate("Prefabs/F", world);
  world.FlushDestroys();  // a failed build is destroyed at the end of the frame
  if (!world.staging()->children().empty())
    Fail("staging node keeps nodes", bs::Resources::LastError());
  if (built == nullptr) {
    if (bs::Resources::LastError().empty()) Fail("refused without a message", "");
    return 0;
  }
  if (built->parent() != world.root()) Fail("built tree is not under the root", "");
  world.Step(1.0 / 60);
  world.Step(0.5);
  world.Clear();
  return 0;
}
