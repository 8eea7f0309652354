/*
 * Connects the ad adapter to the reward layer by filling the adapter's callbacks with functions
 * that open the service, load the data, build the layers and pass on ad counts and stored
 * integers. The service is looked up at each call, so the hooks can be installed before it exists.
 * Without one, opening answers with a failure, the ad count does nothing and a stored integer
 * reads as 0.
 */
#include "cashout/core/CashOutStartUp.h"

#include "ads/CAdVandle.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "platform/engine/Log.h"
#include "platform/reward/CashRewardService.h"

namespace bs {

namespace {

std::string Number(double value) {
  // std::to_string writes six decimals, so 0.0000001 becomes "0.000000", then "0." and at last
  // "0".
  std::string text = std::to_string(value);
  // "1.250000" -> "1.25", "50.000000" -> "50".
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void CashOutStartUp::OpenService(const RewardInitConfig& init, Success success, Fail fail) {
  CashRewardService* service = GetCashRewardService();
  if (!service) {
    if (fail) fail("no cash-reward service is installed");
    return;
  }
  RewardInitConfig record = init;
  // The caller's record is const, so the service's own system name is filled into a copy, and only
  // where none was given.
  if (record.system.empty()) record.system = service->SystemName();
  service->Open(
      record,
      [success = std::move(success)](const RewardConfig& config) {
        if (success) success(ConfigText(config));
      },
      std::move(fail));
}

void CashOutStartUp::InitData() { cashout::DataManager::Instance()->InitData(); }

void CashOutStartUp::InitLayers() {
  CashOutUIManager* manager = CashOutUIManager::Instance();
  if (!manager) {
    Log::Error("CashOutStartUp: there is no CashOutUIManager in the scene; no layer is built");
    return;
  }
  manager->InitLayers();
}

void CashOutStartUp::InstallAdapterHooks() {
  CAdVandle::CashReward& ads = CAdVandle::cashReward();
  ads.open = [](const RdmInitRecord& record, Success success, Fail fail) {
    // The values go in by position, so their order must follow the fields of RewardInitConfig.
    OpenService(RewardInitConfig{record.gameId, record.system, record.idfa, record.appVersion,
                                 record.deviceId, record.channel, record.packageName},
                std::move(success), std::move(fail));
  };
  ads.initData = &InitData;
  ads.initLayers = &InitLayers;
  ads.incrementAdCount = [] {
    if (CashRewardService* service = GetCashRewardService()) service->IncrementAdCount();
  };
  ads.storedInt = [](const std::string& tag) {
    CashRewardService* service = GetCashRewardService();
    return service ? static_cast<int>(service->GetStoredInt(tag)) : 0;
  };
}

void CashOutStartUp::RemoveAdapterHooks() {
  // Each hook set by InstallAdapterHooks is emptied here; a new one there needs its line here too.
  CAdVandle::CashReward& ads = CAdVandle::cashReward();
  ads.open = nullptr;
  ads.initData = nullptr;
  ads.initLayers = nullptr;
  ads.incrementAdCount = nullptr;
  ads.storedInt = nullptr;
}

std::string CashOutStartUp::ConfigText(const RewardConfig& config) {
  std::string text;
  for (const RewardCurrencyConfig& currency : config.currencies) {
    // The break goes before each currency but the first, so the text does not end in an empty
    // line.
    if (!text.empty()) text += '\n';
    text += currency.currency + " " + Number(currency.balance) + ":";
    for (const RewardItem& item : currency.items) {
      text += " " + item.name + " " + Number(item.value);
      for (const RewardCondition& condition : item.conditions)
        text += " [" + condition.name + " " + condition.op + " " + std::to_string(condition.value) +
                "]";
      text += ";";
    }
  }
  return text;
}

}  // namespace bs
