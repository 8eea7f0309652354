#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace bs {

// One business: its three level prices (_price[k] buys level k + 1).
struct BusinessData {
  std::string name;
  int index = 0;
  std::array<std::string, 3> _price;
};

// One financial holding: the price of level k + 1 is priceBase x priceIncrease^k.
struct FinantialData {
  std::string name;
  int index = 0;
  std::string priceBase;
  std::string priceIncrease;
  std::string cashPerSecond;
};

enum class RewardType { rate = 0, capacity = 1 };

// One safe-box treasure: rewardNum is per hour for `rate`, a one-off capacity gain otherwise.
struct SafeBoxData {
  std::string name;
  int index = 0;
  std::string priceBase;
  RewardType rewardType = RewardType::rate;
  std::string rewardNum;
};

// The upgrade catalogues, parsed once at start-up and never changed. Keyed by row index, so
// iterating a dictionary walks the rows in catalogue order.
class ReadingData : public Component {
 public:
  std::map<int, BusinessData> BusinessDataDic;
  std::map<int, FinantialData> FinantialDataDic;
  std::map<int, SafeBoxData> SafeBoxDataDic;

  void Init();

  // The data rows of a catalogue text (header skipped, empty rows ignored), split into cells.
  static std::vector<std::vector<std::string>> ParseTable(std::string_view table);
  // Cash per second of an hourly amount, its fraction cut to two digits.
  static std::string CashPerSecond(std::string_view cashPerHour);
};

}  // namespace bs
