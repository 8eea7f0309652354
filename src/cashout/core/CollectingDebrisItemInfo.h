#pragma once

#include <cstdint>
#include <string>

namespace bs {

// One puzzle item of the collection. The tuning comes from the group's rows of the table; the
// progress is stored under the item's name + key, so names are unique across all groups.
struct CollectingDebrisItemInfo {
  int whichGroup = 0;
  int groupIndex = 0;
  std::string name;
  std::string info;  // description text
  int puzzleCount = 0;
  int puzzleTarget = 0;
  std::int64_t puzzleEnterCDStamp = 0;  // Unix seconds of the last piece
  int diamondCost = 0;         // diamonds per piece
  int claimPuzzleCD = 0;       // seconds between two pieces
  int orderDeliveryTime = 0;   // seconds allowed for the task after redeeming
  int taskTarget = 0;
  int currentStage = 0;  // 0 collecting, 1 complete, 2 redeemed and task running, 3 received
  std::int64_t two_stageEnterCDStamp = 0;  // Unix seconds of the redeem
  int taskType = 0;               // 0 counts rewarded ads watched
  std::string taskName;
  int taskFinishCount = 0;
};

}  // namespace bs
