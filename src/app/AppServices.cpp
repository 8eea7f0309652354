#include "app/AppServices.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ads/BrimtelSDK.h"
#include "ads/CAd.h"
#include "app/SaveTransfer.h"
#include "app/GameHost.h"
#include "framework/DeveloperMode.h"
#include "framework/GameContext.h"
#include "framework/LanguageTool.h"
#include "framework/TipsView.h"
#include "game/RewardAdHook.h"
#include "game/SaveTransferDoor.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"
#include "platform/native/DesktopNativePlugin.h"
#include "platform/net/HttpPriceService.h"
#include "platform/net/HttplibClient.h"
#include "platform/net/LocalPriceService.h"
#include "platform/reward/LocalCashRewardService.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs {
namespace {

// The screens' rewarded requests go to the facade's adapter; before the facade has started
// (or after the game ended) there is no ad to show.
void ShowRewardAdThroughFacade(std::string_view scenes, std::string_view position,
                               RewardAdHook::Callback success, RewardAdHook::Callback skip,
                               RewardAdHook::Callback noAd) {
  CAd& facade = CAd::instance();
  if (!facade.ad) {
    if (noAd) noAd();
    return;
  }
  facade.ad->ShowRewardAd(std::string(scenes), std::string(position), std::move(success),
                          std::move(skip), std::move(noAd));
}

// The settings panel's save buttons: the save file lives in the data directory.
void InstallSaveDoor(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / SaveFile::kPanelFileName;
  SaveTransferDoor::Set(
      [dataDir, file] {
        SaveTransferDoor::Result result;
        result.file = file.filename().string();
        RewardLedger ledger(SqlitePreferenceStore::PathIn(dataDir));
        result.ok = SaveTransfer::WriteFile(SaveTransfer::Collect(Prefs(), ledger), file,
                                            result.problem);
        return result;
      },
      [dataDir, file] {
        SaveTransferDoor::Result result;
        result.file = file.filename().string();
        // Checked now, applied before the store opens at the next start: the running game
        // holds the save open and would write its own values over an import.
        if (!SaveFile::ReadFile(file, result.problem)) return result;
        std::error_code ec;
        const std::filesystem::path pending = dataDir / SaveTransfer::kPendingFileName;
        std::filesystem::copy_file(file, pending,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        result.ok = !ec;
        if (ec) result.problem = "cannot keep it for the next start (" + ec.message() + ")";
        return result;
      });
}

}  // namespace

AppServices::AppServices(GameHost& host, const AppOptions& options, std::uint64_t seed)
    : host_(host) {
  DeveloperMode::Set(options.developer);
  SimulatedAdSettings ad;
  ad.fill = options.adFill;
  ad.videoSeconds = options.adVideoSeconds;
  ad.attributionDelay = options.adAttributionDelay;
  // Nobody is there to press the close button of a headless run's interstitial.
  ad.autoCloseInterstitial = options.headless;
  auto sdk = std::make_unique<SimulatedAdSdk>(host.world(), std::move(ad), seed);
  ads_ = sdk.get();
  SetAdSdk(std::move(sdk));

  SetCloud(std::make_unique<LocalCloudService>(
      LocalCloudService::Options{options.dataDir, options.cloudAvailable,
                                 [&host] { return host.clock().UnixSecondsPrecise(); }}));

  DesktopNativePlugin::Options native;
  if (!options.storeUrl.empty()) native.storeUrl = options.storeUrl;
  native.launcher = DesktopNativePlugin::SystemOpener();
  auto plugin = std::make_unique<DesktopNativePlugin>(std::move(native));
  native_ = plugin.get();
  SetNative(std::move(plugin));
  SetHapticsDevice(std::make_unique<DesktopHaptics>());

  LocalCashRewardService::Options rewards;
  rewards.dataFile = options.rewardData;
  rewards.database = SqlitePreferenceStore::PathIn(options.dataDir);
  // The wallets live in the store's file: through the same file layer.
  if (const auto* store = dynamic_cast<const SqlitePreferenceStore*>(&Prefs()))
    rewards.vfs = store->FileLayer();
  rewards.setting = options.rewardService;
  // Its own stream of numbers, so reward amounts do not shift when the ads draw differently.
  rewards.seed = seed ^ 0x9E3779B97F4A7C15ull;
  rewards.clock = &host.clock();
  SetCashRewardService(std::make_unique<LocalCashRewardService>(std::move(rewards)));

  if (std::optional<std::string> prices = HttpPriceService::RequestUrlFor(options.priceUrl)) {
    SetPriceService(std::make_unique<HttpPriceService>(
        std::make_unique<HttplibClient>(HttplibClient::Options{}), std::move(*prices)));
  } else {
    // Its own stream too: the price walks the same whatever else draws numbers.
    SetPriceService(std::make_unique<LocalPriceService>(seed ^ 0xD1B54A32D192ED03ull));
  }
  // Price answers come during a frame, on the main thread, with the timers: before the routines
  // of the scene that wait for them.
  host.world().scheduler().OnUpdate(
      pumps_.Ref(),
      [](double) {
        if (PriceService* prices = GetPriceService()) prices->Pump();
      },
      TimeMode::Unscaled);

  // Toasts and the "Show Ad" loading overlay, above every screen for the whole run; made before
  // the scene, whose objects may already toast while they start.
  if (Node* tips = Resources::Instantiate(kTipsTemplate, host.world())) {
    GameContext::DontDestroyOnLoad(tips);
  } else {
    Log::Error("no toasts this run: " + Resources::LastError());
  }

  // The save's notice, above the game screen for the whole run: saving stopped, working again,
  // what a repair could not keep.
  if (Node* notice = Resources::Instantiate(kStorageNoticeTemplate, host.world())) {
    GameContext::DontDestroyOnLoad(notice);
  } else {
    Log::Error("no storage notice this run: " + Resources::LastError());
  }
  // A game left alone folds the store's journal back into the file, so the journal stays small
  // and the file holds everything even for a tool that reads it without the journal.
  host.world().scheduler().OnUpdate(
      pumps_.Ref(), [this](double dt) { idleCheckpoint_.Tick(dt); }, TimeMode::Unscaled);

  RewardAdHook::Set(ShowRewardAdThroughFacade);
  InstallSaveDoor(options.dataDir);
  previousCountrySource_ = LanguageTool::CountrySource;
  LanguageTool::CountrySource = [] { return CAd::instance().getCountry(); };
}

AppServices::~AppServices() {
  host_.EndGame();
  DeveloperMode::Set(false);
  LanguageTool::CountrySource = std::move(previousCountrySource_);
  RewardAdHook::Set(nullptr);
  SaveTransferDoor::Set(nullptr, nullptr);
  TipsView::SetAdCalls({});
  SetPriceService(nullptr);
  SetCashRewardService(nullptr);
  SetHapticsDevice(nullptr);
  SetNative(nullptr);
  SetCloud(nullptr);
  SetAdSdk(nullptr);
}

Node* AppServices::AddStartUp() {
  // The reward layer's persistent objects come first: its controller gives the ad adapter the
  // service hooks that the attribution of the start-up object below will use.
  if (!Resources::Instantiate("Prefabs/CashOut/CashOutSDK", host_.world())) {
    Log::Error("The reward layer could not be built: " + Resources::LastError());
  }
  Node* node = host_.world().CreateNode("BrimtelSDK");
  node->AddComponent<BrimtelSDK>();
  return node;
}

}  // namespace bs
