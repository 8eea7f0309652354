/*
 * Passes the game's calls to the handlers held in the static routes and keeps track of the scene's
 * one manager. Each forwarding method first tests its route: an installed one gets the arguments
 * and its result is returned, while an empty one leads to a warning and a neutral result. Awake
 * claims `instance`, and both OnDestroy and the destructor release it; the routes stay in place
 * because they do not belong to the object.
 */
#include "game/CashOutExternalManager.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutExternalManager)

CashOutExternalManager* CashOutExternalManager::instance = nullptr;

namespace {

// Builds the detail part of a warning: "a" and "b" give "a, b".
std::string Join(std::string_view a, std::string_view b) {
  return std::string(a) + ", " + std::string(b);
}

}  // namespace

CashOutExternalManager::~CashOutExternalManager() {
  // The test matters for a duplicate: its destruction must not clear the pointer to the manager
  // that came first.
  if (instance == this) instance = nullptr;
}

void CashOutExternalManager::Awake() {
  // A second manager destroys its whole node, along with other components on it, and leaves
  // `instance` untouched.
  if (instance && instance != this) {
    node()->Destroy();
    return;
  }
  instance = this;
}

void CashOutExternalManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CashOutExternalManager::ReportMissingRoute(std::string_view call, std::string_view detail) {
  Log::Warning(
      FormatIndexed("CashOutExternalManager: {0}({1}) dropped: no part of the reward layer answers "
                    "it in this run",
                    {call, detail}));
}

void CashOutExternalManager::OpenReceiveView(std::string_view currencyName,
                                             std::string_view eventName, Callback successCallback,
                                             Callback failCallback) {
  if (!routes.OpenReceiveView)
    return ReportMissingRoute("OpenReceiveView", Join(currencyName, eventName));
  // The callbacks are moved, so from here on the route alone decides whether and when they run.
  routes.OpenReceiveView(currencyName, eventName, std::move(successCallback),
                         std::move(failCallback));
}

void CashOutExternalManager::ShowRewardAd(std::string_view scenes, std::string_view position,
                                          Callback success, Callback fail, Callback noAd) {
  if (!routes.ShowRewardAd) return ReportMissingRoute("ShowRewardAd", Join(scenes, position));
  routes.ShowRewardAd(scenes, position, std::move(success), std::move(fail), std::move(noAd));
}

void CashOutExternalManager::AddDayMissionProgress(int i) {
  if (!routes.AddDayMissionProgress)
    return ReportMissingRoute("AddDayMissionProgress", std::to_string(i));
  routes.AddDayMissionProgress(i);
}

int CashOutExternalManager::GetDayMissionTodayIndex() {
  if (!routes.GetDayMissionTodayIndex) {
    ReportMissingRoute("GetDayMissionTodayIndex", "");
    return 0;
  }
  return routes.GetDayMissionTodayIndex();
}

void CashOutExternalManager::OpenSmallRewards(std::string_view currencyName,
                                              std::string_view eventName, Vec3 startPos) {
  if (!routes.OpenSmallRewards)
    return ReportMissingRoute("OpenSmallRewards", Join(currencyName, eventName));
  routes.OpenSmallRewards(currencyName, eventName, startPos);
}

void CashOutExternalManager::OpenPlugView() {
  if (!routes.OpenPlugView) return ReportMissingRoute("OpenPlugView", "");
  routes.OpenPlugView();
}

double CashOutExternalManager::GetCashAmount(std::string_view currency) {
  if (!routes.GetCashAmount) {
    ReportMissingRoute("GetCashAmount", currency);
    // An unanswered balance reads like an empty wallet; the warning is the only thing that tells
    // them apart.
    return 0;
  }
  return routes.GetCashAmount(currency);
}

void CashOutExternalManager::CollectCash(std::string_view currency, double value) {
  if (!routes.CollectCash)
    return ReportMissingRoute("CollectCash", Join(currency, std::to_string(value)));
  routes.CollectCash(currency, value);
}

bool CashOutExternalManager::SubCash(std::string_view currency, double value) {
  if (!routes.SubCash) {
    ReportMissingRoute("SubCash", Join(currency, std::to_string(value)));
    // Matches the answer for too small a balance: nothing was taken.
    return false;
  }
  return routes.SubCash(currency, value);
}

std::string CashOutExternalManager::ShowCashText(double cash, int decimals, int type) {
  if (!routes.ShowCashText) {
    // The nested joins list three values: 1.5, 2 and 0 are logged as "1.500000, 2, 0".
    ReportMissingRoute("ShowCashText", Join(std::to_string(cash),
                                            Join(std::to_string(decimals), std::to_string(type))));
    return "0";
  }
  return routes.ShowCashText(cash, decimals, type);
}

}  // namespace bs
