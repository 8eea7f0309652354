#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/net/PriceService.h"

namespace bs::screenstest {

// Answers every price request with the next scripted answer (the last one again once they run
// out), when pumped.
class ScriptedPrices final : public PriceService {
 public:
  explicit ScriptedPrices(std::vector<PriceAnswer> answers) : answers_(std::move(answers)) {}
  void RequestBitcoinUsd(Callback done) override {
    ++requests;
    waiting_.push_back(std::move(done));
  }
  void Pump() override {
    auto due = std::move(waiting_);
    waiting_.clear();
    for (Callback& done : due) {
      done(answers_.at(next_));
      if (next_ + 1 < answers_.size()) ++next_;
    }
  }
  int requests = 0;

 private:
  std::vector<PriceAnswer> answers_;
  std::vector<Callback> waiting_;
  std::size_t next_ = 0;
};

inline PriceAnswer Answer(PriceAnswer::Outcome outcome, double usd = 0) {
  PriceAnswer answer;
  answer.outcome = outcome;
  answer.usd = usd;
  return answer;
}

// Installs scripted price services for one test and puts the run's own back afterwards.
struct PriceScope {
  ~PriceScope() {
    if (installed) SetPriceService(std::move(previous));
  }
  ScriptedPrices* Install(std::vector<PriceAnswer> answers) {
    auto prices = std::make_unique<ScriptedPrices>(std::move(answers));
    ScriptedPrices* raw = prices.get();
    std::unique_ptr<PriceService> before = SetPriceService(std::move(prices));
    if (!installed) previous = std::move(before);
    installed = true;
    return raw;
  }
  std::unique_ptr<PriceService> previous;
  bool installed = false;
};

}  // namespace bs::screenstest
