#pragma once

#include <string>

namespace bs {

// Mission `index` of day `dayIndex` of the three-day missions. Mission 0 of every day counts
// swipes, 1 double-boost starts, 2 auto-boost starts.
struct DayMissionItemInfo {
  int index = 0;
  int dayIndex = 0;
  std::string name;
  int target = 0;
  int numOfDone = 0;  // the stored count, capped at target
  bool isDone = false;
};

}  // namespace bs
