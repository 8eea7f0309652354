#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/CAdVandle.h"

namespace bs {

// An ad adapter that plays nothing: it keeps each rewarded request, oldest first, for the test to
// answer, and notes the interstitials asked for as "scenes/position".
class HeldAd : public CAdVandle {
 public:
  struct Request {
    std::string scenes, position;
    Reward_Succe_Call success;
    Reward_Skip_Call skip;
    Reward_NoAd_Call noAd;
  };
  void ShowRewardAd(const std::string& scenes, const std::string& position,
                    Reward_Succe_Call success, Reward_Skip_Call skip,
                    Reward_NoAd_Call noAd) override {
    rewarded.push_back({scenes, position, std::move(success), std::move(skip), std::move(noAd)});
  }
  void ShowAdAnyway(const std::string& scenes, const std::string& position,
                    In_Close_Call) override {
    interstitials.push_back(scenes + "/" + position);
  }
  // Answers the oldest open request.
  void Succeed() { Take().success(); }
  void Skip() {
    Request r = Take();
    if (r.skip) r.skip();
  }
  Request Take() {
    EXPECT_FALSE(rewarded.empty());
    Request r = std::move(rewarded.front());
    rewarded.erase(rewarded.begin());
    return r;
  }

  std::vector<Request> rewarded;
  std::vector<std::string> interstitials;
};

}  // namespace bs
