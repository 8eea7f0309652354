// libFuzzer target for stored values read back at start-up: the sound switches record of
// LocalDataModel and the reward layer's day texts. Any stored text reads as a value (the default
// when it does not fit), and what reads writes back as the same value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "cashout/core/DayText.h"
#include "framework/LocalDataModel.h"
#include "platform/engine/Log.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace {

using bs::LocalDataKey;
using bs::LocalDataModel;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

void CheckMusicInfo(const std::string& text) {
  const std::string key = LocalDataModel::RecordKey(LocalDataKey::LocalMusicInfo);
  bs::Prefs().SetString(key, text);
  const auto info =
      LocalDataModel::GetLocalDataByKey<bs::LocalMusicInfo>(LocalDataKey::LocalMusicInfo);
  if (bs::Prefs().GetString(key) != text) Fail("reading changed the stored text", text);
  LocalDataModel::SetLocalDataByKey(LocalDataKey::LocalMusicInfo, info);
  const auto again =
      LocalDataModel::GetLocalDataByKey<bs::LocalMusicInfo>(LocalDataKey::LocalMusicInfo);
  if (again != info) Fail("written record reads as another", text);
  LocalDataModel::LackKey.clear();
}

void CheckDayText(std::string_view text) {
  const auto day = bs::DayText::Parse(text);
  if (bs::DayText::IsFixedForm(text) && (!day || bs::DayText::Format(*day) != text)) {
    Fail("fixed-form day does not read back as itself", text);
  }
  if (!day) return;
  if (day->hour != 0 || day->minute != 0 || day->second != 0) Fail("day keeps a time", text);
  const std::string fixed = bs::DayText::Format(*day);
  if (!bs::DayText::IsFixedForm(fixed)) Fail("formatted day is not in the fixed form", fixed);
  if (bs::DayText::Parse(fixed) != day) Fail("formatted day reads as another", fixed);
  for (int days : {-400, -1, 1, 366}) {
    const bs::LocalDateTime other = bs::DayText::AddDays(*day, days);
    if (bs::DayText::DaysBetween(*day, other) != days)
      Fail("AddDays and DaysBetween disagree", fixed);
  }
}

}  // namespace

// BILLSTACK_FUZZ_LOG=1 shows the diagnostics, e.g. when replaying one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("BILLSTACK_FUZZ_LOG")) bs::Log::SetSink(bs::Log::StderrSink());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    bs::SetPrefs(std::make_unique<bs::MemoryPreferenceStore>());
    return true;
  }();
  (void)installed;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckMusicInfo(text);
  CheckDayText(text);
  return 0;
}
