/*
 * Maps the player record to and from JSON. Both functions must keep the same keys, or stored ids
 * no longer load.
 */
#include "ads/GamePlayerBean.h"

namespace bs {

void to_json(nlohmann::json& json, const GamePlayerBean& bean) {
  json = nlohmann::json{{"uuid", bean.uuid}, {"newTimeStr", bean.newTimeStr}};
}

void from_json(const nlohmann::json& json, GamePlayerBean& bean) {
  json.at("uuid").get_to(bean.uuid);
  json.at("newTimeStr").get_to(bean.newTimeStr);
}

}  // namespace bs
