#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace bs {

// The persisted amounts of the tapper game. Every setter keeps the value and writes it to the
// preference store at once, so a kill right after a swipe loses nothing.
class PlayerInfo : public Component {
 public:
  static constexpr std::string_view kLocalTapMoney = "LocalTapMoney";
  static constexpr std::string_view kLocalIncreasePerSecond = "LocalIncreasePerSecond";
  static constexpr std::string_view kLocalScoreNum = "LocalScoreNum";
  static constexpr std::string_view kLocalSafeBoxTotal = "LocalSafeBoxTotal";
  static constexpr std::string_view kLocalSafeBoxSecond = "LocalSafeBoxSecond";
  static constexpr std::string_view kLocalSafeBoxCurrent = "LocalSafeBoxCurrent";
  static constexpr std::string_view kLocalCurrentSchedule = "LocalCurrentSchedule";

  // Restores the seven values; an absent key gets its default written. A stored value that is
  // not what the game writes (a money string with letters, an int stored as text, ...) falls
  // back to the default of that key alone, with one warning.
  void Init();

  const std::string& LocalTapMoney() const { return localTapMoney; }
  void LocalTapMoney(std::string_view value);
  const std::string& LocalIncreasePerSecond() const { return localIncreasePerSecond; }
  void LocalIncreasePerSecond(std::string_view value);
  const std::string& LocalScoreNum() const { return localScoreNum; }
  void LocalScoreNum(std::string_view value);
  const std::string& LocalSafeBoxTotal() const { return localSafeBoxTotal; }
  void LocalSafeBoxTotal(std::string_view value);
  const std::string& LocalSafeBoxSecond() const { return localSafeBoxSecond; }
  void LocalSafeBoxSecond(std::string_view value);
  const std::string& LocalSafeBoxCurrent() const { return localSafeBoxCurrent; }
  void LocalSafeBoxCurrent(std::string_view value);
  std::int32_t LocalCurrentSchedule() const { return localCurrentSchedule; }
  void LocalCurrentSchedule(std::int32_t value);

 private:
  // Reads a money-string key: the stored text when it is one, else the default (reported).
  static std::string RestoreMoney(std::string_view key, std::string_view defaultValue);

  std::string localTapMoney = "1";
  std::string localIncreasePerSecond = "0";
  std::string localScoreNum = "0";
  std::string localSafeBoxTotal = "0";
  std::string localSafeBoxSecond = "0";
  std::string localSafeBoxCurrent = "0";
  std::int32_t localCurrentSchedule = 0;
};

}  // namespace bs
