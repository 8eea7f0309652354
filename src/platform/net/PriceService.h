#pragma once

#include <functional>
#include <memory>
#include <string>

namespace bs {

// One answer to "what is a bitcoin worth in US dollars".
struct PriceAnswer {
  enum class Outcome {
    // `usd` is the price: finite and above zero.
    Price,
    // The service answered without a usable price (not the expected form, no price in it, or a
    // price that is not a finite positive number): there is nothing to show, and asking again
    // gives the same.
    Missing,
    // No answer: network error, time-out, an HTTP error status, a reply too large. Worth asking
    // again later.
    Unreachable,
  };
  Outcome outcome = Outcome::Unreachable;
  double usd = 0;
  std::string error;  // why there is no price, already written to the log

  bool HasPrice() const { return outcome == Outcome::Price; }
};

// The bitcoin price as the reward screens show it. Every answer runs on the main thread from
// Pump(), which the game loop calls once a frame, never inside the call that asked.
class PriceService {
 public:
  using Callback = std::function<void(const PriceAnswer&)>;

  virtual ~PriceService() = default;

  // Exactly one answer follows, unless the service is destroyed first.
  virtual void RequestBitcoinUsd(Callback done) = 0;
  // Delivers the answers waiting since the last call.
  virtual void Pump() = 0;
};

// The process-wide service the screens use; the composition root installs it. Returns the one
// installed before. Absent (nullptr) until installed.
PriceService* GetPriceService();
std::unique_ptr<PriceService> SetPriceService(std::unique_ptr<PriceService> service);

}  // namespace bs
