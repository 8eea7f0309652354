/*
 * Loads or creates the player record and tells how new the player is. The constructor reads the
 * stored JSON, falls back to a new id and the present local time, and writes the result back, so
 * later runs see the same first start. Both checks compare that stored time with the local clock.
 */
#include "ads/GamePlayer.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>

#include "framework/GameContext.h"
#include "framework/Tool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

LocalDateTime LocalNow() { return Tool::ConverIntDataTime(Tool::GetStamp()); }

uint64_t RandomWord() {
  // The game's own generator when one is bound keeps seeded runs reproducible.
  if (Random* random = GameContext::random()) return random->NextU64();
  static std::random_device device;
  // Each draw gives 32 bits; the first or second fills the upper half, and the order does not
  // matter.
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// A record that does not read back is outside data: it is replaced, and said so once.
std::optional<GamePlayerBean> ReadRecord(const std::string& key) {
  if (!Prefs().HasKey(key)) return std::nullopt;
  const std::string text = Prefs().GetString(key);
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  try {
    if (!json.is_discarded()) {
      GamePlayerBean bean = json.get<GamePlayerBean>();
      // A record with an unreadable time is refused as well, and its id is then replaced along
      // with the time.
      if (ParseDateTime(bean.newTimeStr)) return bean;
    }
  } catch (const nlohmann::json::exception&) {
  }
  Log::Warning("GamePlayer: unreadable record under " + key + ", starting a new one");
  return std::nullopt;
}

}  // namespace

std::string GamePlayer::NewUuid() {
  uint64_t hi = RandomWord(), lo = RandomWord();
  // Bits 12 to 15 of hi become out[12], so the 13th digit is always '4'.
  hi = (hi & ~0xF000ull) | 0x4000ull;                  // version 4
  // The top two bits of lo become 10, so out[16] is one of 8, 9, a or b.
  lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (int i = 0; i < 16; ++i) {
    // i counts from the lowest four bits, so each half is filled from right to left.
    out[15 - i] = kHex[(hi >> (4 * i)) & 0xF];
    out[31 - i] = kHex[(lo >> (4 * i)) & 0xF];
  }
  return out;
}

GamePlayer::GamePlayer() {
  if (std::optional<GamePlayerBean> stored = ReadRecord(playerPrefsTag)) {
    player = *stored;
  } else {
    player.uuid = NewUuid();
    player.newTimeStr = FormatDateTime(LocalNow());
  }
  Prefs().SetString(playerPrefsTag, nlohmann::json(player).dump());
}

bool GamePlayer::is24NewPlayer() const {
  std::optional<LocalDateTime> first = ParseDateTime(player.newTimeStr);
  if (!first) return false;
  // The absolute difference also covers a clock set back: a first start up to a day in the future
  // still counts as new.
  return std::llabs(CivilSeconds(LocalNow()) - CivilSeconds(*first)) < 86401;
}

bool GamePlayer::isTodayNewPlayer() const {
  std::optional<LocalDateTime> first = ParseDateTime(player.newTimeStr);
  if (!first) return false;
  const LocalDateTime now = LocalNow();
  // After a first start at 23:50 this turns false at midnight, while is24NewPlayer stays true.
  return first->year == now.year && first->month == now.month && first->day == now.day;
}

}  // namespace bs
