#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/AppOptions.h"
#include "platform/engine/Lifetime.h"
#include "platform/store/IdleCheckpoint.h"

namespace bs {

class DesktopNativePlugin;
class GameHost;
class Node;
class SimulatedAdSdk;

// The outside world of one run, installed over a host for the life of this object: the ad
// simulator drawing on the host's world, the cloud service (analytics.jsonl in the data
// directory, stamped with the game's clock), the desktop native plugin, the cash-reward service
// in the preference database, the bitcoin price service (the built-in stand-in, or --price-url
// over HTTP), the game's doors into the ad facade (rewarded requests, the first run's country),
// and the toasts with the "Show Ad" overlay (kTipsTemplate) they show.
//
// At the end the game goes first, since it still calls the services on its way out; then the
// services, newest first.
class AppServices {
 public:
  AppServices(GameHost& host, const AppOptions& options, std::uint64_t seed);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  static constexpr const char* kTipsTemplate = "Prefabs/Common/TipsView";
  static constexpr const char* kStorageNoticeTemplate = "Prefabs/Common/StorageNotice";

  // The service layer's start-up object on a node of its own (returned): when the scene starts
  // it brings up the ad facade and checks the cloud service. Call it once the scene is loaded.
  Node* AddStartUp();

  SimulatedAdSdk& ads() { return *ads_; }
  DesktopNativePlugin& native() { return *native_; }

 private:
  GameHost& host_;
  SimulatedAdSdk* ads_ = nullptr;
  DesktopNativePlugin* native_ = nullptr;
  std::function<std::string()> previousCountrySource_;
  Lifetime pumps_;  // owns the frame's pump of the price service and the idle checkpoint
  IdleCheckpoint idleCheckpoint_;
};

}  // namespace bs
