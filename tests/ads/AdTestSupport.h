#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/CAd.h"
#include "ads/CData.h"
#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "framework/TipsView.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs::testing {

// A running world with the toast and "Show Ad" overlay template, the built-in ad simulator, a
// memory store, a local cloud service with the analytics gate open, and the ad facade started.
// Everything is put back and every singleton torn down at the end.
class AdGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr LocalDateTime kStart{2024, 3, 15, 12, 0, 0};

  explicit AdGame(SimulatedAdSettings settings = {}, bool init = true)
      : clock(kStart, 0), context({&world, &clock, &random, nullptr}) {
    Resources::SetRoot(BILLSTACK_SOURCE_DIR "/assets");
    previousPrefs = SetPrefs(std::make_unique<MemoryPreferenceStore>());
    auto service = std::make_unique<LocalCloudService>(
        LocalCloudService::Options{{}, true, [this] { return clock.UnixSecondsPrecise(); }});
    cloud = service.get();
    previousCloud = SetCloud(std::move(service));
    CData::isOK = true;
    tips = Resources::Instantiate("Prefabs/Common/TipsView", world);
    EXPECT_NE(tips, nullptr) << Resources::LastError();
    auto simulated = std::make_unique<SimulatedAdSdk>(world, std::move(settings), 3);
    sdk = simulated.get();
    previousSdk = SetAdSdk(std::move(simulated));
    if (init) CAd::instance().Init();
  }
  ~AdGame() {
    SingletonRegistry::TearDownAll();
    ClearSlots();
    SetAdSdk(std::move(previousSdk));
    world.Clear();
    CData::isOK = false;
    SetCloud(std::move(previousCloud));
    SetPrefs(std::move(previousPrefs));
  }
  AdGame(const AdGame&) = delete;
  AdGame& operator=(const AdGame&) = delete;

  static void ClearSlots() {
    CAdBase::Ad_Succed_Call = nullptr;
    CAdBase::Ad_Fail_Call = nullptr;
    CAdBase::Ad_Noad_Call = nullptr;
    CAdBase::Ad_Close_Call = nullptr;
  }

  CAdVandle& ad() { return *CAd::instance().ad; }

  void Step() {
    clock.Advance(kFrame);
    world.Step(kFrame);
  }
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Step();
  }

  bool LoadingShown() const {
    Node* load = tips ? tips->Find("LoadUI") : nullptr;
    return load && load->activeInHierarchy();
  }
  bool AdOverlayShown() const {
    Node* overlay = sdk->rewardedOverlay();
    return overlay && overlay->activeInHierarchy();
  }
  // Texts of the toasts on screen now.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    if (!tips) return out;
    for (const auto& child : tips->children()) {
      if (child->name() == "LoadUI" || !child->activeSelf()) continue;
      if (auto* text = child->GetComponentInChildren<Text>(true)) out.push_back(text->text);
    }
    return out;
  }
  // Event names since the last call.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> names;
    for (std::size_t i = taken; i < cloud->events().size(); ++i)
      names.push_back(cloud->events()[i].name);
    taken = cloud->events().size();
    return names;
  }

  ManualClock clock;
  Random random{11};
  World world;
  GameContext::Scope context;
  LocalCloudService* cloud = nullptr;
  SimulatedAdSdk* sdk = nullptr;
  Node* tips = nullptr;

 private:
  std::unique_ptr<PreferenceStore> previousPrefs;
  std::unique_ptr<CloudService> previousCloud;
  std::unique_ptr<AdSdk> previousSdk;
  std::size_t taken = 0;
};

// Writes down which callbacks ran and what the screen showed at that moment.
struct Answers {
  explicit Answers(AdGame& g) : game(&g) {}
  std::vector<std::string> calls;
  std::vector<bool> overlayUpAtCall;  // the "Show Ad" overlay or the advert still on screen
  AdGame* game;

  std::function<void()> Record(std::string what) {
    return [this, what] {
      calls.push_back(what);
      overlayUpAtCall.push_back(game->LoadingShown() || game->AdOverlayShown());
    };
  }
};

}  // namespace bs::testing
