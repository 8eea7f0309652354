/*
 * Maps the milestone record to and from JSON. Both functions must use the same three keys, or
 * records already stored no longer load.
 */
#include "ads/CashOutEvenData.h"

namespace bs {

void to_json(nlohmann::json& json, const CashOutEvenData& data) {
  json = nlohmann::json{
      {"totalNum", data.totalNum}, {"nowNum", data.nowNum}, {"nowTimeStr", data.nowTimeStr}};
}

void from_json(const nlohmann::json& json, CashOutEvenData& data) {
  json.at("totalNum").get_to(data.totalNum);
  json.at("nowNum").get_to(data.nowNum);
  json.at("nowTimeStr").get_to(data.nowTimeStr);
}

}  // namespace bs
