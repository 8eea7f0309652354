#pragma once

#include <string>

#include "platform/engine/Sprite.h"

namespace bs {

// The two kinds of skin task; the member name is the first part of the task's storage key.
enum class CollectTaskType { ShootBall = 0, AD = 1 };

struct CollectTask {
  CollectTaskType _taskType = CollectTaskType::ShootBall;
  int MaxCount = 0;
  // A "*" marks where the target number goes.
  std::string TittleText;
};

struct CollectTimes {
  int Hours = 0;
  int Minutes = 0;
  int Seconds = 0;
  int TotalSeconds() const { return Hours * 3600 + Minutes * 60 + Seconds; }
};

// One skin of the collection.
struct PageInfo {
  std::string Name;  // also its storage key
  std::string Info;  // language key of its description
  SpritePtr photo;
  SpritePtr RewardSprite;
  int MaxPuzzleCount = 0;
  CollectTask collectTask;
  CollectTimes ButtonTimes;
  CollectTimes TaskCountDownTimes;
  bool isCompleteTask = false;
};

}  // namespace bs
