#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace bs {

// The stored record of one family of milestone counters: how many ever, how many on the day of
// the last update, and when that was ("yyyy-MM-dd HH:mm:ss", local time).
struct CashOutEvenData {
  double totalNum = 0;
  double nowNum = 0;
  std::string nowTimeStr;

  double TotalNum() const { return totalNum; }
  void TotalNum(double value) { totalNum = value; }
  double NowNum() const { return nowNum; }
  void NowNum(double value) { nowNum = value; }
  const std::string& NowTimeStr() const { return nowTimeStr; }
  void NowTimeStr(std::string value) { nowTimeStr = std::move(value); }
};

void to_json(nlohmann::json& json, const CashOutEvenData& data);
// Throws nlohmann::json::exception when a field is missing or of another type.
void from_json(const nlohmann::json& json, CashOutEvenData& data);

}  // namespace bs
