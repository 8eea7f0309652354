#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace bs {

// Where CashOutExternalManager forwards each call. The tapper game cannot reach the reward
// layer's classes (they are built on top of it), so each class of that layer installs the
// operations it answers when it starts and clears them when it goes. An empty route means no
// part of this run answers the call.
struct CashOutRoutes {
  using Callback = std::function<void()>;

  // CashOutManager.
  std::function<void(std::string_view currencyName, std::string_view eventName,
                     Callback successCallback, Callback failCallback)>
      OpenReceiveView;
  std::function<void(std::string_view scenes, std::string_view position, Callback success,
                     Callback fail, Callback noAd)>
      ShowRewardAd;
  std::function<void(int i)> AddDayMissionProgress;
  std::function<void(std::string_view currencyName, std::string_view eventName, Vec3 startPos)>
      OpenSmallRewards;
  std::function<void(std::string_view currency, double value)> CollectCash;
  std::function<bool(std::string_view currency, double value)> SubCash;
  // DataManager.
  std::function<int()> GetDayMissionTodayIndex;
  std::function<double(std::string_view currency)> GetCashAmount;
  std::function<std::string(double cash, int decimals, int type)> ShowCashText;
  // CashOutUIManager.
  std::function<void()> OpenPlugView;

  // Calls `visit(name, installed)` for every route above, in declaration order, so a check on
  // the running game can name each route nobody installed.
  template <class Visit>
  void ForEachRoute(Visit&& visit) const {
    visit("OpenReceiveView", static_cast<bool>(OpenReceiveView));
    visit("ShowRewardAd", static_cast<bool>(ShowRewardAd));
    visit("AddDayMissionProgress", static_cast<bool>(AddDayMissionProgress));
    visit("OpenSmallRewards", static_cast<bool>(OpenSmallRewards));
    visit("CollectCash", static_cast<bool>(CollectCash));
    visit("SubCash", static_cast<bool>(SubCash));
    visit("GetDayMissionTodayIndex", static_cast<bool>(GetDayMissionTodayIndex));
    visit("GetCashAmount", static_cast<bool>(GetCashAmount));
    visit("ShowCashText", static_cast<bool>(ShowCashText));
    visit("OpenPlugView", static_cast<bool>(OpenPlugView));
  }
  static constexpr int kRouteCount = 10;
};

// A route added above without a line in ForEachRoute would escape the check; every route is one
// std::function, so the struct's size gives their number away.
static_assert(sizeof(CashOutRoutes) == CashOutRoutes::kRouteCount * sizeof(std::function<void()>),
              "every route of CashOutRoutes must be listed in ForEachRoute");

}  // namespace bs
