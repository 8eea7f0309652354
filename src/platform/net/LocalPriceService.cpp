/*
 * Walks a seeded random price and queues each answer with the price of its moment until Pump.
 */
#include "platform/net/LocalPriceService.h"

#include <algorithm>
#include <cmath>

namespace bs {
namespace {

double WholeCents(double usd) { return std::round(usd * 100) / 100; }

}  // namespace

LocalPriceService::LocalPriceService(std::uint64_t seed)
    : random_(seed), usd_(WholeCents(kLowestStart + kStartSpread * random_.NextDouble())) {}

void LocalPriceService::RequestBitcoinUsd(Callback done) {
  waiting_.emplace_back(std::move(done), usd_);
  // A draw of 0.75 gives a step of 0.001, moving 60000 to 60060.
  const double step = (2 * random_.NextDouble() - 1) * kMaxStep;
  usd_ = WholeCents(std::clamp(usd_ * (1 + step), kFloor, kCeiling));
}

void LocalPriceService::Pump() {
  std::vector<std::pair<Callback, double>> ready;
  // Swapped out first, so a request made inside a callback waits for the next Pump.
  ready.swap(waiting_);
  for (auto& [done, usd] : ready) {
    if (done) done(PriceAnswer{PriceAnswer::Outcome::Price, usd, {}});
  }
}

}  // namespace bs
