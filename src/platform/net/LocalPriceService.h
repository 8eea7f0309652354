#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/net/PriceService.h"

namespace bs {

// The price service of a run given no service address: it answers from inside the game, with
// no socket. The first price lies between kLowestStart and kLowestStart + kStartSpread dollars;
// each request moves it by at most kMaxStep of itself, never outside kFloor..kCeiling. Whole
// cents, and the same walk for the same seed.
class LocalPriceService final : public PriceService {
 public:
  static constexpr double kLowestStart = 55000;
  static constexpr double kStartSpread = 10000;
  static constexpr double kMaxStep = 0.002;
  static constexpr double kFloor = 40000;
  static constexpr double kCeiling = 80000;

  explicit LocalPriceService(std::uint64_t seed);

  void RequestBitcoinUsd(Callback done) override;
  void Pump() override;

 private:
  Random random_;
  double usd_;
  std::vector<std::pair<Callback, double>> waiting_;
};

}  // namespace bs
