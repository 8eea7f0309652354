#pragma once

#include <cstdint>
#include <string>

namespace bs {

// One diamond order, stored like the other orders under "Diamond" + item name + key.
struct DiamondItemInfo {
  std::string currencyName;  // "Diamond"
  std::string itemName;
  int index = 0;         // position in the service's Diamond list, counted through all groups
  int currentStage = 0;  // 0 not requested, 1 requested and waiting for ads, 2 activated
  std::int64_t enterStageStamp = 0;
  int taskStageVideosCount = 0;
  double amount = 0;       // diamonds needed
  double awardAmount = 0;  // what the order delivers
  int one_stageTarget = 1;
  int one_stageValidTime = 0;
  int whichGroup = 0;
  int groupIndex = 0;  // position within the group
};

}  // namespace bs
