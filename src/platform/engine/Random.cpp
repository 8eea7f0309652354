/*
 * Turns raw 64-bit engine outputs into bounded integers, fractions and points, using the high bits
 * for fractions and rejection where a direct mapping would be uneven. Rejection draws a varying
 * number of outputs, so changing any method's draws shifts all later results of a seed.
 */
#include "platform/engine/Random.h"

namespace bs {
namespace {
// 24 random bits fill a float's mantissa exactly.
constexpr double kFloatSteps = 16777215.0;  // 2^24 - 1
}  // namespace

uint64_t Random::Below(uint64_t bound) {
  // Reject the few lowest values that would make some results more likely than others.
  const uint64_t threshold = (0 - bound) % bound;
  // For bound 10 the threshold is 6, since 2^64 mod 10 is 6: values 0 to 5 are redrawn and the
  // rest divide evenly by 10.
  for (;;) {
    uint64_t r = engine_();
    if (r >= threshold) return r % bound;
  }
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first because the span from INT_MIN to INT_MAX does not fit an int.
  const uint64_t span =
      static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(span)));
}

float Random::Value01() { return static_cast<float>((engine_() >> 40) / kFloatSteps); }

float Random::Range(float min, float max) {
  const double t = (engine_() >> 40) / kFloatSteps;
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

double Random::NextDouble() { return (engine_() >> 11) * 0x1.0p-53; }

bool Random::Chance(double probability) { return NextDouble() < probability; }

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const double x = NextDouble() * 2 - 1;
    const double y = NextDouble() * 2 - 1;
    if (x * x + y * y <= 1) return {static_cast<float>(x), static_cast<float>(y)};
  }
}

uint64_t Random::FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace bs
