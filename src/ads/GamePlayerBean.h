#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace bs {

// The player record: the installation id and when the game first started. Stored as JSON with
// exactly the keys "uuid" and "newTimeStr".
struct GamePlayerBean {
  std::string uuid;        // 32 lower-case hexadecimal digits
  std::string newTimeStr;  // local time of the first start, "yyyy-MM-dd HH:mm:ss"

  const std::string& Uuid() const { return uuid; }
  const std::string& NewTimeStr() const { return newTimeStr; }
};

void to_json(nlohmann::json& json, const GamePlayerBean& bean);
// Throws nlohmann::json::exception when a key is missing or not a string.
void from_json(const nlohmann::json& json, GamePlayerBean& bean);

}  // namespace bs
