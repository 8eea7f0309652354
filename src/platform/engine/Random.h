#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/Math.h"

namespace bs {

// Seeded random numbers. The engine (64-bit Mersenne Twister) is fully specified by the standard
// and the distributions below are our own, so one seed gives the same game on every compiler and
// standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 0) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  uint64_t NextU64() { return engine_(); }
  // Uniform in min .. maxExclusive - 1; min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  float Value01();
  // Uniform in [0, 1).
  double NextDouble();
  // True with the given probability (0 never, 1 always).
  bool Chance(double probability);
  // Uniform over the disc of radius 1.
  Vec2 InsideUnitCircle();

  // A seed from the operating system, for runs that were given none.
  static uint64_t FreshSeed();

 private:
  // Uniform in 0 .. bound - 1 without modulo bias; bound > 0.
  uint64_t Below(uint64_t bound);

  std::mt19937_64 engine_;
};

}  // namespace bs
