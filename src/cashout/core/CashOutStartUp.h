#pragma once

#include <functional>
#include <string>

#include "platform/reward/RewardRecords.h"

namespace bs {

// The reward layer's part of its start-up. Once the ad SDK has delivered attribution, the ad
// adapter opens the cash-reward service through OpenService; when it has opened, the adapter runs
// InitData and then InitLayers (and after them the small-reward window and the cash-out start).
// When the open fails none of this runs: the layer stays closed for the run.
class CashOutStartUp {
 public:
  using Success = std::function<void(const std::string& config)>;
  using Fail = std::function<void(const std::string& message)>;

  CashOutStartUp() = delete;

  // Opens the installed service; exactly one answer follows, from the service's Pump on the main
  // thread (at once when no service is installed). The success text lists every currency with
  // its balance and items, for the adapter's diagnostics.
  static void OpenService(const RewardInitConfig& init, Success success, Fail fail);
  // The data store: balances, orders, feature progress, and "DataMessage_IsCahsOutBool".
  static void InitData();
  // The six window layers of the window manager.
  static void InitLayers();

  // Gives the ad adapter the layer's side of its start-up and of every paid-out video: opening
  // the service, InitData, InitLayers, the service's ad count and its stored integers. The
  // controller installs these with its own hooks; RemoveAdapterHooks takes them back.
  static void InstallAdapterHooks();
  static void RemoveAdapterHooks();

  // "PayPal 1.25: PayPal_50 50 [show_ad_number >= 10]; ..." one line per currency.
  static std::string ConfigText(const RewardConfig& config);
};

}  // namespace bs
