#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/CData.h"
#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/engine/Clock.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs::testing {

// A memory store, a local cloud service without files, a wall clock the test sets and the
// analytics gate open. Everything is put back, and every singleton torn down, at the end.
class AnalyticsFixture {
 public:
  static constexpr LocalDateTime kStart{2024, 3, 15, 12, 0, 0};

  explicit AnalyticsFixture(LocalDateTime start = kStart, std::filesystem::path dataDir = {})
      : clock(start, 0), context({nullptr, &clock, nullptr, nullptr}) {
    auto service = std::make_unique<LocalCloudService>(LocalCloudService::Options{
        std::move(dataDir), true, [this] { return clock.UnixSecondsPrecise(); }});
    cloud = service.get();
    previousCloud = SetCloud(std::move(service));
    previousPrefs = SetPrefs(std::make_unique<MemoryPreferenceStore>());
    CData::isOK = true;
  }
  ~AnalyticsFixture() {
    SingletonRegistry::TearDownAll();
    CData::isOK = false;
    SetPrefs(std::move(previousPrefs));
    SetCloud(std::move(previousCloud));
  }
  AnalyticsFixture(const AnalyticsFixture&) = delete;
  AnalyticsFixture& operator=(const AnalyticsFixture&) = delete;

  // Names of the events the service received since the last call.
  std::vector<std::string> TakeNames() {
    std::vector<std::string> names;
    for (std::size_t i = taken; i < cloud->events().size(); ++i) {
      names.push_back(cloud->events()[i].name);
    }
    taken = cloud->events().size();
    return names;
  }

  ManualClock clock;
  GameContext::Scope context;
  LocalCloudService* cloud = nullptr;

 private:
  std::unique_ptr<CloudService> previousCloud;
  std::unique_ptr<PreferenceStore> previousPrefs;
  std::size_t taken = 0;
};

}  // namespace bs::testing
