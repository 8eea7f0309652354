/*
 * Turns reward service states and settings into lower-case text, parses settings back, and holds
 * the one installed service. The getter and the installer share a single slot that starts empty.
 */
#include "platform/reward/CashRewardService.h"

#include <utility>

namespace bs {
namespace {

// One table serves both directions, so a setting's name always parses back to the same setting.
constexpr std::pair<RewardServiceSetting, std::string_view> kSettingNames[] = {
    {RewardServiceSetting::Open, "open"},
    {RewardServiceSetting::Closed, "closed"},
    {RewardServiceSetting::Initialising, "initialising"},
    {RewardServiceSetting::Uninitialised, "uninitialised"},
    {RewardServiceSetting::Risk, "risk"},
    {RewardServiceSetting::Fail, "fail"},
};

// Built on first use, so installing does not depend on the order in which statics are initialised.
std::unique_ptr<CashRewardService>& Installed() {
  static std::unique_ptr<CashRewardService> service;
  return service;
}

}  // namespace

std::string_view RewardServiceStatusName(RewardServiceStatus status) {
  switch (status) {
    case RewardServiceStatus::Uninitialised:
      return "uninitialised";
    case RewardServiceStatus::Initialising:
      return "initialising";
    case RewardServiceStatus::Open:
      return "open";
    case RewardServiceStatus::Closed:
      return "closed";
    case RewardServiceStatus::Risk:
      return "risk";
  }
  return "unknown";
}

std::optional<RewardServiceSetting> ParseRewardServiceSetting(std::string_view text) {
  for (const auto& [setting, name] : kSettingNames)
    if (text == name) return setting;
  return std::nullopt;
}

std::string_view RewardServiceSettingName(RewardServiceSetting setting) {
  for (const auto& [s, name] : kSettingNames)
    if (s == setting) return name;
  return "unknown";
}

CashRewardService* GetCashRewardService() { return Installed().get(); }

// After the swap the argument holds the previous service, which goes back to the caller as owner;
// pointers taken earlier from the getter last only as long as the caller keeps it.
std::unique_ptr<CashRewardService> SetCashRewardService(
    std::unique_ptr<CashRewardService> service) {
  std::swap(Installed(), service);
  return service;
}

}  // namespace bs
