#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace bs {

// Static helpers of the framework, one group per theme. Each group keeps its definitions in a
// source file of its own (Tool.cpp: string lists; ToolToolkit.cpp: clock, resources, random
// numbers, screen points and animations), so groups can be added without touching others.
class Tool {
 public:
  Tool() = delete;

  // --- String lists in the preference store ---
  // Elements are joined with one separator character (line feed unless given) and stored as one
  // string. The separator is not escaped: an element containing it reads back as several.

  // False, and nothing stored, for an empty list; false if the store could not write it.
  static bool SetStringArray(std::string_view key, char separator,
                             const std::vector<std::string>& strings);
  static bool SetStringArray(std::string_view key, const std::vector<std::string>& strings);

  // Empty for an absent key; otherwise every piece between separators, empty pieces included.
  static std::vector<std::string> GetStringArray(std::string_view key, char separator);
  static std::vector<std::string> GetStringArray(std::string_view key);

  // For an absent key, defaultSize copies of defaultValue (none if defaultSize is negative).
  static std::vector<std::string> GetStringArray(std::string_view key, char separator,
                                                 std::string_view defaultValue, int defaultSize);
  static std::vector<std::string> GetStringArray(std::string_view key,
                                                 std::string_view defaultValue, int defaultSize);

  // --- Clock, resources, random numbers, screen points, animations ---
  // They use the game's clock, random numbers and screen mapping (GameContext) when bound, the
  // machine's otherwise.

  // Now, in whole seconds since 1970-01-01 00:00:00 UTC.
  static int64_t GetStamp();
  // The text resource of that name ("UILayers"), or nothing when it is missing or empty.
  static std::optional<std::string> JsonRead(std::string_view name);
  // A whole number from min to max, both included (min when max < min).
  static int GetRandom(int min, int max);
  // 0 .. length-1 in random order; empty for a length of 0 or less.
  static std::vector<int> RandomTheNum(int length);
  // The local date and time of the Unix epoch plus `seconds`.
  static LocalDateTime ConverIntDataTime(int64_t seconds);
  // A screen point (pixels, origin top-left) as a canvas point at depth z.
  static Vec3 PointVec2ToVec3(Vec2 point, float z);

  // What YieldAniFinish reads from an animator: its current state on a layer.
  struct AnimatorStateInfo {
    std::string name;
    double normalizedTime = 0;
  };
  using AnimatorStateReader = std::function<AnimatorStateInfo(int layer)>;
  // Calls the action once the current state on `layer` is `stateName` and has played past its
  // end (normalised time above 1), checking once per frame; stops silently once `owner` is gone.
  // Run it on the owner: scheduler.StartRoutine(Life(), Tool::YieldAniFinish(Life(), ...)).
  static Routine YieldAniFinish(LifetimeRef owner, AnimatorStateReader animator, int layer,
                                std::string stateName, std::function<void()> action);
};

}  // namespace bs
