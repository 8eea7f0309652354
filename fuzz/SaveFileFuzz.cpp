// libFuzzer target for the save file's reader (SaveFile::Read). Any bytes either are refused with
// a reason or give contents that pass the game's own checks, and a save that reads writes back as
// a file that reads as the same save and is written again byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/SaveFile.h"
#include "platform/engine/Log.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// Float values compare by text, so that a NaN equals itself.
bool SameSave(const bs::SaveContents& a, const bs::SaveContents& b) {
  if (a.prefs.size() != b.prefs.size() || !(a.reward == b.reward)) return false;
  for (size_t i = 0; i < a.prefs.size(); ++i)
    if (a.prefs[i].key != b.prefs[i].key || a.prefs[i].Type() != b.prefs[i].Type() ||
        bs::PrefValueText(a.prefs[i].value) != bs::PrefValueText(b.prefs[i].value))
      return false;
  return true;
}

}  // namespace

// BILLSTACK_FUZZ_LOG=1 shows the diagnostics, e.g. when replaying one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("BILLSTACK_FUZZ_LOG")) bs::Log::SetSink(bs::Log::StderrSink());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<bs::SaveContents> save = bs::SaveFile::Read(text, error);
  if (!save) {
    if (error.empty()) Fail("refused without a reason", text);
    return 0;
  }
  if (!error.empty()) Fail("accepted with an error", error);
  for (const bs::PrefEntry& e : save->prefs)
    if (std::string problem = bs::SaveFile::ValueProblem(e.key, e.value); !problem.empty())
      Fail("accepted a value the game refuses", e.key + ": " + problem);
  const std::string written = bs::SaveFile::Write(*save);
  std::optional<bs::SaveContents> again = bs::SaveFile::Read(written, error);
  if (!again) Fail("a written save does not read", error);
  if (!SameSave(*save, *again)) Fail("a written save reads as another", written);
  if (bs::SaveFile::Write(*again) != written) Fail("a save is written two ways", written);
  return 0;
}
