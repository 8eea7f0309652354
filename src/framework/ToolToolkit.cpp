/*
 * Takes time, random numbers and screen mapping from GameContext, so a bound clock or generator
 * decides the results. RandomTheNum draws through GetRandom and follows the same choice;
 * YieldAniFinish is a coroutine that polls an animator.
 */
#include <cstdint>
#include <ctime>
#include <utility>

#include "framework/GameContext.h"
#include "framework/Tool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace bs {

int64_t Tool::GetStamp() {
  if (const Clock* clock = GameContext::clock()) return clock->UnixSeconds();
  return static_cast<int64_t>(std::time(nullptr));
}

std::optional<std::string> Tool::JsonRead(std::string_view name) {
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

int Tool::GetRandom(int min, int max) {
  if (max < min) return min;
  // Counted in 64 bits, because the full int range holds 4294967296 values, more than an int can
  // express.
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  if (Random* random = GameContext::random()) {
    // The game's generator keeps a seeded run reproducible.
    if (max < INT32_MAX) return random->Range(min, max + 1);
    // With max at INT32_MAX, max + 1 would overflow, so a raw draw is reduced by the span instead.
    return static_cast<int>(min + static_cast<int64_t>(random->NextU64() % span));
  }
  return static_cast<int>(min +
                          static_cast<int64_t>(GameContext::RandomOrFresh().NextU64() % span));
}

std::vector<int> Tool::RandomTheNum(int length) {
  std::vector<int> numbers;
  if (length <= 0) return numbers;
  numbers.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) numbers.push_back(i);
  // Fisher-Yates shuffle from the end: for length 3, slot 2 swaps with one of 0 to 2, then slot 1
  // with 0 or 1. A slot may swap with itself.
  for (int i = length - 1; i >= 1; --i) std::swap(numbers[i], numbers[GetRandom(0, i)]);
  return numbers;
}

LocalDateTime Tool::ConverIntDataTime(int64_t seconds) {
  if (const Clock* clock = GameContext::clock()) return clock->ToLocal(seconds);
  return SystemClock().ToLocal(seconds);
}

Vec3 Tool::PointVec2ToVec3(Vec2 point, float z) {
  const Vec2 canvas = GameContext::mapping().ScreenToCanvas(point);
  return {canvas.x, canvas.y, z};
}

Routine Tool::YieldAniFinish(LifetimeRef owner, AnimatorStateReader animator, int layer,
                             std::string stateName, std::function<void()> action) {
  if (!animator) co_return;
  for (;;) {
    // The owner can disappear between frames, so it is checked again before each call of the
    // reader.
    if (!owner.Alive()) co_return;
    const AnimatorStateInfo state = animator(layer);
    if (state.name == stateName && state.normalizedTime > 1) break;
    co_await NextFrame();
  }
  if (action) action();
}

}  // namespace bs
